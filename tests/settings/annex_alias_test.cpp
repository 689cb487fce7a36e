/*
 * Tests two small dialogs on the shipped texts. The accessory switches live in a file of one byte
 * per flag: the store loads it, the model edits the six switches, and OK saves them through the
 * store. The talker alias model works on the configuration in memory and limits its text by its
 * length in an ANSI code page. In both, edits reach the stored data with OK, and a model destroyed
 * before that leaves it alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/platform/atomic_file.h"
#include "settings/alias/talker_alias.h"
#include "settings/annex/annex_settings.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// ---- Accessory functions -------------------------------------------------------------------------

class Annex : public ::testing::Test {
protected:
    static AppPaths Folders(const TempFolder& folder) {
        AppPaths paths;
        paths.shareDir = folder.path() / "share";
        paths.configDir = folder.path() / "config";
        return paths;
    }
    // Gives \"(none)\" when the file cannot be read, so a missing file is not mistaken for an
    // empty one.
    std::string UserFile() const { return ReadWholeFile(paths_.writePath(kExtendedFlagsFile)).value_or("(none)"); }

    // The order of these members matters: the paths are made from the folder and the store from
    // the paths, and members are initialised in the order they are declared.
    TempFolder folder_;
    AppPaths paths_ = Folders(folder_);
    LanguageTexts texts_{ShippedTexts()};
    ScriptedNotifier notifier_;
    ExtendedFlagsStore store_{paths_};
};

// Covers both kinds of bytes the dialog must leave alone: flags inside the record that have no box
// (0 to 4 and 50) and the text after the record's end.
TEST_F(Annex, OkWritesTheSixSwitchesAsOneOrZeroAndKeepsTheRestOfTheFile) {
    std::string file(kExtendedFlagCount, '\0');
    for (int i = 0; i < 5; ++i) file[static_cast<std::size_t>(i)] = static_cast<char>(i + 1);
    file[kAccessoryZoneHideSelect] = 2;
    file[kAccessoryAprs] = 7;
    file[50] = 9;
    ASSERT_TRUE(WriteFileAtomically(paths_.writePath(kExtendedFlagsFile), file + "tail"));
    // The store was built before the file was written, so it has to load it now; the model shows
    // what the store holds.
    store_.LoadExtendedFlags();

    AnnexModel model(store_, notifier_, texts_);
    EXPECT_FALSE(model.AnnexChanged);
    EXPECT_EQ(std::vector<bool>({model.Checked(0), model.Checked(1), model.Checked(2), model.Checked(3),
                                 model.Checked(4), model.Checked(5)}),
              std::vector<bool>({false, false, false, true, false, true}));
    // Box 0 is the GPS flag and box 3 the APRS flag, whose 7 counts as on and becomes 0. Box 5 is
    // not touched, yet OK rewrites its byte.
    model.SetChecked(0, true);
    model.SetChecked(3, false);
    model.Ok();
    EXPECT_TRUE(model.AnnexChanged);
    std::string expected = file;
    expected[kAccessoryGps] = 1;
    expected[kAccessoryAprs] = 0;
    expected[kAccessoryZoneHideSelect] = 1;  // a stored 2 becomes 1
    EXPECT_EQ(UserFile(), expected + "tail");
    EXPECT_EQ(store_.ExtendedFlags[kAccessoryGps], 1);
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(Annex, WithoutAFileOkMakesOneAndCancelTouchesNothing) {
    store_.LoadExtendedFlags();
    {
        // Without OK the edit must reach neither the file nor the flags in the store, which are
        // both checked after this scope.
        AnnexModel cancelled(store_, notifier_, texts_);
        cancelled.SetChecked(1, true);
    }
    EXPECT_FALSE(std::filesystem::exists(paths_.writePath(kExtendedFlagsFile)));
    EXPECT_FALSE(store_.IsOn(kAccessoryBluetooth));

    AnnexModel model(store_, notifier_, texts_);
    for (int i = 0; i < kAnnexBoxes; ++i) EXPECT_FALSE(model.Checked(i));
    model.SetChecked(1, true);
    model.Ok();
    std::string expected(kExtendedFlagCount, '\0');
    expected[kAccessoryBluetooth] = 1;
    EXPECT_EQ(UserFile(), expected);
}

TEST_F(Annex, AShortFileShowsWhatItHoldsAndOkWritesAWholeRecord) {
    // The length is given because the text begins with zero bytes and would otherwise end at once.
    // Bytes 5 and 6 hold 1 and 5; any value but zero checks a box, and OK saves both as 1 in a
    // record of full length.
    ASSERT_TRUE(WriteFileAtomically(paths_.writePath(kExtendedFlagsFile), std::string("\0\0\0\0\0\x01\x05", 7)));
    store_.LoadExtendedFlags();
    AnnexModel model(store_, notifier_, texts_);
    EXPECT_TRUE(model.Checked(0));
    EXPECT_TRUE(model.Checked(1));
    EXPECT_FALSE(model.Checked(2));
    model.Ok();
    std::string expected(kExtendedFlagCount, '\0');
    expected[kAccessoryGps] = 1;
    expected[kAccessoryBluetooth] = 1;
    EXPECT_EQ(UserFile(), expected);
}

TEST_F(Annex, AFailedSaveIsToldAndTheSwitchesHoldForTheRun) {
    // The configuration folder's place is taken by a file: nothing can be written there.
    ASSERT_TRUE(WriteFileAtomically(paths_.configDir, "not a folder"));
    AnnexModel model(store_, notifier_, texts_);
    model.SetChecked(3, true);
    model.Ok();
    ASSERT_EQ(notifier_.shown().size(), 1u);
    // A search from position 0 that returns 0 means the message starts with the known text; the
    // size check below then shows that something follows it.
    EXPECT_EQ(notifier_.shown()[0].text.rfind(texts_.GetLangText(98002, "OTHER"), 0), 0u);
    EXPECT_GT(notifier_.shown()[0].text.size(), texts_.GetLangText(98002, "OTHER").size()) << "with the reason";
    // The switch is on in the store although nothing was written, so a failed save does not take
    // the choice back.
    EXPECT_TRUE(store_.IsOn(kAccessoryAprs));
    EXPECT_TRUE(model.AnnexChanged) << "the tree follows the switches";
}

// ---- Talker alias ----------------------------------------------------------------------------------

class TalkerAlias : public ::testing::Test {
protected:
    std::unique_ptr<TalkerAliasModel> Open() {
        return std::make_unique<TalkerAliasModel>(cfg_.work, texts_, ansi_);
    }
    TalkerAliasSettingsData& T() { return cfg_.work.TalkerAliasSettings; }

    LanguageTexts texts_{ShippedTexts()};
    Configuration cfg_;
    // In code page 936 a Chinese character takes two bytes and an ASCII letter one, which the
    // length checks below count on.
    CodePageConverter ansi_{936};
};

TEST_F(TalkerAlias, OutOfRangeValuesStoreTheFirstItemAndHiddenFieldsSurvive) {
    T().SctTxTalkAliasEn = 1;
    T().SctTxTalkAliasKind = 1;
    T().SctRxTalkAliasDis = 2;
    T().SctTalkAliasForm = 7;
    SetFixedText(T().ExTxTalkAliasName, u"Station 7");
    T().Reserve.fill(0x33);
    // The copy is taken with the format still at 7: cancelling must keep even a value that no list
    // offers.
    const TalkerAliasSettingsData before = T();
    {
        auto cancelled = Open();
        cancelled->Choose(alias::kSend, 0);
        cancelled->SetText(u"other");
    }
    EXPECT_TRUE(T() == before);

    auto model = Open();
    EXPECT_EQ(model->form().Text(alias::kFormat), texts_.GetLangText(30755, "OTHER"));
    EXPECT_FALSE(model->form().Combo(alias::kKind).visible);
    EXPECT_TRUE(model->form().Combo(alias::kPriority).visible);
    EXPECT_EQ(model->Text(), u"Station 7");
    model->Ok();
    TalkerAliasSettingsData expected = before;
    // The format is the one field OK may change; the hidden kind, the name and the reserve bytes
    // have to come through as they were.
    expected.SctTalkAliasForm = 0;
    EXPECT_TRUE(T() == expected);
}

// The limit is 27 bytes: 13 wide characters take 26, and a 14th would need 28. Half a character is
// never kept, so one byte stays free.
TEST_F(TalkerAlias, ATextTooLongForTheRadioIsCutOnACharacterBoundary) {
    // 14 two-byte characters take 28 bytes in the ANSI code page: 13 of them fit.
    const std::u16string wide(14, u'\u4E2D');
    T().ExTxTalkAliasName.assign(wide);
    auto model = Open();
    EXPECT_EQ(model->Text(), std::u16string(13, u'\u4E2D'));
    // The ten wide characters and eight letters take 20 + 8 = 28 bytes without the blanks, so the
    // last letter goes. Blanks are trimmed just when the text is too long, as the short text below
    // shows.
    model->SetText(u"  " + std::u16string(10, u'\u4E2D') + u"abcdefgh  ");  // 28 bytes once trimmed
    EXPECT_EQ(model->Text(), std::u16string(10, u'\u4E2D') + u"abcdefg");
    model->SetText(u" short ");  // fits: blanks and all
    EXPECT_EQ(model->Text(), u" short ");
    // Exactly 27 bytes, the longest text that passes uncut, followed through OK into the stored
    // name.
    model->SetText(std::u16string(10, u'\u4E2D') + u"abcdefg");
    model->Ok();
    EXPECT_EQ(TrimFixedString(T().ExTxTalkAliasName), std::u16string(10, u'\u4E2D') + u"abcdefg");
    for (long id = 30750; id <= 30757; ++id) EXPECT_FALSE(texts_.GetLangText(id, "OTHER").empty()) << id;
    for (long id = 30720; id <= 30723; ++id) EXPECT_FALSE(texts_.GetLangText(id, "OTHER").empty()) << id;
}

}  // namespace
}  // namespace k230r
