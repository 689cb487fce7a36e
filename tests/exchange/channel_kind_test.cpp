// The channel list file: what each column reads, what the radio could not hold, and channels
// written and read back.
#include <gtest/gtest.h>

#include <clocale>
#include <random>

#include "core/model/freq_codec.h"
#include "core/text/numbers.h"
#include "exchange_fixture.h"
#include "files/body_writer.h"
#include "image/channel_codec.h"
#include "lists/name_lookup.h"

namespace k230r {
namespace {

// Tests of the channel list's columns and of whole files of channels. The column tests hand single
// texts to the channel codec and look at the staged channel, without committing. The file tests go
// on through import and commit, and compare the working configuration or the report. The round
// trips fill the channels with seeded random values, keep a copy of what should come back, then
// export, clear, import and compare. The lists the channels refer to must be filled before the
// channels, and the copy taken before the export clears them.
class ChannelFile : public ExchangeSuite {
protected:
    // A command with channel 1 staged from the template, ready for values.
    std::unique_ptr<ListImport> Staged() {
        auto im = std::make_unique<ListImport>(ImportContext());
        im->ResetListImport();
        im->ClearImportStaging(list_kind::Channels);
        return im;
    }
};

TEST_F(ChannelFile, ColumnsReadTheirValues) {
    struct Case {
        int column;
        std::u16string text;
        bool ok;
        std::function<void(const ChannelData&)> check;
    };
    // Builds a check of the receive tone fields. A `user` of -1 leaves Define_CTCSS unchecked; the
    // row "88" passes 880, which is 88.0 in tenths.
    const auto tone = [](Integer mode, Integer pos, Integer code, Integer user) {
        return [=](const ChannelData& c) {
            EXPECT_EQ(c.Dec_Type, mode);
            EXPECT_EQ(c.Dec_CTCSS, pos);
            EXPECT_EQ(c.Dec_DCS, code);
            if (user >= 0) EXPECT_EQ(c.Define_CTCSS, user);
        };
    };
    // The position is looked up, so the row for 88.5 holds wherever the tone stands in the list.
    const auto pos885 = static_cast<Integer>(
        std::find(CtcssList().begin(), CtcssList().end(), "88.5") - CtcssList().begin());
    const Case cases[] = {
        {7, u"88", true, tone(1, 51, 0, 880)},
        {7, u"88.5", true, tone(1, pos885, 0, -1)},
        {7, u"D023I", true, tone(2, 0, 531, -1)},
        {7, u"D023N", true, tone(2, 0, 19, -1)},
        {7, u"D12", true, tone(2, 0, 10, -1)},
        {7, u"Define", true, tone(2, 0, 0, -1)},
        {7, u"", true, tone(0, 0, 0, -1)},
        {7, u"Off", true, tone(0, 0, 0, -1)},
        {42, u"1270", true, [](const ChannelData& c) { EXPECT_EQ(c.Offset_Fre_Ex, 127); }},
        {42, u"12500", false, nullptr},
        {42, u"12510", true, [](const ChannelData& c) { EXPECT_EQ(c.Offset_Fre_Ex, 0); }},
        {42, u"-1250", true, [](const ChannelData& c) { EXPECT_EQ(c.Offset_Fre_Ex, -125); }},
        {46, u"2", true, [](const ChannelData& c) { EXPECT_EQ(c.simplex, 1); EXPECT_EQ(c.TDMA, 1); }},
        {46, u"0", true, [](const ChannelData& c) { EXPECT_EQ(c.simplex, 1); EXPECT_EQ(c.TDMA, 0); }},
        {46, u"7", true, [](const ChannelData& c) { EXPECT_EQ(c.DmrMode, 7); }},
        {41, u"8", true, [](const ChannelData& c) { EXPECT_EQ(c.DigiAprsUpNum, 7); }},
        {41, u"9", true, [](const ChannelData& c) { EXPECT_EQ(c.DigiAprsUpNum, 0); }},
        {31, u"word", true, [](const ChannelData& c) { EXPECT_EQ(c.Define_CTCSS, 2511); }},
        {14, u"3", true, [](const ChannelData& c) { EXPECT_EQ(c.DTMFCode, 2); }},
        {1, u"Twenty characters!!", true, [](const ChannelData& c) {
             // The text has 19 characters, and the first 16 are kept: a long name is cut, not
             // refused.
             EXPECT_EQ(FixedTextUtf8(c.Name), "Twenty character");
             EXPECT_EQ(c.Valid, 1);
         }},
        {45, u"300", false, nullptr},
        {45, u"", false, nullptr},
        {33, u"", false, nullptr},
        {18, u"40000", false, nullptr},
        {52, u"word", true, [](const ChannelData& c) { EXPECT_EQ(c.SctTxTalkAliasEn, 0); }},
    };
    for (const Case& c : cases) {
        // Each row gets a command of its own, so a value left by one row cannot make the next one
        // pass.
        const auto im = Staged();
        const bool ok = ChannelListCodec().ParseField(*im, 1, c.column, c.text);
        EXPECT_EQ(ok, c.ok) << c.column << " " << Utf16ToUtf8(c.text);
        // A refused text is judged by the return value alone. Number 1 in the call above is the
        // channel at index 0 here.
        if (ok && c.check) c.check(im->Staging().ChannelList[0]);
    }
}

TEST_F(ChannelFile, TheTransmitFrequencyBecomesDirectionAndOffset) {
    const auto im = Staged();
    // A reference into the staging area, so each expectation below sees what the latest ParseField
    // stored.
    ChannelData& c = im->Staging().ChannelList[0];
    // The receive frequency goes in first, because the transmit column is stored as its distance
    // from it: 438.5 - 430.0 gives direction 1 and offset 8.5, 425.0 gives direction 2 and offset
    // 5.0, and an equal frequency clears both.
    ASSERT_TRUE(ChannelListCodec().ParseField(*im, 1, 2, u"430.0"));
    ASSERT_TRUE(ChannelListCodec().ParseField(*im, 1, 3, u"438.5"));
    EXPECT_EQ(c.Dup, 1);
    EXPECT_DOUBLE_EQ(c.Offset_Fre, 8.5);
    ASSERT_TRUE(ChannelListCodec().ParseField(*im, 1, 3, u"425.0"));
    EXPECT_EQ(c.Dup, 2);
    EXPECT_DOUBLE_EQ(c.Offset_Fre, 5.0);
    ASSERT_TRUE(ChannelListCodec().ParseField(*im, 1, 3, u"430"));
    EXPECT_EQ(c.Dup, 0);
    EXPECT_EQ(c.Offset_Fre, 0.0);
}

// A channel file read alone into a new configuration: the talk groups and the radio ID its
// channels name are not there. The channels take the first talk group and no radio ID, as the
// rules say, and the report names each name that was not found with its channel; so do the alarm
// channels of the new configuration, which the file replaced.
TEST_F(ChannelFile, ReadAloneIntoANewConfigurationItNamesEveryReferenceNotFound) {
    DataSet& w = cfg_->work;
    const auto talkGroup = [&](std::size_t i, const char* name, Long id) {
        ContactData& t = w.TalkGroupList[i];
        t.Valid = 1;
        t.Call_Type = 1;
        t.Code = id;
        SetFixedText(t.Name, name);
    };
    talkGroup(1, "Local", 9);
    talkGroup(2, "Worldwide", 91);
    w.RadioIDList[0].Valid = 1;
    w.RadioIDList[0].Code = 2620001;
    SetFixedText(w.RadioIDList[0].Name, "My Radio");
    // With every other channel unused, the export holds just the three set up below.
    for (ChannelData& c : w.ChannelList) c.Valid = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        ChannelData& c = w.ChannelList[i];
        c = NewChannelFromDefault(*cfg_, store_->ChannelTemplate, static_cast<int>(i + 1), *ansi_);
        c.Valid = 1;
        c.Type = 1;
        SetFixedText(c.Name, std::array{"Home", "Far", "Plain"}[i]);
        // The third channel names entry 0, "Contact 1", which the new configuration has too. That
        // is why the report below has no talk group line for No.3.
        c.Call_ID_Index = i == 2 ? 0 : static_cast<Long>(i + 1);  // Local, Worldwide, Contact 1
        c.Own_ID = 0;
        // 255 here, and 0 in the two fields below, mean no scan list, receive group or roaming
        // zone, so these columns add no lines to the report.
        c.ScanList = 255;
        c.GroupID = 0;
        c.CurRoamZone = 0;
    }
    const auto path = Path("channels alone.csv");
    ASSERT_TRUE(ExportToFile(ExportContext(DefaultListKindCodecs()), list_kind::Channels, path));

