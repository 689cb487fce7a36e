/*
 * Checks what choosing a menu entry or a settings node makes the shell do, without real windows.
 * An entry is looked up by name and handed to MenuCommands, which turns it into calls on a host;
 * the fake host writes each call down as a short string, and the tests compare these strings in
 * order. Flags and option bytes are shared between the fixture and the commands, so a scripted
 * window can change them while it is "open", as a dialog would, and the test sees what the
 * commands make of them afterwards.
 */
#include "shell/menu_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/model/configuration.h"

namespace k230r {
namespace {

// Records what the menus asked, in order; windows run a scripted action while "open".
class RecordingHost final : public MenuHost {
public:
    // Both sets start empty, so a window or command is unknown until a test adds it. std::less<>
    // lets contains take a string_view without building a string.
    std::set<std::string, std::less<>> registered;
    std::set<std::string, std::less<>> commands;
    std::vector<std::string> calls;
    std::function<void(std::string_view)> whileOpen;

    void ShowHelpTipByKey(std::string_view key) override { calls.push_back("tip " + std::string(key)); }
    bool IsWindowRegistered(std::string_view window) const override { return registered.contains(window); }
    void OpenWindow(std::string_view window, bool modeless) override {
        calls.push_back((modeless ? "modeless " : "open ") + std::string(window));
        // Runs after the call is recorded and before OpenWindow returns, so what it sets is in
        // place when the commands go on, as after a modal dialog. Without a script the window
        // closes at once.
        if (whileOpen) whileOpen(window);
    }
    bool HasCommand(std::string_view command) const override { return commands.contains(command); }
    void RunCommand(std::string_view command) override { calls.push_back("run " + std::string(command)); }
    void ShowViewPart(ViewPart part, bool visible) override {
        calls.push_back("view " + std::to_string(static_cast<int>(part)) + (visible ? " on" : " off"));
    }
    void LoadShowTree() override { calls.push_back("tree"); }
    void ApplyMainFont() override { calls.push_back("font"); }
    void SetGridColumnWidth(int listType, int column, int twips) override {
        calls.push_back("width " + std::to_string(listType) + " " + std::to_string(column) + " " + std::to_string(twips));
    }
};

class Menus : public ::testing::Test {
protected:
    // The assertion leaves just this helper, not the test that called it; it keeps an unknown name
    // from being dereferenced.
    void Choose(const char* name, bool checked = false) {
        const MenuEntry* entry = FindMenuEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        commands.Choose(*entry, checked);
    }

    RecordingHost host;
    ShellFlags flags;
    ExtendedFlagBytes extended{};
    // Declared last because it is built on the three members above and keeps working with them:
    // tests change flags and extended later and expect the commands to notice.
    MenuCommands commands{host, flags, extended};
};

// The tip does not depend on the window: with About unregistered the entry is disabled, yet
// choosing it still gives the tip and nothing more.
TEST_F(Menus, AnEntryShowsItsTipFirstAndAnUnregisteredWindowStaysShut) {
    const MenuEntry& about = *FindMenuEntry("MnuHelpAbout");
    EXPECT_FALSE(commands.IsEnabled(about));
    Choose("MnuHelpAbout");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tip HelpAbout"}));

    host.registered.insert(window::kAbout);
    host.calls.clear();
    EXPECT_TRUE(commands.IsEnabled(about));
    Choose("MnuHelpAbout");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tip HelpAbout", "open frmAbout"}));

    // An entry without a key shows no tip; Import opens modally, as every list window.
    host.registered.insert({window::kAutoTest, window::kImport});
    host.calls.clear();
    Choose("MnuHelpAutoTest");
    Choose("MnuToolIn");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"open Frm_AutoTest", "tip ToolImport", "open Frm_Import"}));

    // The main window's own commands are not this table's to run.
    EXPECT_FALSE(commands.IsEnabled(*FindMenuEntry("mnuFileNew")));
}

TEST_F(Menus, ExtendedColumnsFollowTheOptionBytes) {
    host.registered.insert(window::kExtended);
    // The five bytes stand for columns 4, 6, 7, 8 and 9; column 5 is not touched. A 0 hides its
    // column with width 0, so {1, 0, 1, 0, 1} shows 4, 7 and 9.
    extended = {1, 0, 1, 0, 1};
    Choose("MnuToolExtended");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tip ToolExtended", "open Frm_Extended", "width 5 4 3500",
                                                    "width 5 6 0", "width 5 7 3500", "width 5 8 0", "width 5 9 3500"}));
    host.calls.clear();
    // The bytes change while the window is open, and the widths must follow the new ones, so they
    // have to be read after it closes. Column 6 is 2000 wide when shown, the others 3500.
    host.whileOpen = [this](std::string_view) { extended = {0, 1, 0, 1, 0}; };
    Choose("MnuToolExtended");
    // Skips the tip and the open, which come before the widths.
    EXPECT_EQ(std::vector<std::string>(host.calls.begin() + 2, host.calls.end()),
              (std::vector<std::string>{"width 5 4 0", "width 5 6 2000", "width 5 7 0", "width 5 8 3500", "width 5 9 0"}));
}

