/*
 * Tests the choice of a user interface font from a list, by index or by typed name. Load takes
 * over the current font name, TypeText and Select change the edit text and the selection, and Ok
 * writes the selected name to the caller's string and to the setup file. The tests follow that
 * order and then read the results, together with FontChanged and the notifier's messages.
 */
#include "core/rules/font_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/platform/profile_ini.h"
#include "core/platform/setup_keys.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// FontChoice changes UiFontName in place, so the fixture has to outlive the choice built on it.
struct FontFixture {
    FontFixture() { paths = {folder.path() / "share", folder.path() / "config", folder.path() / "state"}; }
    std::string Stored() const { return GetProfileString(SetupFilePath(paths), "language", "Soft_Font", "<none>"); }

    TempFolder folder;
    AppPaths paths;
    ScriptedNotifier notifier;
    LanguageTexts texts{ShippedTexts()};
    std::string UiFontName = "dejavu sans";
};

// Neither sorted nor uniform in case: sorting by plain character codes would put "dejavu serif"
// after "Noto Serif", while the expected list has it third.
const std::vector<std::string> kFonts = {"Noto Serif", "DejaVu Sans", "Arial", "dejavu serif"};

TEST(FontChoice, TypedNamesSelectTheListedSpelling) {
    FontFixture f;
    FontChoice choice(kFonts, f.UiFontName, f.paths, f.notifier, f.texts);
    EXPECT_EQ(choice.Fonts(), (std::vector<std::string>{"Arial", "DejaVu Sans", "dejavu serif", "Noto Serif"}));
    // Set beforehand so that the check after Load shows a reset and not just the initial value.
    choice.FontChanged = true;
    choice.Load();
    EXPECT_FALSE(choice.FontChanged);
    EXPECT_EQ(choice.EditText(), "dejavu sans");
    EXPECT_EQ(choice.Selected(), 1);

    choice.TypeText("NOTO SERIF");
    EXPECT_EQ(choice.Selected(), 3);
    choice.TypeText("NOTO SER");
    EXPECT_EQ(choice.Selected(), 3) << "no match keeps the selection";
    EXPECT_EQ(choice.EditText(), "NOTO SER");
    choice.Ok();
    EXPECT_TRUE(choice.FontChanged);
    // The listed spelling is stored, not the unfinished "NOTO SER" still in the edit text.
    EXPECT_EQ(f.UiFontName, "Noto Serif");
    EXPECT_EQ(f.Stored(), "Noto Serif");
    EXPECT_EQ(ReadSetupKey(f.paths, "Soft_Font"), "Noto Serif");

    choice.Select(0);
    EXPECT_EQ(choice.EditText(), "Arial");
    EXPECT_TRUE(f.notifier.shown().empty());
}

TEST(FontChoice, NoSelectionStoresNothing) {
    FontFixture f;
    f.UiFontName = "Courier";
    FontChoice choice(kFonts, f.UiFontName, f.paths, f.notifier, f.texts);
    choice.Load();
    choice.TypeText("Helvetica");
    // Neither "Courier" nor "Helvetica" is listed, so there is no earlier selection to keep and Ok
    // has nothing to store.
    EXPECT_EQ(choice.Selected(), -1);
    choice.Ok();
    EXPECT_FALSE(choice.FontChanged);
    EXPECT_EQ(f.UiFontName, "Courier");
    EXPECT_EQ(f.Stored(), "<none>");
    EXPECT_FALSE(std::filesystem::exists(SetupFilePath(f.paths)));
}

TEST(FontChoice, AFailedSaveIsToldAndTheFontStillApplies) {
    FontFixture f;
    // A file where the configuration folder should be: nothing can be written there.
    std::filesystem::create_directories(f.paths.configDir.parent_path());
    { std::ofstream(f.paths.configDir) << "x"; }
    FontChoice choice(kFonts, f.UiFontName, f.paths, f.notifier, f.texts);
    choice.Load();
    choice.Select(0);
    choice.Ok();
    EXPECT_TRUE(choice.FontChanged);
    EXPECT_EQ(f.UiFontName, "Arial");
    ASSERT_EQ(f.notifier.shown().size(), 1u);
    EXPECT_EQ(f.notifier.shown()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(f.notifier.shown()[0].text.starts_with(f.texts.GetLangText(98002, "OTHER")));
    EXPECT_NE(f.notifier.shown()[0].text.find(SetupFilePath(f.paths).string()), std::string::npos);
}

}  // namespace
}  // namespace k230r