    // Comes after the export: the file keeps the names "Local", "Worldwide" and "My Radio", while
    // the configuration loses the entries that bear them.
    InitNewData(*cfg_, *store_);
    // Both alarm channel names are taken before the import, which replaces the channels they are
    // read from.
    const std::string analog = FixedTextUtf8(w.ChannelList[static_cast<std::size_t>(w.RadioSettings.Alarm.AnaChan)].Name);
    const std::string digital = FixedTextUtf8(w.ChannelList[static_cast<std::size_t>(w.RadioSettings.Alarm.DigiChan)].Name);
    ListImport im(ImportContext(DefaultListKindCodecs()));
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromFile(list_kind::Channels, path));
    ASSERT_TRUE(im.CommitListImport());
    const auto text = [](long id) { return lang_->GetLangText(id, "OTHER"); };
    const std::string notFound = text(99019) + "," + text(29110) + " - ";
    // Seven lines in a fixed order: channel by channel, the talk group before the radio ID, then
    // the analog and the digital alarm channel.
    EXPECT_EQ(im.Conflicts.ImportConflictLines,
              (std::vector<std::string>{notFound + text(20025) + ":Local(No.1)", notFound + text(20026) + ":My Radio(No.1)",
                                        notFound + text(20025) + ":Worldwide(No.2)",
                                        notFound + text(20026) + ":My Radio(No.2)", notFound + text(20026) + ":My Radio(No.3)",
                                        text(99019) + "," + text(30200) + ":" + analog,
                                        text(99019) + "," + text(30201) + ":" + digital}));
    EXPECT_EQ(im.CompletionText(), "Import Complete!");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w.ChannelList[i].Call_ID_Index, 0) << i;  // the first talk group, "Contact 1"
        EXPECT_EQ(w.ChannelList[i].Own_ID, 0) << i;         // no radio ID is used
    }
}