TEST_F(Menus, DialogsReportBackThroughTheirFlags) {
    host.registered.insert({window::kAnnex, window::kFont, window::kChannel, window::kPicture});
    // Accessory functions: OK rebuilds the tree, Cancel not.
    for (const bool ok : {true, false}) {
        host.calls.clear();
        flags.AnnexOK = !ok;  // a stale value from before must not count
        // Captures ok by reference, which holds because the window opens within the same round of
        // the loop.
        host.whileOpen = [&](std::string_view) { flags.AnnexOK = ok; };
        Choose("MnuToolAnnex");
        EXPECT_EQ(host.calls.back(), ok ? "tree" : "open Frm_Annex");
    }
    for (const bool ok : {true, false}) {
        host.calls.clear();
        // Starts from the opposite of the answer, as above: for Cancel the flag is up beforehand,
        // and a command that did not clear it or read it afresh would apply the font.
        flags.FontOK = !ok;
        host.whileOpen = [&](std::string_view) { flags.FontOK = ok; };
        Choose("MnuToolFont");
        EXPECT_EQ(host.calls.back(), ok ? "font" : "open Frm_Font");
    }
    // The channel template mode lasts while its editor is open.
    bool modeWhileOpen = false;
    host.whileOpen = [&](std::string_view) { modeWhileOpen = flags.DefaultChannelMode; };
    Choose("MnuToolDefaultCH");
    EXPECT_TRUE(modeWhileOpen);
    EXPECT_FALSE(flags.DefaultChannelMode);
    // The picture entries choose the slot before the tool opens.
    const std::pair<const char*, int> pictures[] = {{"MnuToolCHPic1", 2}, {"MnuToolBootImage", 0}, {"MnuToolCHPic", 1}};
    // Neighbouring entries expect different slots (2, 0, 1), so a slot left over from the entry
    // before fails. The start value -1 shows a window that never opened.
    for (const auto& [name, slot] : pictures) {
        int slotWhileOpen = -1;
        host.whileOpen = [&](std::string_view) { slotWhileOpen = flags.PictureSlot; };
        Choose(name);
        EXPECT_EQ(slotWhileOpen, slot) << name;
    }
}

TEST_F(Menus, ViewTogglesShowAndHideTheirPart) {
    Choose("MnuViewToolBar", false);
    Choose("MnuViewStatusBar", true);
    Choose("MnuViewQuickHelp", false);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tip ViewToolBar", "view 0 off", "tip ViewStatusBar", "view 1 on",
                                                    "tip ViewQuickHelp", "view 2 off"}));
}

TEST_F(Menus, SettingsNodesOpenTheirWindows) {
    // Registers whatever window a node names; nodes without one give null and are passed over.
    for (int node = 20; node <= 31; ++node) {
        if (const char* target = NodeTarget(node)) host.registered.insert(target);
    }
    host.commands.insert(command::kEmbeddedInfo);
    // Goes beyond the registered range at both ends: 23 nodes are opened but eleven calls are
    // expected, so the rest must do nothing at all.
    for (int node = 18; node <= 40; ++node) commands.OpenNode(node);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"open Frm_Normal", "open Frm_Opt", "open Frm5Tone", "open Frm2Tone",
                                                    "open FrmDTMF", "open FrmAlert", "run ReadRMGDataFromRadio",
                                                    "open Frm_OneKey", "open Frm_APRS", "open Frm_Friend",
                                                    "open Frm_TxAlias"}));
    // The hidden entry of the embedded information runs the same command.
    host.calls.clear();
    Choose("MnuEMg");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"run ReadRMGDataFromRadio"}));
}

TEST(MenuTable, EveryEntryIsFoundOnceByName) {
    std::set<std::string> names;
    for (const MenuDef& menu : MainMenus()) {
        for (const MenuEntry& entry : menu.entries) {
            // Entries may have no name; they cannot be looked up, and a null name must not reach
            // the std::string set.
            if (entry.name == nullptr) continue;
            EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
            // Compares addresses, not contents: the lookup must return the table's own entry. With
            // two entries of one name, the second would fail here as well as in the insert.
            EXPECT_EQ(FindMenuEntry(entry.name), &entry);
        }
    }
    EXPECT_EQ(FindMenuEntry("MnuNothing"), nullptr);
}

}  // namespace
}  // namespace k230r
