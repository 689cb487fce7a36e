/*
 * Runs the shell's start, its shutdown and its close question against the ShellWorld fixture. Most
 * tests write configuration files first, call Start, and then read what it left in the shared
 * members, such as cfg_, state_, link_ and the calls recorded by host_ and notifier_. The order
 * matters, because a key written after Start would not be seen by that run. Table tests repeat
 * this on one fixture, so a case clears or rewrites whatever the case before it left behind. The
 * window place tests call only RunShutdown, and the close question is asked without a start.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "shell/main_window_rules.h"
#include "shell_world.h"

namespace k230r::testing {
namespace {

namespace fs = std::filesystem;

// Adds nothing to ShellWorld; deriving from it gives these tests their own suite name and a fresh
// fixture for each test.
class Startup : public ShellWorld {};

TEST_F(Startup, ChoosesTheLanguageFromTheSystemAndTheEdition) {
    struct Case {
        const char* lang;
        std::optional<std::string> countryData;  // nullopt: no file
        int languageId;
        const char* languageFile;
        // In every row this is the opposite of importExportMode, so a row that sets both the same
        // way needs a second look.
        bool editionFlag;
        bool importExportMode;
        bool fontAndLanguage;
    };
    // An edition named in the file beats the locale: zh_CN with "Soft_English,x" expects language
    // 1, and de_DE with "Soft_Russian" expects 5. With "Soft_China", an empty file or no file at
    // all the locale decides, so de_DE gives 4 and zh_TW gives 3, and the edition flag is then
    // true. Line ends and text after a comma do not spoil the match.
    const Case cases[] = {
        {"de_DE.UTF-8", "Soft_China\r\n", 4, "German.ini", true, false, false},
        {"zh_CN.UTF-8", "Soft_English,x\n", 1, "english.ini", false, true, false},
        {"en_US.UTF-8", "Soft_Mars\n", 1, "english.ini", false, true, false},
        {"zh_CN.UTF-8", std::nullopt, 2, "chinese.ini", true, false, false},
        {"zh_TW.UTF-8", "", 3, "Tchinese.ini", true, false, false},
        {"en_US.UTF-8", "Soft_German", 4, "German.ini", false, true, false},
        {"de_DE.UTF-8", "Soft_Russian", 5, "Russian.ini", false, true, true},
        {"ru_RU.UTF-8", "Soft_TChina", 3, "Tchinese.ini", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.countryData.value_or("(no file)"));
        std::error_code ec;
        // Without the removal the nullopt case would read the file of the case before it. The
        // error_code overload does not throw, and a file that is not there is no error.
        fs::remove(paths_.sharePath(kCountryDataFile), ec);
        if (c.countryData) WriteShared(kCountryDataFile, *c.countryData);
        ASSERT_TRUE(Start(c.lang));
        EXPECT_EQ(texts_.LanguageId(), c.languageId);
        EXPECT_EQ(texts_.LanguageFileName(), c.languageFile);
        EXPECT_EQ(state_.EditionFlag, c.editionFlag);
        // The link knows only two languages: both Chinese ids, 2 and 3, become 2, and the rest
        // become 1. German, for example, is 4 in texts_ but 1 here.
        EXPECT_EQ(link_.LanguageId, c.languageId == 2 || c.languageId == 3 ? 2 : 1);
        const MainMenuState menus = GetMainMenuState(state_, helpTips_.QuickHelpOn);
        EXPECT_EQ(menus.importExportMode, c.importExportMode);
        EXPECT_EQ(menus.fontAndLanguage, c.fontAndLanguage);
        // Only English has quick-help tips.
        EXPECT_EQ(helpTips_.QuickHelpOn, c.languageId == 1);
    }
}

TEST_F(Startup, SetsTheDefaultsOfTheRunAndANewDataSet) {
    // The values set before Start differ from the ones expected after it, so a default that Start
    // failed to write shows up as the old value.
    cfg_->CurFileName = "old.rdt";
    cfg_->IsUntitled = 0;
    cfg_->CurListType = 5;
    link_.CommObjectSelection = {1, 0};
    log_.LogEnabled = true;
    WriteKey("SameName", "1");
    WriteKey("Soft_Font", "DejaVu Sans");
    ASSERT_TRUE(Start());
    // The band text and the first receive range must tell the same limits, 400 to 480; the FM
    // range is separate.
    EXPECT_EQ(cfg_->BandText, "UHF{400 - 480 MHz}");
    EXPECT_EQ(cfg_->RxFreqLow[0], 400.0);
    EXPECT_EQ(cfg_->RxFreqHigh[0], 480.0);
    EXPECT_EQ(cfg_->FmFreqLow, 76.0);
    EXPECT_EQ(cfg_->FmFreqHigh, 108.0);
    EXPECT_EQ(cfg_->CurFileName, "new.rdt");
    EXPECT_NE(cfg_->IsUntitled, 0);
    EXPECT_EQ(cfg_->CurListType, 0);
    // This and the font name come from the two keys written before Start, not from built-in
    // defaults.
    EXPECT_EQ(cfg_->SameNameMode, 1);
    EXPECT_EQ(state_.UiFontName, "DejaVu Sans");
    // The extra parentheses keep the commas of the template arguments and the braces from
    // splitting the macro's arguments.
    EXPECT_EQ((link_.CommObjectSelection), (std::array<Integer, 2>{0, 1}));
    EXPECT_TRUE(link_.NoEchoLink);
    EXPECT_FALSE(log_.LogEnabled);
    EXPECT_EQ(FixedTextUtf8(embedded_.SerialNumber).size(), 16U);
    // No LastFile key was written in this test, so the host is not asked to open anything.
    EXPECT_TRUE(host_.opened.empty());
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(Startup, ViewFlagsComeFromSettingIniAndGoBackThereAtExit) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // Setting.ini before the run; nullopt: none
        bool highUnit;                    // the altitude unit is stored
        bool unwritable;                  // the configuration folder cannot be made
        // One entry for each time the host was given the flags, in order. Two entries mean that
        // the first set was replaced during the same start, and the last one is what the menus
        // follow.
        std::vector<ViewFlagWords> shownWith;
        std::optional<std::string> fileAfterExit;
    };
    // Four 16-bit words, low byte first: 1, 0, 5, 7, then four bytes of text. The length 12 must
    // be given, since a string built from the bare literal would end at the first zero byte.
    const std::string kept("\x01\x00\x00\x00\x05\x00\x07\x00tail", 12);
    const std::string ones("\x01\x00\x01\x00\x01\x00\x01\x00", 8);
    // A short file is filled up with zeros, so the single byte 01 is shown as 1, 0, 0, 0. When no
    // altitude unit is stored, the stored flags are shown first and then all ones, and at exit the
    // ones replace the first eight bytes while "tail" stays. A folder that cannot be made gives
    // all ones at once and leaves no file.
    const Case cases[] = {
        {"no file", std::nullopt, true, false, {{0, 0, 0, 0}}, std::string(8, '\0')},
        {"short file", std::string("\x01", 1), true, false, {{1, 0, 0, 0}}, std::string("\x01\0\0\0\0\0\0\0", 8)},
        {"entry 3 and a tail kept", kept, true, false, {{1, 0, 5, 7}}, kept},
        {"no altitude unit", kept, false, false, {{1, 0, 5, 7}, {1, 1, 1, 1}}, ones + "tail"},
        {"folder cannot be written", std::nullopt, true, true, {{1, 1, 1, 1}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so neither the key file nor the view flags of the case
        // before are found.
        TempFolder config;
        paths_.configDir = c.unwritable ? config.path() / "file" / "config" : config.path() / "config";
        // A plain file stands where the parent folder should be. Making the folder then fails for
        // every user, even one whom permission bits would not stop.
        if (c.unwritable) ASSERT_TRUE(WriteFileAtomically(config.path() / "file", "a file, not a folder"));
        const fs::path setting = paths_.writePath(kViewFlagsFile);
        if (c.file) ASSERT_TRUE(WriteFileAtomically(setting, *c.file));
        if (c.highUnit && !c.unwritable) WriteKey("highunit", "1");
        // Cleared because cfg_ lives through the whole loop; a 1 from an earlier case would
        // otherwise hide that this start did not read the key.
        cfg_->AltitudeUnit = 0;
        host_.shownWith.clear();

        ASSERT_TRUE(Start());
        EXPECT_EQ(host_.shownWith, c.shownWith);
        EXPECT_EQ(cfg_->AltitudeUnit, c.highUnit && !c.unwritable ? 1 : 0);
        // Start makes the file empty; the eight bytes of flags arrive only with RunShutdown below.
        if (!c.file && !c.unwritable) EXPECT_EQ(ReadWholeFile(setting), "");  // made when missing
        const MainMenuState menus = GetMainMenuState(state_, false);
        // A menu item is ticked for any nonzero word, so the 5 in 1, 0, 5, 7 ticks viewDtmf just
        // as a 1 would.
        EXPECT_EQ(menus.view5Tone, c.shownWith.back()[0] != 0);
        EXPECT_EQ(menus.view2Tone, c.shownWith.back()[1] != 0);
        EXPECT_EQ(menus.viewDtmf, c.shownWith.back()[2] != 0);

        RunShutdown(state_, paths_, link_, std::nullopt);
        EXPECT_EQ(ReadWholeFile(setting), c.fileAfterExit);
    }
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(Startup, AConfiguredPortIsKeptAndAFirstRunTakesTheOneUsbAdapter) {
    struct Case {
        const char* configured;
        std::vector<PortInfo> listed;
        const char* expected;
    };
    // The port's name, not its description, must mark a USB adapter: in the cases below ttyACM0
    // has an empty description and still counts as the second adapter, which leaves the choice
    // empty.
    const std::vector<PortInfo> usbAndUart = {{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "cable"}};
    const Case cases[] = {
        // The cable unplugged (or radiosim not started yet): the choice stays, the file untouched.
        {"/dev/ttyGONE", usbAndUart, "/dev/ttyGONE"},
        {"/dev/ttyGONE", {}, "/dev/ttyGONE"},
        {"/dev/ttyS0", usbAndUart, "/dev/ttyS0"},
        {"/dev/null", {{"/dev/ttyUSB0", "cable"}}, "/dev/null"},
        // A first run: the one USB serial adapter, never the built-in UART; none with two.
        {"", usbAndUart, "/dev/ttyUSB0"},
        {"", {{"/dev/ttyS0", ""}, {"/dev/ttyS1", ""}}, ""},
        {"", {{"/dev/ttyACM0", ""}, {"/dev/ttyUSB0", "cable"}}, ""},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.configured << "' with " << c.listed.size() << " listed");
        const std::string written = std::string("[language]\ncomPort=") + c.configured + "\n";
        ASSERT_TRUE(WriteFileAtomically(SetupFilePath(paths_), written));
        // The inode is noted before the start. A file replaced by renaming a new one over it gets
        // another inode, so a rewrite with the very same bytes is noticed too, which comparing the
        // contents alone would miss.
        struct stat before {};
        ASSERT_EQ(::stat(SetupFilePath(paths_).c_str(), &before), 0);
        ports_.ports = c.listed;
        ASSERT_TRUE(Start());
        EXPECT_EQ(link_.ComPort, c.expected);
        EXPECT_EQ(Key("comPort"), c.expected);
        // Both sides are C strings, so the string_view is needed to compare characters instead of
        // pointers. Where the port was newly chosen the file has to change, and the check is
        // skipped.
        if (std::string_view(c.configured) == c.expected) {
            struct stat after {};
            ASSERT_EQ(::stat(SetupFilePath(paths_).c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "mysetup.ini was written again";
            EXPECT_EQ(ReadWholeFile(SetupFilePath(paths_)), written);
        }
    }
}

TEST_F(Startup, APortHandleLeftByAnEarlierRunIsOnlyCleared) {
    for (const char* left : {"1234", "0", "junk"}) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(WriteFileAtomically(SetupFilePath(paths_), std::string("[language]\nCommHandle=") + left + "\n"));
        ASSERT_TRUE(Start());
        EXPECT_EQ(link_.CommHandle, 0);
        // Only a handle that reads as a nonzero number is written back as 0. "junk" leaves
        // CommHandle at 0 in memory while its text stays in the file.
        EXPECT_EQ(Key("CommHandle"), std::string(left) == "1234" ? "0" : left);
    }
}

TEST_F(Startup, ReopensTheLastDataFileWhenItIsThere) {
    const fs::path last = folder_.path() / "last.rdt";
    ASSERT_TRUE(WriteFileAtomically(last, "data"));
    struct Case {
        std::string lastFile;
        bool opens;
        std::vector<fs::path> opened;
    };
    // A name that is empty, gone or a folder is not passed to the host. The last two rows differ
    // only in whether the host's open succeeds; the attempt is recorded both times.
    const Case cases[] = {
        {"", true, {}},
        {(folder_.path() / "gone.rdt").string(), true, {}},
        {folder_.path().string(), true, {}},
        {last.string(), true, {last}},
        {last.string(), false, {last}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastFile);
        // highunit is stored so that the start shows the view flags once. Without the key they are
        // shown a second time, and the count of 1 below would fail.
        ASSERT_TRUE(WriteFileAtomically(SetupFilePath(paths_), "[language]\nhighunit=0\nLastFile=" + c.lastFile + "\n"));
        host_.opened.clear();
        host_.overNewData.clear();
        host_.opens = c.opens;
        ASSERT_TRUE(Start());
        EXPECT_EQ(host_.opened, c.opened);
        // Every open at start is told that it goes over new data, so there is one true for each
        // opened path.
        EXPECT_EQ(host_.overNewData, std::vector<bool>(c.opened.size(), true));
        // The remembered name stays as it was, even when the file is gone or its open failed.
        EXPECT_EQ(state_.LastFile, c.lastFile);
        EXPECT_EQ(cfg_->CurFileName, "new.rdt");  // the host's open names the file when it succeeds
        // Without an open that took the file, the whole new data set is there, its own baseline.
        if (c.opened.empty() || !c.opens) EXPECT_TRUE(cfg_->work == cfg_->file);
        EXPECT_EQ(host_.shownWith.size(), 1U);
        host_.shownWith.clear();
    }
}

TEST_F(Startup, TheWindowsPlaceIsKeptUnlessItWasMinimised) {
    const fs::path file = paths_.writePath(kWindowPlacementFile);
    const WindowPlacement defaults{0, 0, 15000, 9000};
    // No placement file exists yet, so the defaults passed in come back.
    EXPECT_EQ(ReadWindowPlacement(file, defaults), defaults);

    const WindowPlacement shown{1500, 3000, 12000, 7500};
    RunShutdown(state_, paths_, link_, shown);
    EXPECT_EQ(ReadWindowPlacement(file, defaults), shown);
    EXPECT_EQ(ReadWholeFile(file),
              "[Settings]\nMainLeft=1500\nMainTop=3000\nMainWidth=12000\nMainHeight=7500\n");

    RunShutdown(state_, paths_, link_, std::nullopt);  // minimised: the last place stays
    EXPECT_EQ(ReadWindowPlacement(file, defaults), shown);
}

TEST_F(Startup, TheCloseQuestion) {
    struct Case {
        const char* name;
        bool changed;
        std::optional<MsgAnswer> answer;  // nullopt: nothing asked
        // What the save callback returns; it matters only after a Yes, since the other answers do
        // not call it.
        bool saves;
        bool closes;
        int saveCalls;
    };
    // Closing goes on after No, after a Yes whose save worked, or when nothing changed. A Yes
    // whose save returns false keeps the window open, so the unsaved data is not lost.
    const Case cases[] = {
        {"unchanged", false, std::nullopt, true, true, 0},
        {"cancel", true, MsgAnswer::Cancel, true, false, 0},
        {"no", true, MsgAnswer::No, true, true, 0},
        {"yes, saved", true, MsgAnswer::Yes, true, true, 1},
        {"yes, the save failed or was cancelled", true, MsgAnswer::Yes, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier_.clear();
        if (c.answer) notifier_.queueAnswer(*c.answer);
        int saveCalls = 0;
        const bool closes = AskCloseQuestion(c.changed, notifier_, texts_, [&] {
            ++saveCalls;
            return c.saves;
        });
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(saveCalls, c.saveCalls);
        if (c.answer) {
            // An ASSERT, because the next check indexes the first message and needs it to exist.
            ASSERT_EQ(notifier_.shown().size(), 1U);
            EXPECT_EQ(notifier_.shown()[0],
                      (ShownMessage{texts_.GetLangText(9001, "MSG"), MsgButtons::YesNoCancel, MsgIcon::Warning, ""}));
        } else {
            EXPECT_TRUE(notifier_.shown().empty());
        }
    }
}

TEST_F(Startup, TheCloseQuestionFallsBackToEnglish) {
    // A translation without the question still asks it.
    ASSERT_TRUE(WriteFileAtomically(paths_.writePath("language/German.ini"), "[OTHER]\n[MSG]\n"));
    ASSERT_TRUE(texts_.SetLanguage({4, "German.ini"}));
    notifier_.queueAnswer(MsgAnswer::Cancel);
    // The save callback is empty, which works here because Cancel answers without calling it.
    EXPECT_FALSE(AskCloseQuestion(true, notifier_, texts_, {}));
    ASSERT_EQ(notifier_.shown().size(), 1U);
    // A second LanguageTexts on which no language was set supplies the English text, apart from
    // the German choice made in texts_.
    const std::string english = LanguageTexts(paths_).GetLangText(9001, "MSG");
    // If both texts were empty, the comparison below would pass without showing anything.
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(notifier_.shown()[0].text, english);
}

}  // namespace
}  // namespace k230r::testing