TEST_F(ChannelFile, ValuesTheRadioCannotHoldAreReadErrors) {
    // A copy to compare with, since the import works on cfg_->work itself.
    const DataSetPtr before = NewDataSet(cfg_->work);
    for (const char* value : {"1000.00000", "-5"}) {
        notifier.clear();
        const std::string file =
            std::string("\"No.\",\"Channel Name\",\"Rx Frequency\"\r\n\"1\",\"A\",\"") + value + "\"\r\n";
        // The import call returns true even when a value is refused; the refusal shows in the
        // single notice and in the unchanged channel list.
        ASSERT_TRUE(ImportTexts({{list_kind::Channels, file}}));
        EXPECT_EQ(notifier.texts().size(), 1u) << value;
        EXPECT_TRUE(cfg_->work.ChannelList == before->ChannelList) << value;
    }
    // A 1250 correction fits the file's field but not the radio's.
    notifier.clear();
    ASSERT_TRUE(ImportTexts({{list_kind::Channels, "\"No.\",\"Channel Name\",\"Correction Frequency (Hz)\"\r\n"
                                                   "\"1\",\"A\",\"12500\"\r\n"}}));
    EXPECT_EQ(notifier.texts().size(), 1u);
}

// ---- Round trip ------------------------------------------------------------------------------------

