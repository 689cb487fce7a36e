/*
 * Holds the main menu as a constant table and turns a chosen entry, list type or tree node into a
 * window or command name. MenuCommands passes these names to its host, which knows what is
 * registered and does the opening. For some windows a flag is set before the opening and a result
 * is handled after it, so the order inside OpenEntryWindow matters. Entries of kind Shell are
 * listed here but get no action from MenuCommands.
 */
#include "shell/menu_table.h"

#include <array>

#include "lists/grid_layout.h"
#include "core/model/configuration.h"
#include "core/model/records.h"

namespace k230r {

namespace {

using K = MenuEntryKind;
using A = AroundWindow;

// The null name marks a separator, and FindMenuEntry depends on it to pass over these entries.
constexpr MenuEntry Sep() { return MenuEntry{nullptr}; }
// The keys text is only data in the table here; IsEnabled answers false for such an entry and
// Choose runs nothing for it.
constexpr MenuEntry Own(const char* name, long id, const char* keys = "") {
    return MenuEntry{name, id, keys, "", K::Shell};
}
// The around value selects what OpenEntryWindow does before and after the window; with the default
// it simply opens.
constexpr MenuEntry Win(const char* name, long id, const char* help, const char* window, A around = A::Nothing,
                        bool modeless = false) {
    return MenuEntry{name, id, "", help, K::Window, window, modeless, around};
}
constexpr MenuEntry Cmd(const char* name, long id, const char* help, const char* command) {
    return MenuEntry{name, id, "", help, K::Command, command};
}
constexpr MenuEntry View(const char* name, long id, const char* help, ViewPart part) {
    return MenuEntry{name, id, "", help, K::Toggle, "", false, A::Nothing, part};
}

// The length of these arrays is deduced, so an entry can be added without changing a count. In
// kMenus the number of menus is written out and must be changed with its rows.
constexpr std::array kFile = {Own("mnuFileNew", 1001, "Ctrl+N"), Own("mnuFileOpen", 1002, "Ctrl+O"),
                              Own("mnuFileSave", 1003, "Ctrl+S"), Own("mnuFileSaveAs", 1004), Sep(),
                              Own("mnuFileExit", 1006)};
constexpr std::array kModel = {Win("MnuModelInfo", 1061, "ModelInformation", window::kModel)};
constexpr std::array kEdit = {
    Win("MnuViewSetMode", 1021, "", window::kOpt), Win("MnuViewDTMF", 1023, "", window::kDtmf),
    Win("MnuView2Tone", 1024, "", window::kTwoTone), Win("MnuView5Tone", 1025, "", window::kFiveTone),
    Cmd("MnuEMg", 1028, "", command::kEmbeddedInfo), Win("MnuViewAlert", 2601, "", window::kAlert)};
constexpr std::array kSet = {Own("MnuSetCom", 1031),
                             Win("MnuSetLanguage", 1032, "", window::kLanguage), Own("MnuSetInit", 1033)};
constexpr std::array kPro = {Own("mnuProRead", 1041), Own("MnuProWrite", 1042)};
// Three entries open the same picture window and differ in the slot set beforehand. The default
// channel entry likewise shares its window with the channel list's editor and is told apart by
// DefaultChannelMode.
constexpr std::array kTool = {
    Win("MnuToolRec", 29001, "", window::kRecord),
    Win("MnuToolIn", 29002, "ToolImport", window::kImport),
    Win("MnuToolOut", 29003, "ToolExport", window::kExport),
    Win("MnuToolMode", 29004, "ToolMode", window::kToolMode),
    Win("MnuToolExtended", 29005, "ToolExtended", window::kExtended, A::ExtendedColumns),
    Sep(),
    Win("MnuToolAnnex", 29009, "ToolOptions", window::kAnnex, A::AnnexTree),
    Win("MnuToolDefaultCH", 29008, "ToolDefaultChannelInformation", window::kChannel, A::DefaultChannel),
    Sep(),
    Win("MnuToolBootImage", 29007, "ToolBootImage", window::kPicture, A::PictureSlot0),
    Win("MnuToolCHPic", 29010, "ToolStandbyBKPicture", window::kPicture, A::PictureSlot1),
    Win("MnuToolCHPic1", 29013, "ToolStandbyBKPicture", window::kPicture, A::PictureSlot2),
    Win("MnuToolUpdate", 29006, "", window::kUpdate),
    Sep(),
    Win("MnuToolAprs", 29014, "", window::kAprsRecords),
    Win("MnuToolZoneHide", 29015, "", window::kZoneHide),
    Win("MnuToolChannelAlias", 29016, "", window::kChannelAlias),
    Cmd("MnuToolExport", 29012, "", command::kOldModelExport),
    Win("MnuToolFont", 29011, "", window::kFont, A::MainFont)};
// The order is that of the fields of ListEditMenuState, and the keys are those GridKeyCommand
// understands; a change to one needs the same change in the other.
constexpr std::array kListEdit = {Own("MnuLECopy", 29401, "Ctrl+C"),   Own("MnuLECut", 29402, "Ctrl+X"),
                                  Own("MnuLEPaste", 29403, "Ctrl+V"),  Own("MnuLEInsert", 29405, "Ctrl+I"),
                                  Own("MnuLEDelete", 29404, "Del"),    Own("MnuLEup", 29406, "Ctrl+U"),
                                  Own("MnuLEDown", 29407, "Ctrl+D")};
constexpr std::array kView = {View("MnuViewToolBar", 1026, "ViewToolBar", ViewPart::ToolBar),
                              View("MnuViewStatusBar", 1027, "ViewStatusBar", ViewPart::StatusBar),
                              View("MnuViewQuickHelp", 1029, "ViewQuickHelp", ViewPart::QuickHelp)};
constexpr std::array kHelp = {Cmd("MnuHelpContent", 1051, "", command::kHelpFile),
                              Win("MnuHelpAbout", 1052, "HelpAbout", window::kAbout),
                              Win("MnuHelpAutoTest", 1053, "", window::kAutoTest)};

const std::array<MenuDef, 9> kMenus = {{
    {"mnuFile", 1000, kFile},
    {"mnuModel", 1060, kModel},
    {"mnuEdit", 1010, kEdit},
    {"mnuSet", 1030, kSet},
    {"mnuPro", 1040, kPro},
    {"mnuTool", 29000, kTool},
    {"MnuListEdit", 29400, kListEdit},
    {"mnuView", 1020, kView},
    {"mnuHelp", 1050, kHelp},
}};

}  // namespace

std::span<const MenuDef> MainMenus() { return kMenus; }

// Returns the first exact match, case included, which matters as the names start with both "mnu"
// and "Mnu". The null test must come before the comparison, since a string_view cannot be compared
// with a null pointer. The pointer leads into the constant table and stays valid; null means no
// such name.
const MenuEntry* FindMenuEntry(std::string_view name) {
    for (const MenuDef& menu : kMenus) {
        for (const MenuEntry& entry : menu.entries) {
            if (entry.name != nullptr && name == entry.name) return &entry;
        }
    }
    return nullptr;
}

// A list type without an editor gives an empty string, not null as NodeTarget does, so the two
// results need different tests.
const char* ItemEditorWindow(int listType) {
    switch (listType) {
        case ListChannels: return window::kChannel;
        case ListRadioIds: return window::kRadioId;
        case ListZones: return window::kZone;
        case ListScanLists: return window::kScanList;
        case ListAddressBook: return window::kAddressBook;
        case ListTalkGroups:
        case ListDigitalContacts: return window::kContact;
        case ListRoamingZones: return window::kRoamZone;
        case ListGpsZones: return window::kGpsZone;
        case ListArc4Keys: return window::kArc4Key;
        case ListPrefabSms: return window::kPrefabSms;
        case ListFmChannels: return window::kFmChannel;
        case ListRxGroups: return window::kRxGroup;
        case ListAesKeys: return window::kAesKey;
        case ListAutoRepeaterOffsets: return window::kAutoRepFreq;
        case ListRoamingChannels: return window::kRoamChannel;
        case ListEncryptionCodes: return window::kEncryptionCode;
        default: return "";
    }
}

// Node 27 yields a command name and the others window names. A further command node must also be
// added to NodeRunsCommand, or its name would be looked up among the windows. Node 25 has no
// target and gives null.
const char* NodeTarget(int node) {
    switch (node) {
        case 20: return window::kNormal;
        case 21: return window::kOpt;
        case 22: return window::kFiveTone;
        case 23: return window::kTwoTone;
        case 24: return window::kDtmf;
        case 26: return window::kAlert;
        case 27: return command::kEmbeddedInfo;
        case 28: return window::kOneKey;
        case 29: return window::kAprs;
        case 30: return window::kFriend;
        case 31: return window::kTxAlias;
        default: return nullptr;
    }
}

bool NodeRunsCommand(int node) { return node == 27; }

// Windows and commands depend on what the host has registered, so an entry whose target is not
// there stays off. False for a Shell entry says only that MenuCommands does not serve it.
bool MenuCommands::IsEnabled(const MenuEntry& entry) const {
    switch (entry.kind) {
        case K::Window: return host_.IsWindowRegistered(entry.target);
        case K::Command: return host_.HasCommand(entry.target);
        case K::Toggle: return true;
        case K::Separator:
        case K::Shell: return false;
    }
    return false;
}

void MenuCommands::Choose(const MenuEntry& entry, bool checked) {
    // The tip is shown before the target is checked, so it appears even when nothing opens. The
    // helpKey must not be null, as its first character is read.
    if (entry.helpKey[0] != '\0') host_.ShowHelpTipByKey(entry.helpKey);
    switch (entry.kind) {
        case K::Window: OpenEntryWindow(entry); break;
        case K::Command:
            if (host_.HasCommand(entry.target)) host_.RunCommand(entry.target);
            break;
        case K::Toggle: host_.ShowViewPart(entry.part, checked); break;
        case K::Separator:
        case K::Shell: break;
    }
}

void MenuCommands::OpenEntryWindow(const MenuEntry& entry) {
    if (!host_.IsWindowRegistered(entry.target)) return;
    // AnnexOK and FontOK are cleared so that a true left from an earlier opening cannot count as
    // this one's result. PictureSlot keeps its value after the window.
    switch (entry.around) {
        case A::PictureSlot0: flags_.PictureSlot = 0; break;
        case A::PictureSlot1: flags_.PictureSlot = 1; break;
        case A::PictureSlot2: flags_.PictureSlot = 2; break;
        case A::DefaultChannel: flags_.DefaultChannelMode = true; break;
        case A::AnnexTree: flags_.AnnexOK = false; break;
        case A::MainFont: flags_.FontOK = false; break;
        default: break;
    }
    // The steps below rely on this call returning after the window has closed; the table leaves
    // modeless false for the entries that have such steps. DefaultChannelMode must be cleared
    // there, or the ordinary channel editor would find it still set.
    host_.OpenWindow(entry.target, entry.modeless);
    switch (entry.around) {
        case A::DefaultChannel: flags_.DefaultChannelMode = false; break;
        case A::ExtendedColumns: ApplyExtendedColumns(); break;
        case A::AnnexTree:
            if (flags_.AnnexOK) host_.LoadShowTree();
            break;
        case A::MainFont:
            if (flags_.FontOK) host_.ApplyMainFont();
            break;
        default: break;
    }
}

// Column 0 is passed over, and columns with a negative flag keep their present width. The rest get
// a width worked out from extended_, however the window was closed.
void MenuCommands::ApplyExtendedColumns() {
    const GridShape& shape = GetGridShape(ListTalkGroups);
    for (int column = 1; column < shape.cols; ++column) {
        if (GetExtendedColumnFlag(ListTalkGroups, column) < 0) continue;
        host_.SetGridColumnWidth(ListTalkGroups, column, GetGridColumnWidth(ListTalkGroups, column, extended_));
    }
}

// The null test protects the host calls, which are given the target's name.
bool MenuCommands::IsNodeEnabled(int node) const {
    const char* target = NodeTarget(node);
    if (target == nullptr) return false;
    return NodeRunsCommand(node) ? host_.HasCommand(target) : host_.IsWindowRegistered(target);
}

// IsNodeEnabled has ruled out a null target by the time it is used. Opening from the tree shows no
// help tip and sets none of the flags OpenEntryWindow handles, and the window is not modeless.
void MenuCommands::OpenNode(int node) {
    if (!IsNodeEnabled(node)) return;
    const char* target = NodeTarget(node);
    if (NodeRunsCommand(node)) {
        host_.RunCommand(target);
    } else {
        host_.OpenWindow(target, false);
    }
}

}  // namespace k230r
