// The main window's menus as data: every entry with its caption, shortcut, quick-help key and what
// choosing it does; the settings windows of the category tree's nodes; and the commands that run
// them. A window entry is enabled only while its window is registered, so entries of windows that
// are not there yet stay disabled.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "core/model/record.h"
#include "lists/extended_flags.h"

namespace k230r {

enum class MenuEntryKind {
    Separator,
    Window,   // opens a window (modal unless `modeless`)
    Toggle,   // a check mark that shows or hides a part of the main window
    Command,  // runs a command of the program
    Shell,    // the main window's own commands (File, Set > COM and Init, the radio menu, list edits)
};

// The parts of the main window the View menu shows and hides.
enum class ViewPart { ToolBar, StatusBar, QuickHelp };

// What happens around the window of an entry.
enum class AroundWindow {
    Nothing,
    PictureSlot0,     // PictureSlot := 0 (1, 2) before the picture tool opens
    PictureSlot1,
    PictureSlot2,
    DefaultChannel,   // DefaultChannelMode is set only while the channel editor is open
    ExtendedColumns,  // afterwards the talk-group grid's optional columns follow the options
    AnnexTree,        // afterwards, when the dialog reported AnnexOK, the tree is built again
    MainFont,         // afterwards, when the dialog reported FontOK, the main window takes the font
};

struct MenuEntry {
    const char* name;  // nullptr for a separator
    long captionId = 0;
    const char* shortcut = "";
    const char* helpKey = "";  // "" : no tip
    MenuEntryKind kind = MenuEntryKind::Separator;
    const char* target = "";  // the window or command
    bool modeless = false;
    AroundWindow around = AroundWindow::Nothing;
    ViewPart part = ViewPart::ToolBar;
};

struct MenuDef {
    const char* name;
    long captionId;
    std::span<const MenuEntry> entries;
};

// The menu bar in its order: File, Model, Edit (never shown: the tree reaches its windows), Set,
// the radio menu, Tools, the list-edit menu (never shown in the bar: the grids' pop-up menu),
// View, Help.
std::span<const MenuDef> MainMenus();
// The entry of that name; nullptr when there is none.
const MenuEntry* FindMenuEntry(std::string_view name);

// Names of the windows and commands the menus and the tree use.
namespace window {
inline constexpr const char* kModel = "FrmModel";
inline constexpr const char* kLanguage = "FrmLanguage";
inline constexpr const char* kRecord = "FrmRecord";
inline constexpr const char* kAprsRecords = "frm_x_aprs";
inline constexpr const char* kImport = "Frm_Import";
inline constexpr const char* kExport = "Frm_Export";
inline constexpr const char* kToolMode = "Frm_ToolMode";
inline constexpr const char* kExtended = "Frm_Extended";
inline constexpr const char* kUpdate = "FrmUpdate";
inline constexpr const char* kPicture = "Frm_Pic";
inline constexpr const char* kChannel = "Frm_X_CH";
inline constexpr const char* kAnnex = "Frm_Annex";
inline constexpr const char* kFont = "Frm_Font";
inline constexpr const char* kZoneHide = "Frm_ZoneHide";
inline constexpr const char* kChannelAlias = "Frm_ChannelAlias";
inline constexpr const char* kAbout = "frmAbout";
inline constexpr const char* kAutoTest = "Frm_AutoTest";
inline constexpr const char* kNormal = "Frm_Normal";
inline constexpr const char* kOpt = "Frm_Opt";
inline constexpr const char* kFiveTone = "Frm5Tone";
inline constexpr const char* kTwoTone = "Frm2Tone";
inline constexpr const char* kDtmf = "FrmDTMF";
inline constexpr const char* kAlert = "FrmAlert";
inline constexpr const char* kOneKey = "Frm_OneKey";
inline constexpr const char* kAprs = "Frm_APRS";
inline constexpr const char* kFriend = "Frm_Friend";
inline constexpr const char* kTxAlias = "Frm_TxAlias";
// The item editors, opened on a grid's current row.
inline constexpr const char* kRadioId = "Frm_X_Person";
inline constexpr const char* kZone = "Frm_X_Zone";
inline constexpr const char* kScanList = "Frm_X_Scan";
inline constexpr const char* kAddressBook = "Frm_X_CB";
inline constexpr const char* kContact = "Frm_X_Contact";
inline constexpr const char* kRoamZone = "Frm_X_RomaZone";
inline constexpr const char* kGpsZone = "Frm_X_ZONE_BARS";
inline constexpr const char* kArc4Key = "Frm_x_ARC4";
inline constexpr const char* kPrefabSms = "Frm_X_SMS";
inline constexpr const char* kFmChannel = "Frm_X_FM";
inline constexpr const char* kRxGroup = "Frm_X_GCall";
inline constexpr const char* kAesKey = "Frm_X_EMG_Code";
inline constexpr const char* kAutoRepFreq = "Frm_X_AutoRepFreq";
inline constexpr const char* kRoamChannel = "Frm_X_WanderCH";
inline constexpr const char* kEncryptionCode = "Frm_X_EMG_Code1";
}  // namespace window

// The item editor of a list type (the talk groups and the contact database share one); "" for a
// list without one.
const char* ItemEditorWindow(int listType);

namespace command {
// The read of the radio's embedded information.
inline constexpr const char* kEmbeddedInfo = "ReadRMGDataFromRadio";
// The export in the older model's record-file format.
inline constexpr const char* kOldModelExport = "ExportOldModelFile";
// The help file; no help files ship, so its entry stays hidden.
inline constexpr const char* kHelpFile = "HelpContent";
}  // namespace command

// The window a settings node opens (20 to 31, not 25), or the embedded-information command for
// node 27; nullptr for any other node.
const char* NodeTarget(int node);
bool NodeRunsCommand(int node);

// One-shot flags between the main window and the windows it opens.
struct ShellFlags {
    Integer PictureSlot = 0;
    bool DefaultChannelMode = false;
    bool AnnexOK = false;
    bool FontOK = false;
};

// What the menu commands ask of the main window and the program.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual void ShowHelpTipByKey(std::string_view key) = 0;
    virtual bool IsWindowRegistered(std::string_view window) const = 0;
    // Shows the window; a modal one has closed when this returns.
    virtual void OpenWindow(std::string_view window, bool modeless) = 0;
    virtual bool HasCommand(std::string_view command) const = 0;
    virtual void RunCommand(std::string_view command) = 0;
    // Shows or hides the part, then lays the window out again.
    virtual void ShowViewPart(ViewPart part, bool visible) = 0;
    virtual void LoadShowTree() = 0;
    virtual void ApplyMainFont() = 0;
    virtual void SetGridColumnWidth(int listType, int column, int twips) = 0;
};

class MenuCommands {
public:
    MenuCommands(MenuHost& host, ShellFlags& flags, const ExtendedFlagBytes& extendedFlags)
        : host_(host), flags_(flags), extended_(extendedFlags) {}

    // Whether the entry can be chosen now: its window registered, its command there. Toggles
    // always; entries of the main window's own commands are the main window's to decide.
    bool IsEnabled(const MenuEntry& entry) const;
    // The entry's tip first (when it has a key), then its action. `checked` is the toggle's new
    // state.
    void Choose(const MenuEntry& entry, bool checked = false);
    // A settings node of the tree (20 to 31): its window, or the embedded-information read.
    void OpenNode(int node);
    bool IsNodeEnabled(int node) const;

private:
    void OpenEntryWindow(const MenuEntry& entry);
    void ApplyExtendedColumns();

    MenuHost& host_;
    ShellFlags& flags_;
    const ExtendedFlagBytes& extended_;
};

}  // namespace k230r