class ChannelRoundTrip : public ChannelFile {
protected:
    // The lists channels refer to; a scan list keeps its member by name across the import.
    void SetUpLists() {
        DataSet& w = cfg_->work;
        // Twenty entries in each list cover the picks 0 to 19 in FillRandomChannels, and the picks
        // 0 to 20 where 0 stands for none.
        for (std::size_t i = 0; i < 20; ++i) {
            ContactData& t = w.TalkGroupList[i];
            t.Valid = 1;
            t.Call_Type = static_cast<Integer>(i % 3);
            t.Code = static_cast<Long>(100 + i);
            SetFixedText(t.Name, "TG" + std::to_string(i));
            SetFixedText(w.RadioIDList[i].Name, "RID" + std::to_string(i));
            w.RadioIDList[i].Valid = 1;
            SetFixedText(w.ScanLists[i].Name, "SL" + std::to_string(i));
            w.ScanLists[i].Valid = 1;
            w.ScanLists[i].CHs = 1;  // a scan list left without members would become unused
            // -1 marks an empty member slot; the 0 put in the first slot is channel 1, which
            // ExportClearImport keeps for this reason.
            w.ScanLists[i].CH_Index.fill(-1);
            w.ScanLists[i].CH_Index[0] = 0;
            SetFixedText(w.RxGroupLists[i].G_Name, "RG" + std::to_string(i));
            w.RxGroupLists[i].Valid = 1;
            SetFixedText(w.RoamingZoneList[i].Name, "RZ" + std::to_string(i));
            w.RoamingZoneList[i].Valid = 1;
        }
        // A length above zero puts a DTMF code in use, as Valid does for the 2-tone and 5-tone
        // entries, so the IDs picked for the channels point at entries in use.
        for (auto& code : w.RadioSettings.Dtmf.EncInfo) code.Length = 3;
        for (auto& e : w.RadioSettings.TwoTone.Inf) e.Valid = 1;
        for (auto& e : w.RadioSettings.FiveTone.Info) e.Valid = 1;
    }

