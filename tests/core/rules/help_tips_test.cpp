/*
 * Tests the lookup of quick help in a tree of tips read from a text file. A first line gives the
 * number of nodes and of records; each record then holds a node's index, key, tip and links to
 * neighbours, parent and children, with -1 for no link. SelectHelpTipForm picks a window among the
 * top nodes, and the later lookups by control, tab or command start from that choice, so it has to
 * come first. What is found goes to a pane, for which most tests use a recorder.
 */
#include "core/rules/help_tips.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/atomic_file.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// The start values are markers: a test can tell a pane that was not touched from one that was set
// to an empty text.
struct RecordingPane final : HelpPane {
    void SetHelpCaption(std::string_view c) override { caption = c; }
    void SetHelpText(std::string_view t) override { text = t; }
    std::string caption = "<caption>", text = "<text>";
};

// node, key, tip, Prev, Next, Parent, FirstChild, LastChild
constexpr std::string_view kTips =
    "10,10\r\n"
    "0,\"FrmMain\",\"Main window\",-1,1,-1,7,7\r\n"
    "1,\"FrmAlarmSetting\",\"Alarm\",0,8,-1,2,6\r\n"
    "2,\"DigitalAlarm\",\"Digital frame\",-1,3,1,4,4\r\n"
    "3,\"AnalogAlarm\",\"Analog frame\",2,6,1,5,5\r\n"
    "4,\"EmergencyCycle\",\"Digital cycle\",-1,-1,2,-1,-1\r\n"
    "5,\"EmergencyCycle\",\"Analog cycle\",-1,-1,3,-1,-1\r\n"
    "6 , \"TAB1\" ,\"Second page\r\nof the alarm\",3,-1,1,-1,-1\r\n"
    "7,\"FileNew\",\"Starts a new data set\",-1,-1,0,-1,-1\r\n"
    "\r\n"
    "8,\"FrmChannelInformation\",\"Channel\",1,-1,-1,9,9\n"
    "9,\"ReceiveFrequency\",\"Receive frequency\",-1,-1,8,-1,-1\n";

struct Fixture {
    RecordingPane pane;
    HelpTips tips{&pane};

    // The folder object ends with this call, so the lookups that follow have to work from the
    // loaded nodes and not from the file. QuickHelpOn takes the result, so a failed load leaves it
    // off.
    bool Load(std::string_view bytes) {
        TempFolder folder;
        const auto file = folder.path() / "tips.HPT";
        EXPECT_TRUE(WriteFileAtomically(file, bytes));
        tips.QuickHelpOn = tips.LoadHelpTipFile(file, 1252);
        return tips.QuickHelpOn;
    }
};

