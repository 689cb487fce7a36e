// The files of the signalling entries and one-touch keys.
#include <gtest/gtest.h>

#include "kinds_fixture.h"

namespace k230r {
namespace {

// Checks how the list files of signalling entries and one-touch keys are read and written. Each
// test sets fields of the working radio settings or imports hand-made lines, then checks the
// fields or the exported cells. Nothing resets the settings between two imports of one test, and
// some checks rely on what an earlier import left.
class SignallingFiles : public KindFiles {
protected:
    // The titles stand in the order of the test rows: entry number, code, standard, tone length.
    std::string FiveToneHeader() {
        return Line({Text(60053, "OPTION"), Text(60079, "OPTION"), Text(60061, "OPTION"), Text(60080, "OPTION")});
    }
    RadioSettingsData& Settings() { return cfg_->work.RadioSettings; }
};

TEST_F(SignallingFiles, FiveToneStandardsByName) {
    EXPECT_EQ(GetFiveToneStandardFromText(*lang_, u"ZVEI2"), 1);
    // Trailing blanks do not hinder the match, but letter case does: "zvei2" below gives 0.
    EXPECT_EQ(GetFiveToneStandardFromText(*lang_, u"EIA  "), 14);
    EXPECT_EQ(GetFiveToneStandardFromText(*lang_, Text16(3102)), 15);
    EXPECT_EQ(GetFiveToneStandardFromText(*lang_, u"zvei2"), 0);
    EXPECT_EQ(GetFiveToneStandardName(*lang_, 15), Text(3102));
    EXPECT_EQ(GetFiveToneStandardName(*lang_, 16), "");
    // A file written while the language showed the user's standard in English.
    const LanguageTexts russian(ShippedTexts(), {5, "Russian.ini"});
    // The two languages must differ here, or the next two checks would both read the same text.
    EXPECT_NE(GetFiveToneStandardName(russian, 15), Text(3102));
    EXPECT_EQ(GetFiveToneStandardFromText(russian, Utf8ToUtf16(GetFiveToneStandardName(russian, 15))), 15);
    EXPECT_EQ(GetFiveToneStandardFromText(russian, Text16(3102)), 15);
}

TEST_F(SignallingFiles, FiveToneLengthsAndCodes) {
    const struct {
        const char* length;
        // Lengths are held to 30 to 100 and halves go to the even neighbour: 70.5 gives 70, 71.5
        // gives 72. Text that is no number gives 70, not the 72 the case before it left.
        Byte read;
    } cases[] = {{"25", 30}, {"150", 100}, {"70.5", 70}, {"71.5", 72}, {"word", 70}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Import(list_kind::FiveToneIds, FiveToneHeader() + Line({"1", "12345", "ZVEI2", c.length})));
        const FiveToneIdData& f = Settings().FiveTone.Info[0];
        EXPECT_EQ(f.ToneLong, c.read) << c.length;
        EXPECT_EQ(f.ToneSet, 1);
        EXPECT_EQ(f.ToneCount, 5);
    }
    // A code longer than the entry holds is not taken: the entry keeps its code.
    ASSERT_TRUE(Import(list_kind::FiveToneIds, FiveToneHeader() + Line({"1", std::string(50, '1'), "EIA", "70"})));
    // The five tones are those of the loop's last import, so this has to run after it.
    EXPECT_EQ(Settings().FiveTone.Info[0].ToneCount, 5);
    EXPECT_EQ(FixedTextUtf8(Settings().FiveTone.Info[0].Tones), "12345");
    ASSERT_TRUE(Import(list_kind::FiveToneIds, FiveToneHeader() + Line({"1", "", "EIA", "70"})));
    // Unlike a code that is too long, an empty one clears the entry.
    EXPECT_EQ(Settings().FiveTone.Info[0].Valid, 0);
}

TEST_F(SignallingFiles, TwoToneFrequenciesAreHeldToTheRadiosRange) {
    const std::string header = Line({Text(60053, "OPTION"), Text(60054, "OPTION"), Text(60055, "OPTION")});
    ASSERT_TRUE(Import(list_kind::TwoToneEncodes,
                       header + Line({"1", "250", "4000"}) + Line({"2", "x", "1000"}) + Line({"3", "1000", "x"})));
    const auto& t = Settings().TwoTone.Inf;
    EXPECT_EQ(t[0].FirstTone, 288.0);
    EXPECT_EQ(t[0].SecondTone, 3106.0);
    // Without a readable first tone the entry is not valid; entry 3 lacks only its second tone,
    // which becomes 0.0.
    EXPECT_EQ(t[1].Valid, 0);
    EXPECT_EQ(t[2].SecondTone, 0.0);
    EXPECT_EQ(Export(list_kind::TwoToneEncodes)[1][1], u"288.0");
}

TEST_F(SignallingFiles, DtmfCodesWriteTheirLengthAndCountWhatTheyKeep) {
    DtmfCodeData& d = Settings().Dtmf.EncInfo[0];
    SetFixedText(d.Code, u"12E45");
    // Shorter than the five characters stored, so the export must cut by Length and write "12E".
    d.Length = 3;
    const auto lines = Export(list_kind::DtmfCodes);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1][1], u"12E");
    // Cleared so that the 3 expected below can only come from counting the imported text.
    d.Length = 0;
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::DtmfCodes));
    EXPECT_EQ(Settings().Dtmf.EncInfo[0].Length, 3);
    // A code longer than the entry holds is not taken: the entry keeps its code.
    ASSERT_TRUE(Import(list_kind::DtmfCodes, Line({Text(20030), Text(1602)}) + Line({"1", std::string(20, '7')})));
    EXPECT_EQ(Settings().Dtmf.EncInfo[0].Length, 3);
}