    // Valid channels of every kind, each field within what the file carries back.
    void FillRandomChannels(std::uint32_t seed) {
        SetUpLists();
        std::mt19937 rng(seed);
        // Both ends are included. The remainder is taken by hand because the results of the
        // standard distributions differ between libraries, while mt19937 gives the same numbers
        // everywhere. For pick(-125, 125) the span is 251, and a remainder of 0 gives -125.
        const auto pick = [&](int low, int high) { return static_cast<int>(low + rng() % static_cast<unsigned>(high - low + 1)); };
        DataSet& w = cfg_->work;
        for (int i = 0; i < kChannels; ++i) {
            ChannelData c = NewChannelFromDefault(*cfg_, store_->ChannelTemplate, i + 1, *ansi_);
            c.Radio_Call_ID = -1;
            c.Spare_Int2 = -1;
            c.Valid = i % 7 == 3 && i < kMemoryChannels ? 0 : 1;  // a VFO without a line is kept
            // Every fifth name carries a blank and a quotation mark, so the quoting of the file is
            // tried as well.
            SetFixedText(c.Name, "N" + std::to_string(i) + (i % 5 == 0 ? " x\"y" : ""));
            // Whole steps of 0.00001, so that five decimals write the value in full: 43012345
            // becomes 430.12345.
            c.RX_Fre = pick(40000000, 48000000) / 100000.0;
            c.Dup = static_cast<Integer>(pick(0, 2));
            // The offset is zero exactly when there is no direction. A direction with a zero
            // offset would make both frequencies equal and be read back as direction 0.
            c.Offset_Fre = c.Dup == 0 ? 0.0 : pick(1, 1000000) / 100000.0;
            c.Type = static_cast<Integer>(pick(0, 3));
            c.Power = static_cast<Integer>(pick(0, 3));
            c.WN = static_cast<Integer>(pick(0, 1));
            for (Integer* f : {&c.Invert, &c.OVIE, &c.OacsuSet, &c.TalkAround, &c.TRUNK, &c.BS_Mode, &c.Alone,
                               &c.EMG_Kind, &c.Slot}) {
                *f = static_cast<Integer>(pick(0, 1));
            }
            // Draws again while the user tone equals one of the list: 885 would be written as 88.5
            // and read back as a list position, leaving Define_CTCSS unset.
            do {
                c.Define_CTCSS = static_cast<Integer>(pick(600, 2600));
            } while (std::find(CtcssList().begin(), CtcssList().end(), FormatFixed(c.Define_CTCSS / 10.0, 1)) !=
                     CtcssList().end());
            // std::tie holds references, so assigning to mode, pos and code writes into the
            // channel itself, first the receive and then the transmit tone.
            for (auto [mode, pos, code] : {std::tie(c.Dec_Type, c.Dec_CTCSS, c.Dec_DCS),
                                           std::tie(c.Enc_Type, c.Enc_CTCSS, c.Enc_DCS)}) {
                mode = static_cast<Integer>(pick(0, 2));
                // One text carries either a tone or a code, so the field the mode does not use
                // must be 0 to come back equal. Position 51 is the user tone; codes from 512 up
                // are those written with an I.
                pos = mode == 1 ? static_cast<Integer>(pick(0, 51)) : Integer{0};
                code = mode == 2 ? static_cast<Integer>(pick(0, 1023)) : Integer{0};
            }
            c.Call_ID_Index = pick(0, 19);
            c.Own_ID = static_cast<Integer>(pick(0, 19));
            c.Ptt_ID = static_cast<Integer>(pick(0, 3));
            // The upper limit depends on the channel type drawn above: types 0 and 2 go up to 2,
            // types 1 and 3 up to 3.
            c.RepLock = static_cast<Integer>(c.Type % 2 == 0 ? pick(0, 2) : pick(0, 3));
            c.SQLCON = static_cast<Integer>(pick(0, 4));
            c.ScanList = static_cast<Integer>(pick(0, 3) == 0 ? 255 : pick(0, 19));
            c.GroupID = static_cast<Integer>(pick(0, 20));
            c.RPGA = static_cast<Integer>(pick(0, 3));
            c.RPGRCODE_2T = static_cast<Integer>(pick(0, 23));
            c.RPGRCODE_5T = static_cast<Integer>(pick(0, 99));
            c.DTMFCode = static_cast<Integer>(pick(0, 15));
            c.CC = static_cast<Integer>(pick(0, 15));
            c.EMG_Key = static_cast<Integer>(pick(0, 255));
            c.R2ToneDecGroup = static_cast<Integer>(pick(0, 16));
            for (Byte* f : {&c.link_measure, &c.Response, &c.roam_forbid, &c.RXONLY, &c.AutoScan, &c.AnaAprsMute,
                            &c.SctTxTalkAliasEn, &c.ex_emg_kind}) {
                *f = static_cast<Byte>(pick(0, 1));
            }
            c.AprsUpKind = static_cast<Byte>(pick(0, 2));
            c.AprsUpDate = static_cast<Byte>(pick(0, 2));
            c.DigiAprsUpDate = static_cast<Byte>(pick(0, 1));
            c.DigiAprsUpNum = static_cast<Byte>(pick(0, 7));
            // The field counts tens, so the ends stand for -1250 and 1250 in the file.
            c.Offset_Fre_Ex = static_cast<Integer>(pick(-125, 125));
            c.CurRoamZone = static_cast<Byte>(pick(0, 20));
            SetChannelDmrMode(c, pick(0, 3));
            c.R5toneBot = static_cast<Byte>(pick(0, 255));
            c.R5toneEot = static_cast<Byte>(pick(0, 255));
            c.AnaAprsTxPath = static_cast<Byte>(pick(0, 255));
            c.Arc4_Key = static_cast<Byte>(pick(0, 255));
            w.ChannelList[static_cast<std::size_t>(i)] = c;
        }
        // What the file cannot tell: an unused channel is the template.
        expected_ = NewDataSet(w);
        for (int i = 0; i < kChannels; ++i) {
            ChannelData& c = expected_->ChannelList[static_cast<std::size_t>(i)];
            if (c.Valid > 0) continue;
            c = NewChannelFromDefault(*cfg_, store_->ChannelTemplate, i + 1, *ansi_);
            // The same two values FillRandomChannels gives the channels in use; expected and
            // imported channels are compared field by field, these included.
            c.Radio_Call_ID = -1;
            c.Spare_Int2 = -1;
        }
    }