TEST(HelpTips, FindsTipsOfWindowsFramesTabsAndCommands) {
    enum Kind { Window, Control, Tab, Command };
    struct Case {
        const char* what;
        Kind kind;
        std::string window;
        std::vector<std::string> keys;  // innermost first
        std::string text;               // what the pane shows afterwards ("<text>": unchanged)
    };
    // Keys run from the control outwards, while the path runs down from the window. EmergencyCycle
    // in DigitalAlarm leads from node 1 to child 2 and on to child 4, "Digital cycle"; with
    // AnalogAlarm it leads through node 3 to node 5. Tab 1 is found under the key "TAB1", node 6.
    // Where a step fails, "Alarm" is the text of the window itself.
    const Case cases[] = {
        {"window", Window, "FrmAlarmSetting", {}, "Alarm"},
        {"box in the digital frame", Control, "FrmAlarmSetting", {"EmergencyCycle", "DigitalAlarm"}, "Digital cycle"},
        {"same key in the analog frame", Control, "FrmAlarmSetting", {"EmergencyCycle", "AnalogAlarm"}, "Analog cycle"},
        {"untagged frame adds no level", Control, "FrmChannelInformation", {"ReceiveFrequency"}, "Receive frequency"},
        {"untagged control shows the window again", Control, "FrmChannelInformation", {}, "Channel"},
        {"trailing blanks match", Control, "FrmAlarmSetting  ", {"EmergencyCycle ", "DigitalAlarm"}, "Digital cycle"},
        {"other letter case does not", Control, "FrmAlarmSetting", {"emergencycycle", "DigitalAlarm"}, "Alarm"},
        {"key missing on a level", Control, "FrmAlarmSetting", {"EmergencyCycle"}, "Alarm"},
        {"only six keys count", Control, "FrmAlarmSetting",
         {"EmergencyCycle", "DigitalAlarm", "a", "b", "c", "d", "e"}, "Alarm"},
        {"tab page spans lines", Tab, "FrmAlarmSetting", {"1"}, "Second page\nof the alarm"},
        {"missing tab", Tab, "FrmAlarmSetting", {"0"}, "Alarm"},
        {"command of the main window", Command, "FrmMain", {"FileNew"}, "Starts a new data set"},
        {"command elsewhere shows nothing", Command, "FrmAlarmSetting", {"FileNew"}, "Alarm"},
        {"unknown window", Window, "FrmUnknown", {}, "<text>"},
        {"then its controls show nothing", Control, "FrmUnknown", {}, "<text>"},
        {"and its commands neither", Command, "FrmUnknown", {"FileNew"}, "<text>"},
        {"window tag in other letter case", Window, "frmalarmsetting", {}, "<text>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        ASSERT_TRUE(f.Load(kTips));
        f.tips.SelectHelpTipForm(c.window);
        switch (c.kind) {
            case Window: break;
            case Control: f.tips.ShowHelpTipByControl(c.keys); break;
            case Tab: f.tips.ShowHelpTipByTab(std::stoi(c.keys[0])); break;
            case Command: f.tips.ShowHelpTipByKey(c.keys[0]); break;
        }
        EXPECT_EQ(f.pane.text, c.text);
        EXPECT_EQ(f.pane.caption, "<caption>");
    }
}

TEST(HelpTips, ShowHelpTipSetsTheCaptionAndTheTextOfExistingNodes) {
    Fixture f;
    ASSERT_TRUE(f.Load(kTips));
    // The node count is one past the last index: the caption is set but no text. Further down, an
    // empty caption leaves the old one in place, and index -1 leaves the caption alone too.
    f.tips.ShowHelpTip(f.tips.HelpTipNodeCount(), "K230R");
    EXPECT_EQ(f.pane.caption, "K230R");
    EXPECT_EQ(f.pane.text, "<text>");
    f.tips.ShowHelpTip(0, "");
    EXPECT_EQ(f.pane.caption, "K230R");
    EXPECT_EQ(f.pane.text, "Main window");
    f.tips.ShowHelpTip(-1, "Other");
    EXPECT_EQ(f.pane.caption, "K230R");
}

TEST(HelpTips, UndescribedNodesStayEmpty) {
    Fixture f;
    // Three nodes are announced but one record follows, so nodes 1 and 2 keep their default
    // values, with Self at -1.
    ASSERT_TRUE(f.Load("3,1\n0,\"FrmMain\",\"Main\",-1,-1,-1,-1,-1\n"));
    ASSERT_EQ(f.tips.HelpTipNodeCount(), 3);
    EXPECT_EQ(f.tips.HelpTipNodes()[0].Self, 0);
    EXPECT_EQ(f.tips.HelpTipNodes()[2], StandardNodeData{});
    EXPECT_EQ(f.tips.HelpTipNodes()[2].Self, -1);
}

TEST(HelpTips, DamagedFilesTurnQuickHelpOff) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // With N nodes an index has to lie in 0 to N-1, and a link may also be -1. The 4294967296 is 2
    // to the power of 32, which would turn into the valid link 0 if cut to 32 bits. In the loop
    // cases the Next links lead from node 0 to 1 and back, or from 1 to 2 and back, so a plain
    // walk along them would not end.
    const Case cases[] = {
        {"empty", ""},
        {"short", "2,2\n0,\"FrmMain\",\"Main\",-1,1,-1,-1,-1\n1,\"FrmA\",\"A\",0,-1"},
        {"text never closed", "1,1\n0,\"FrmMain,-1,-1,-1,-1,-1\n"},
        {"number expected", "1,1\nzero,\"FrmMain\",\"Main\",-1,-1,-1,-1,-1\n"},
        {"negative node count", "-1,0\n"},
        {"negative record count", "1,-1\n"},
        {"node count beyond the file", "2000000000,0\n"},
        {"record count beyond the file", "1,2000000000\n0,\"FrmMain\",\"Main\",-1,-1,-1,-1,-1\n"},
        {"index at N", "1,1\n1,\"FrmMain\",\"Main\",-1,-1,-1,-1,-1\n"},
        {"index -1", "1,1\n-1,\"FrmMain\",\"Main\",-1,-1,-1,-1,-1\n"},
        {"link at N", "1,1\n0,\"FrmMain\",\"Main\",-1,-1,-1,1,-1\n"},
        {"link below -1", "1,1\n0,\"FrmMain\",\"Main\",-2,-1,-1,-1,-1\n"},
        {"number beyond 32 bits", "1,1\n0,\"FrmMain\",\"Main\",-1,4294967296,-1,-1,-1\n"},
        {"top level loops", "2,2\n0,\"FrmMain\",\"Main\",-1,1,-1,-1,-1\n1,\"FrmA\",\"A\",0,0,-1,-1,-1\n"},
        {"children loop", "3,3\n0,\"FrmMain\",\"Main\",-1,-1,-1,1,2\n1,\"A\",\"A\",-1,2,0,-1,-1\n"
                          "2,\"B\",\"B\",1,1,0,-1,-1\n"},
        {"main window undescribed", "2,1\n1,\"FrmA\",\"A\",-1,-1,-1,-1,-1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // A good file is loaded first, so the failed load also has to drop the nodes that were
        // there before.
        ASSERT_TRUE(f.Load(kTips));
        EXPECT_FALSE(f.Load(c.bytes));
        EXPECT_FALSE(f.tips.HelpTipLoaded());
        EXPECT_EQ(f.tips.HelpTipNodeCount(), 0);
        f.tips.SelectHelpTipForm("FrmMain");
        f.tips.ShowHelpTipByKey("FileNew");
        // Without nodes not even the caption is set, unlike an index past the end of a loaded
        // tree.
        f.tips.ShowHelpTip(0, "K230R");
        EXPECT_EQ(f.pane.text, "<text>");
        EXPECT_EQ(f.pane.caption, "<caption>");
    }
}

TEST(HelpTips, TheFileFollowsTheLanguage) {
    TempFolder folder;
    AppPaths paths{folder.path() / "share", folder.path() / "config", folder.path() / "state"};
    // The byte FC is the u with two dots in code page 1252; the pane has to get it as the UTF-8
    // pair C3 BC.
    ASSERT_TRUE(WriteFileAtomically(paths.sharePath("Help/German.HPT"),
                                    "1,1\n0,\"FrmMain\",\"Hauptfenster f\xFCr alles\",-1,-1,-1,-1,-1\n"));
    RecordingPane pane;
    HelpTips tips(&pane);
    EXPECT_EQ(HelpTipFileOf("english.ini"), std::filesystem::path("Help/english.HPT"));
    EXPECT_FALSE(tips.InitHelpTip(paths, "english.ini"));
    EXPECT_FALSE(tips.QuickHelpOn);
    EXPECT_TRUE(tips.InitHelpTip(paths, "German.ini"));
    EXPECT_TRUE(tips.QuickHelpOn);
    tips.SelectHelpTipForm("FrmMain");
    EXPECT_EQ(pane.text, "Hauptfenster f\xC3\xBCr alles");  // read in the language's code page
}

TEST(HelpTips, ShippedEnglishTipsCoverTheMainWindowCommands) {
    HelpTips tips;
    ASSERT_TRUE(tips.InitHelpTip(ShippedTexts(), "english.ini"));
    // No pane is given here, so selecting has to work without one. The name comes from node 0
    // itself, whatever the file calls it.
    tips.SelectHelpTipForm(tips.HelpTipNodes()[0].Name);
    ASSERT_EQ(tips.CurrentHelpForm, 0);
    for (const char* key : {"FileNew", "FileOpen", "FileSave", "FileSaveAs", "FileExit", "ReadFromRadio", "WriteToRadio",
                            "ModelInformation", "SetCOM", "SetInitialization", "ToolImport", "ToolExport", "ToolMode",
                            "ToolOptions", "ToolExtended", "ToolBootImage", "ToolStandbyBKPicture",
                            "ToolDefaultChannelInformation", "ViewToolBar", "ViewStatusBar", "ViewQuickHelp",
                            "HelpAbout"}) {
        const Long node = tips.FindHelpTipChild(0, key);
        // Ends the test on a missing key, since a negative node cast to size_t would index far
        // outside the nodes.
        ASSERT_GE(node, 0) << key;
        EXPECT_FALSE(tips.HelpTipNodes()[static_cast<std::size_t>(node)].Value.empty()) << key;
    }
    for (const char* window : {"FrmModelInformation", "FrmFont"}) {
        tips.SelectHelpTipForm(window);
        EXPECT_GT(tips.CurrentHelpForm, 0) << window;
    }
}

}  // namespace
}  // namespace k230r