TEST_F(SignallingFiles, QuickCallsAndOneTouchKeysWriteEveryEntry) {
    for (QuickCallData& q : Settings().OneKey.Q_Call) q = QuickCallData{};
    const auto quick = Export(list_kind::QuickCalls);
    // The header and four entries: emptied ones are written too.
    ASSERT_EQ(quick.size(), 5u);
    EXPECT_EQ(quick[4], (std::vector<std::u16string>{u"4", Text16(30350), Text16(30350)}));

    OneKeyEntryData& k = Settings().OneKey.OneKeys[0];
    k.Kind = 1;
    k.MenuType = 15;
    k.CallAttr = 1;
    k.CallList = 3;
    for (const Integer sameName : {0, 1}) {
        cfg_->SameNameMode = sameName;
        const auto keys = Export(list_kind::OneTouchKeys);
        // The header and 18 keys.
        ASSERT_EQ(keys.size(), 19u);
        // Same-name mode adds one column.
        EXPECT_EQ(keys[0].size(), sameName ? 9u : 8u);
        EXPECT_EQ(keys[1][2], Text16(30385));
        EXPECT_EQ(keys[1][4], u"QuickCall 3");
    }
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::OneTouchKeys));
    // Menu type 15 does not survive the round trip: it comes back as 0, and no message is shown.
    EXPECT_EQ(Settings().OneKey.OneKeys[0].MenuType, 0);
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

TEST_F(SignallingFiles, OneTouchKeysRoundTripInEitherMode) {
    // Index 4 is the contact that the keys' CallList of 5, counted from one, refers to.
    ContactData& c = cfg_->work.TalkGroupList[4];
    c.Valid = 1;
    c.Call_Type = 1;
    c.Code = 505;
    SetFixedText(c.Name, u"Group");
    for (std::size_t i = 0; i < Settings().OneKey.OneKeys.size(); ++i) {
        OneKeyEntryData& k = Settings().OneKey.OneKeys[i];
        k.Kind = static_cast<Integer>(i % 2);
        // Runs through 1 to 14 and starts again: key index 17 gets menu type 4, call kind 3 and
        // content 17.
        k.MenuType = static_cast<Integer>(i % 14 + 1);
        k.CallAttr = 2;
        k.CallList = 5;
        k.CallKind = static_cast<Integer>(i % 7);
        k.Content_ID = static_cast<Integer>(i);
    }
    // A copy, so clearing the keys below leaves the expected values alone.
    const auto kept = Settings().OneKey.OneKeys;
    for (const Integer written : {0, 1}) {
        for (const Integer read : {0, 1}) {
            cfg_->SameNameMode = written;
            Export(list_kind::OneTouchKeys);
            // Emptied after the export, so that whatever matches afterwards was read from the
            // file.
            Settings().OneKey.OneKeys = {};
            // Switched between writing and reading, so a file with the extra column is also read
            // in the mode without it, and the other way round.
            cfg_->SameNameMode = read;
            ASSERT_TRUE(ImportFromFileOfExport(list_kind::OneTouchKeys));
            for (std::size_t i = 0; i < kept.size(); ++i) {
                const OneKeyEntryData& k = Settings().OneKey.OneKeys[i];
                EXPECT_EQ(k.Kind, kept[i].Kind);
                EXPECT_EQ(k.MenuType, kept[i].MenuType);
                // A failure prints both modes as two digits: "01" means written in mode 0 and read
                // in mode 1.
                EXPECT_EQ(k.CallList, 5) << written << read;
                EXPECT_EQ(k.CallKind, kept[i].CallKind);
                EXPECT_EQ(k.Content_ID, kept[i].Content_ID);
            }
        }
    }
}

}  // namespace
}  // namespace k230r