    // The ASSERT lines leave this helper only, not the test that called it, so the caller's next
    // steps still run after a failure here.
    void ExportClearImport(Integer exportMode, Integer importMode) {
        cfg_->SameNameMode = exportMode;
        const auto path = Path("round.csv");
        ASSERT_TRUE(ExportToFile(ExportContext(), list_kind::Channels, path));
        // Channel 1, the scan lists' member, keeps its name and frequencies, so that they keep it:
        // a scan list left without members is left out, and the channels' references to it too.
        const ChannelData member = cfg_->work.ChannelList[0];
        // Nothing of the old channels remains but the few fields put back below, so the values
        // compared later must come from the file.
        for (ChannelData& c : cfg_->work.ChannelList) c = ChannelData{};
        ChannelData& kept = cfg_->work.ChannelList[0];
        kept.Valid = 1;
        kept.Name = member.Name;
        kept.RX_Fre = member.RX_Fre;
        kept.Dup = member.Dup;
        kept.Offset_Fre = member.Offset_Fre;
        // Changed only once the file is written, so that export and import can run in different
        // modes.
        cfg_->SameNameMode = importMode;
        ListImport im(ImportContext());
        im.ResetListImport();
        ASSERT_TRUE(im.ImportFromFile(list_kind::Channels, path));
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    }

    void ExpectEqualChannels() {
        for (int i = 0; i < kChannels; ++i) {
            const ChannelData& got = cfg_->work.ChannelList[static_cast<std::size_t>(i)];
            const ChannelData& want = expected_->ChannelList[static_cast<std::size_t>(i)];
            if (got == want) continue;
            std::string diff;
            // Pairs the fields of both channels by name to list those that differ. The type test
            // comes first, at compile time, because fields of different types need not be
            // comparable.
            want.visit([&](const char* name, const auto& field) {
                got.visit([&](const char* other, const auto& value) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::decay_t<decltype(value)>>) {
                        if (std::string_view(name) == other && !(field == value)) diff += std::string(name) + " ";
                    }
                });
            });
            ADD_FAILURE() << "channel " << i + 1 << " differs in " << diff;
            // Stops at the first channel that differs, so one systematic fault does not fill the
            // log with every channel.
            return;
        }
    }

    // Set by FillRandomChannels and read by ExpectEqualChannels, so the fill must come first.
    DataSetPtr expected_;
};

TEST_F(ChannelRoundTrip, RandomChannelsComeBackEqual) {
    for (std::uint32_t seed : {1u, 2u}) {
        FillRandomChannels(seed);
        ExportClearImport(0, 0);
        ExpectEqualChannels();
    }
}

TEST_F(ChannelRoundTrip, UnderAGermanLocale) {
    // Asks for the current locale without changing it. The name is copied because a later
    // setlocale call may overwrite the text behind the pointer.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma, so a number formatted or parsed by the locale would turn
    // 430.5 into 430,5 and break the columns. A failed call changes nothing, so skipping needs no
    // restoring.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
    FillRandomChannels(3);
    ExportClearImport(0, 0);
    // The locale belongs to the whole process and would otherwise stay German for the tests that
    // follow.
    std::setlocale(LC_ALL, old.c_str());
    ExpectEqualChannels();
}

TEST_F(ChannelRoundTrip, FilesOfEitherSameNameModeReadFullyInTheOther) {
    FillRandomChannels(4);
    ExportClearImport(1, 0);
    ExpectEqualChannels();
    // Filled anew with another seed, so the second direction does not start from the channels the
    // first one brought back.
    FillRandomChannels(5);
    ExportClearImport(0, 1);
    ExpectEqualChannels();
}

TEST_F(ChannelRoundTrip, TheDataFileTakesWhatAnImportCommitted) {
    FillRandomChannels(6);
    ExportClearImport(0, 0);
    const BodyWriteResult written = Set_FileData_Ver(cfg_->work, BodyWriteContext{*ansi_, "Soft_German"});
    EXPECT_TRUE(written.ok());
    // Beyond the writer's own result, each channel in use is checked against the limits of the
    // radio's image; the first that does not fit ends the test with its name.
    for (const ChannelData& c : cfg_->work.ChannelList) {
        if (c.Valid > 0) ASSERT_TRUE(ChannelFitsImage(c)) << FixedTextUtf8(c.Name);
    }
}

}  // namespace
}  // namespace k230r
