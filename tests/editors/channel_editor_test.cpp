/*
 * Drives the channel editor model as a dialog would, typing into boxes, choosing combo positions
 * and ticking check boxes, and compares what the model shows with what its record holds. A test
 * usually prepares a row of the channel table, opens an editor on it, edits and saves. The record
 * is a working copy: edits and corrections made on loading reach the table, or the template in
 * template mode, through save. The tables, template store, notifier, redraw log and picker belong
 * to the suite, so a loop has to reset what an earlier pass left in them.
 */
#include "editors/channel_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "channel_fixture.h"
#include "core/text/radio_text.h"

namespace k230r {
namespace {

using namespace channel;

class ChannelEditor : public ChannelSuite {};

TEST_F(ChannelEditor, FrequencyBoxesSnapWarnAndSetTheOffset) {
    struct Case {
        const char16_t* rx;
        const char16_t* tx;
        const char16_t* rxShown;
        const char16_t* txShown;
        int dup;
        double offset;
        int warnings;
    };
    // Frequencies snap to the nearest 0.00005: 438.50003 goes up to 438.50005, 438.50002 down to
    // 438.50000. Dup is 0 for equal frequencies, 1 when transmit lies above receive and 2 when it
    // lies below; the offset itself has no sign. So 438.5 with 433.5 gives Dup 2 and 5.0.
    const Case cases[] = {
        {u"438.50003", u"438.50005", u"438.50005", u"438.50005", 0, 0.0, 0},
        {u"438.50002", u"438.50000", u"438.50000", u"438.50000", 0, 0.0, 0},
        {u"500", u"438.5", u"438.50000", u"438.50000", 0, 0.0, 1},  // the previous receive frequency returns
        {u"438.5", u"433.5", u"438.50000", u"433.50000", 2, 5.0, 0},
        {u"433.5", u"438.5", u"433.50000", u"438.50000", 1, 5.0, 0},
        {u"438.5", u"500", u"438.50000", u"480.00000", 1, 41.5, 1},  // the nearest transmit edge
        {u"438.5", u"x", u"438.50000", u"400.00000", 2, 38.5, 0},    // the first transmit edge
    };
    UsedChannel(3, u"Base");
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.rx) + " / " + Utf16ToUtf8(c.tx));
        // Messages pile up in the suite's notifier, and the count below is for one case.
        notifier_.clear();
        auto editor = OpenChannel(3);
        // Talk-around is ticked before the frequencies are typed, so the checks below can see
        // whether an offset clears it.
        editor->setCheck(kTalkAround, true);
        editor->setText(kRxFre, c.rx);
        editor->setText(kTxFre, c.tx);
        // Only the transmit box is committed by name, yet the receive box must show its corrected
        // text as well.
        editor->commit(kTxFre);
        EXPECT_EQ(editor->box(kRxFre).text, c.rxShown);
        EXPECT_EQ(editor->box(kTxFre).text, c.txShown);
        EXPECT_EQ(editor->record().Dup, c.dup);
        EXPECT_NEAR(editor->record().Offset_Fre, c.offset, 1e-9);
        // An offset clears talk-around.
        EXPECT_EQ(editor->check(kTalkAround).checked, c.dup == 0);
        EXPECT_EQ(editor->record().TalkAround, c.dup == 0 ? 1 : 0);
        // This has to stop the test on a mismatch, because the next line reads the first message.
        ASSERT_EQ(notifier_.shown().size(), static_cast<std::size_t>(c.warnings));
        if (c.warnings > 0) EXPECT_EQ(notifier_.shown()[0].text, Text(2001));
    }
}

TEST_F(ChannelEditor, CorrectionAndCustomToneBoxes) {
    struct Case {
        int box;
        const char16_t* typed;
        const char16_t* shown;
        int stored;
    };
    // The correction is stored in tens and loses its last digit toward zero: 37 shows 30 and
    // stores 3, -1255 shows -1250 and stores -125. The custom tone is stored in tenths and held to
    // 50.0 through 260.0, so 10 becomes 500 and 300 becomes 2600. Text that is no number gives 0
    // for the correction, and an empty tone gives 251.1.
    const Case cases[] = {
        {kCorrection, u"37", u"30", 3},          {kCorrection, u"-1255", u"-1250", -125},
        {kCorrection, u"x", u"0", 0},            {kCorrection, u"1250", u"1250", 125},
        {kCustomTone, u"", u"251.1", 2511},      {kCustomTone, u"10", u"50.0", 500},
        {kCustomTone, u"300", u"260.0", 2600},   {kCustomTone, u"88.5", u"88.5", 885},
        {kCustomTone, u"260", u"260.0", 2600},
    };
    UsedChannel(1, u"Base");
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        auto editor = OpenChannel(1);
        editor->setText(c.box, c.typed);
        editor->commit(c.box);
        EXPECT_EQ(editor->box(c.box).text, c.shown);
        EXPECT_EQ(c.box == kCorrection ? editor->record().Offset_Fre_Ex : editor->record().Define_CTCSS, c.stored);
    }
    // The check function alone gives the same fallback for letters as the box gives for an empty
    // text.
    EXPECT_EQ(Check_DefindCTCSS(u"abc"), u"251.1");
}

TEST_F(ChannelEditor, BoxKeyFilters) {
    struct Case {
        KeyFilterKind kind;
        char32_t key;
        KeyAction action;
    };
    // Code 13 is Enter and moves the focus on instead of typing. Code 22 is Ctrl+V: the number
    // filter swallows it, while the name filter, which blocks the bar, lets it through.
    const Case cases[] = {
        {KeyFilterKind::DigitsAndPoint, U'.', KeyAction::Pass},   {KeyFilterKind::DigitsAndPoint, U'-', KeyAction::Swallow},
        {KeyFilterKind::DigitsAndMinus, U'-', KeyAction::Pass},   {KeyFilterKind::DigitsAndMinus, U'.', KeyAction::Swallow},
        {KeyFilterKind::DigitsAndMinus, U'7', KeyAction::Pass},   {KeyFilterKind::DigitsAndMinus, 22, KeyAction::Swallow},
        {KeyFilterKind::DigitsAndMinus, 13, KeyAction::FocusNext}, {KeyFilterKind::NoBar, U'|', KeyAction::Swallow},
        {KeyFilterKind::NoBar, U'a', KeyAction::Pass},            {KeyFilterKind::NoBar, 0x4E2D, KeyAction::Pass},
        {KeyFilterKind::NoBar, 22, KeyAction::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(FilterKey(c.kind, c.key).action, c.action);
    }
}

TEST_F(ChannelEditor, ToneAndBandwidthLists) {
    const auto& dcs = DcsItems();
    ASSERT_EQ(dcs.size(), 1024u);
    EXPECT_EQ(dcs[0], u"D000N");
    EXPECT_EQ(dcs[511], u"D777N");
    EXPECT_EQ(dcs[512], u"D000I");
    EXPECT_EQ(dcs[1023], u"D777I");
    const auto ctcss = CtcssItems(*texts_);
    ASSERT_EQ(ctcss.size(), 52u);
    EXPECT_EQ(ctcss[0], u"62.5");
    // The last position is a translated text and not a frequency, which leaves 51 tones at
    // positions 0 to 50.
    EXPECT_EQ(ctcss[51], Utf8ToUtf16(Text(20002)));
    // The last argument decides whether one bandwidth or two are offered.
    EXPECT_EQ(FixedComboItems(kBandwidth, *texts_, 1).size(), 1u);
    EXPECT_EQ(FixedComboItems(kBandwidth, *texts_, 0).size(), 2u);
}

TEST_F(ChannelEditor, AnUnusedRowOpensAsTheTemplate) {
    UsedChannel(1, u"Channel 12");
    // The template carries a name that channel 1 already uses. Opening the unused row must
    // therefore come up with another one, or the save below would be refused as a duplicate.
    SetFixedText(store_.ChannelTemplate.Name, std::u16string_view(u"Channel 12"));
    auto editor = OpenChannel(12);
    EXPECT_EQ(editor->record().ID, 12);
    EXPECT_DOUBLE_EQ(editor->record().RX_Fre, 440.0);
    EXPECT_EQ(editor->box(kRxFre).text, u"440.00000");
    const std::u16string name = editor->box(kName).text;
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, u"Channel 12");
    EXPECT_TRUE(editor->fieldsEnabled());
    // Saving without an edit is enough to make the row used, with the name the editor proposed.
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_EQ(Channel(12).Valid, 1);
    EXPECT_EQ(TrimFixedString(Channel(12).Name.view()), name);
}

TEST_F(ChannelEditor, VfoRowsKeepTheirNameBoxDisabled) {
    for (long row : {4001L, 4002L}) {
        // The stored name is left blank to show that the box text of a VFO does not depend on it.
        UsedChannel(row, u"");
        auto editor = OpenChannel(row);
        EXPECT_FALSE(editor->box(kName).enabled);
        EXPECT_EQ(editor->box(kName).text, row == 4001 ? u"VFO A" : u"VFO B");
        // 4002 is the last row, so Next is possible from 4001 and not from there.
        EXPECT_EQ(editor->canNext(), row == 4001);
    }
    auto first = OpenChannel(1);
    EXPECT_FALSE(first->canPrev());
    EXPECT_TRUE(first->box(kName).enabled);
}

// Loading corrects some fields in the record at once, such as a tone past its list, and leaves
// others alone, such as references to unused entries. The comparison is with the record first and
// with the table after the save.
TEST_F(ChannelEditor, LoadingStoresOnlyWhatThePartSays) {
    ChannelData& c = UsedChannel(5, u"Mixed", 2);
    c.RPGA = 2;
    c.SQLCON = 3;
    c.Dec_Type = 1;
    c.Dec_CTCSS = 60;   // past the tone list
    c.Own_ID = 7;       // an unused radio ID: shown as the first entry, kept
    c.ScanList = 9;     // an unused scan list
    c.WN = 1;
    c.RepLock = 2;
    auto editor = OpenChannel(5);
    EXPECT_EQ(editor->combo(kSignal).index, 0);
    EXPECT_FALSE(editor->combo(kSignal).enabled);
    // The signalling choice is off for this type, and the three ID lists that go with it are off
    // too.
    for (int id : {kDtmfId, kTwoToneId, kFiveToneId}) EXPECT_FALSE(editor->combo(id).enabled);
    EXPECT_EQ(editor->record().RPGA, 0);
    EXPECT_EQ(editor->record().SQLCON, 0);
    EXPECT_EQ(editor->record().Dec_CTCSS, 0);
    EXPECT_EQ(editor->record().Own_ID, 7);
    EXPECT_EQ(editor->record().ScanList, 9);
    EXPECT_EQ(editor->record().WN, 0);       // the bandwidth reset of a mixed type is stored
    EXPECT_EQ(editor->record().RepLock, 2);  // even types offer 0..2
    // Nothing was edited, so the zeros found in the table afterwards come from the corrections
    // made on loading.
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_EQ(Channel(5).RPGA, 0);
    EXPECT_EQ(Channel(5).SQLCON, 0);
}

// OK stores the position the power list shows; Previous and Next keep a stored level until one is
// chosen.
TEST_F(ChannelEditor, OkStoresTheShownPower) {
    struct Case {
        Integer stored;
        SaveMode mode;
        Integer saved;
    };
    // The list has positions 0 to 3. A stored 7 or -1 is shown as position 0, and OK writes that
    // 0, while moving to a neighbour writes the 7 back.
    const Case cases[] = {
        {7, SaveMode::Ok, 0},   {-1, SaveMode::Ok, 0},  {2, SaveMode::Ok, 2},
        {3, SaveMode::Ok, 3},   {7, SaveMode::Next, 7}, {7, SaveMode::Previous, 7},
    };
    for (const Case& c : cases) {
        UsedChannel(20, u"Power").Power = c.stored;
        auto editor = OpenChannel(20);
        EXPECT_EQ(editor->combo(kPower).index, c.stored >= 0 && c.stored <= 3 ? c.stored : 0) << c.stored;
        ASSERT_FALSE(editor->save(c.mode).refused());
        EXPECT_EQ(Channel(20).Power, c.saved) << c.stored << " saved by " << static_cast<int>(c.mode);
    }
}

TEST_F(ChannelEditor, CancelLeavesTheChannelAsItWas) {
    // These values include ones a save would correct, such as a DCS position of 2000, so a write
    // during loading would show up as well as one from the edits.
    ChannelData& c = UsedChannel(6, u"Keep", 3);
    c.RPGA = 3;
    c.Dec_DCS = 2000;
    c.CC = 15;
    c.DmrMode = 2;
    c.TDMA = 1;
    c.Invert = 1;
    c.TalkAround = 1;
    // This is a copy, whereas c refers to the table row itself and would follow a change.
    const ChannelData before = c;
    {
        // The editor goes out of scope without a save, so the comparison also covers its
        // destruction.
        auto editor = OpenChannel(6);
        editor->setIndex(kType, 0);
        editor->setCheck(kAnaAprsMute, true);
        editor->setText(kRxFre, u"401");
        editor->commit(kRxFre);
    }
    EXPECT_TRUE(Channel(6) == before);
}

TEST_F(ChannelEditor, SquelchModesFollowTonesSignallingAndReverse) {
    struct Case {
        int rxTone, txTone, signalling;
        bool reverse;
        std::vector<int> offered;
    };
    // Mode 0 is offered in each case. Mode 1 needs a tone, mode 2 needs signalling, and modes 3
    // and 4 need both. Reverse makes the transmit tone count in place of the receive tone:
    // transmit tone 1 alone offers {0} without reverse and {0, 1} with it.
    const Case cases[] = {
        {0, 0, 0, false, {0}},          {1, 0, 0, false, {0, 1}},       {2, 0, 0, false, {0, 1}},
        {0, 0, 1, false, {0, 2}},       {1, 0, 3, false, {0, 1, 2, 3, 4}}, {0, 1, 0, false, {0}},
        {0, 1, 0, true, {0, 1}},        {1, 0, 0, true, {0}},           {0, 2, 2, true, {0, 1, 2, 3, 4}},
    };
    UsedChannel(2, u"Sq");
    const auto modes = SquelchModeItems(*texts_);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rxTone << c.txTone << c.signalling << c.reverse);
        auto editor = OpenChannel(2);
        editor->setIndex(kRxToneType, c.rxTone);
        editor->setIndex(kTxToneType, c.txTone);
        editor->setIndex(kSignal, c.signalling);
        editor->setCheck(kReverse, c.reverse);
        std::vector<std::u16string> expected;
        // The offered items are a subset of the full list, so a position in the combo need not
        // equal the mode number.
        for (int m : c.offered) expected.push_back(modes[static_cast<std::size_t>(m)]);
        EXPECT_EQ(editor->combo(kSquelch).items, expected);
    }
    // Unticking reverse drops a mode no longer offered.
    auto editor = OpenChannel(2);
    editor->setIndex(kTxToneType, 1);
    editor->setCheck(kReverse, true);
    editor->setIndex(kSquelch, 1);
    EXPECT_EQ(editor->record().SQLCON, 1);
    // The receive tone counts again and there is none, so the list shrinks to mode 0. Both the
    // record and the shown position have to follow, or the record would keep a mode the list
    // lacks.
    editor->setCheck(kReverse, false);
    EXPECT_EQ(editor->record().SQLCON, 0);
    EXPECT_EQ(editor->combo(kSquelch).index, 0);
}

TEST_F(ChannelEditor, DmrModeSetsItsPairAndTheColourCodes) {
    struct Case {
        int mode;
        int simplex, tdma;
        std::size_t codes;
    };
    // Modes 0 and 1 offer 16 colour codes, modes 2 and 3 offer 15. The stored 15 is the sixteenth
    // entry, so it survives in the first two and falls to 0 in the others.
    const Case cases[] = {{0, 1, 0, 16}, {1, 0, 0, 16}, {2, 1, 1, 15}, {3, 1, 2, 15}};
    UsedChannel(7, u"Dmr", 1);
    Channel(7).CC = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto editor = OpenChannel(7);
        // Going through another mode first makes the next call a real change. The detour uses mode
        // 0 or 1, which both have 16 codes, so it does not disturb colour code 15.
        editor->setIndex(kDmrMode, c.mode == 0 ? 1 : 0);
        editor->setIndex(kDmrMode, c.mode);
        EXPECT_EQ(editor->record().simplex, c.simplex);
        EXPECT_EQ(editor->record().TDMA, c.tdma);
        EXPECT_EQ(editor->record().DmrMode, c.mode);
        EXPECT_EQ(editor->combo(kColourCode).items.size(), c.codes);
        EXPECT_EQ(editor->record().CC, c.codes == 15 ? 0 : 15);
    }
    auto editor = OpenChannel(7);
    editor->setIndex(kDmrMode, 2);
    // 9 fits both lengths of the list, so it must survive the return to mode 0; a reset belongs to
    // codes that no longer fit.
    editor->setIndex(kColourCode, 9);
    editor->setIndex(kDmrMode, 0);
    EXPECT_EQ(editor->record().CC, 9);
    EXPECT_EQ(editor->combo(kColourCode).items.size(), 16u);
    // A DMR mode past the list shows the first entry and is kept.
    Channel(7).DmrMode = 9;
    auto odd = OpenChannel(7);
    EXPECT_EQ(odd->combo(kDmrMode).index, 0);
    EXPECT_EQ(odd->record().DmrMode, 9);
}

TEST_F(ChannelEditor, TransmitPermitFollowsOddAndEvenTypes) {
    UsedChannel(8, u"Permit", 1);
    // 3 is the last of the four entries an odd type offers and lies past the three of an even
    // type.
    Channel(8).RepLock = 3;
    auto editor = OpenChannel(8);
    EXPECT_EQ(editor->combo(kTxPermit).items.size(), 4u);
    EXPECT_EQ(editor->txPermitLabel(), 20081);
    EXPECT_EQ(editor->record().RepLock, 3);
    // Types 1 and 3 are both odd, so the list keeps its length and the stored 3 stays. Type 0
    // below cuts it to three entries and the value falls to 0.
    editor->setIndex(kType, 3);
    EXPECT_EQ(editor->record().RepLock, 3);
    editor->setIndex(kType, 0);
    EXPECT_EQ(editor->combo(kTxPermit).items.size(), 3u);
    EXPECT_EQ(editor->txPermitLabel(), 20027);
    EXPECT_EQ(editor->record().RepLock, 0);
}

TEST_F(ChannelEditor, CheckBoxExclusions) {
    UsedChannel(9, u"Pairs");
    auto editor = OpenChannel(9);
    // Reverse and talk-around exclude each other, and the one ticked last wins. Record and check
    // box are compared separately because both have to change.
    editor->setCheck(kReverse, true);
    editor->setCheck(kTalkAround, true);
    EXPECT_EQ(editor->record().Invert, 0);
    EXPECT_FALSE(editor->check(kReverse).checked);
    editor->setCheck(kReverse, true);
    EXPECT_EQ(editor->record().TalkAround, 0);
    EXPECT_FALSE(editor->check(kTalkAround).checked);
    // This pair works the other way round: muting analog APRS brings digital APRS reception with
    // it, and unticking the reception takes the mute away.
    editor->setCheck(kAnaAprsMute, true);
    EXPECT_EQ(editor->record().BS_Mode, 1);
    EXPECT_TRUE(editor->check(kDigAprsRx).checked);
    editor->setCheck(kDigAprsRx, false);
    EXPECT_EQ(editor->record().AnaAprsMute, 0);
    EXPECT_FALSE(editor->check(kAnaAprsMute).checked);
}

TEST_F(ChannelEditor, EnableMatrixByTypeAndEncryption) {
    // en: privacy, kind, AES key, multi-key, random-key, ARC4 key; then bandwidth, tone types,
    // signalling, squelch, contact, reverse, analog APRS mute, PTT ID.
    struct Case {
        int type, encryptionType, kind;
        std::array<bool, 6> keys;
        std::array<bool, 8> rest;
    };
    // For type 0 the whole key group is off. For the other types encryption type 0 leaves privacy
    // alone, whatever the kind says. With a nonzero type the kind decides: 0 opens the AES,
    // multi-key and random-key lists, 1 opens the ARC4 list.
    const Case cases[] = {
        {0, 1, 0, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 1, 1, 1}},
        {1, 0, 0, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0}},
        {1, 1, 0, {0, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 1, 0, 0, 0}},
        {1, 1, 1, {0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 0, 0}},
        {2, 1, 0, {0, 1, 1, 1, 1, 0}, {0, 1, 0, 1, 1, 1, 1, 0}},
        {2, 0, 1, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 1, 1, 1, 0}},
        {3, 1, 1, {0, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 1, 0, 0, 0}},
        {3, 2, 0, {0, 1, 1, 1, 1, 0}, {0, 1, 0, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << c.encryptionType << c.kind);
        // The encryption type is a setting shared by all channels, so it is written to the
        // configuration, and before the editor opens.
        Data().OptionalSettingsEx.EncryptionType = static_cast<Byte>(c.encryptionType);
        UsedChannel(10, u"Matrix", c.type).ex_emg_kind = static_cast<Byte>(c.kind);
        auto editor = OpenChannel(10);
        const int keys[] = {kPrivacy, kEncryptKind, kAesKey, kMultiKey, kRandomKey, kArc4Key};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(editor->combo(keys[i]).enabled, c.keys[i]) << keys[i];
        EXPECT_EQ(editor->combo(kBandwidth).enabled, c.rest[0]);
        EXPECT_EQ(editor->combo(kRxToneType).enabled, c.rest[1]);
        EXPECT_EQ(editor->combo(kSignal).enabled, c.rest[2]);
        EXPECT_EQ(editor->combo(kSquelch).enabled, c.rest[3]);
        EXPECT_EQ(editor->contactEnabled(), c.rest[4]);
        EXPECT_EQ(editor->check(kReverse).enabled, c.rest[5]);
        EXPECT_EQ(editor->check(kAnaAprsMute).enabled, c.rest[6]);
        EXPECT_EQ(editor->combo(kPttId).enabled, c.rest[7]);
    }
    // The AES key decides the multi-key and random-key lists.
    Data().OptionalSettingsEx.EncryptionType = 1;
    // The key is placed away from the start of the table so that the two numberings differ:
    // position 1 of the list leads to index 4, which the record stores as 5.
    Data().AesKeyList[4].KeyID = 9;
    UsedChannel(10, u"Matrix", 1);
    auto editor = OpenChannel(10);
    // Position 0 means no key, and without a key there is nothing for the multi-key list to act
    // on.
    editor->setIndex(kAesKey, 0);
    EXPECT_FALSE(editor->combo(kMultiKey).enabled);
    editor->setIndex(kAesKey, 1);
    EXPECT_EQ(editor->record().EMG_Key, 5);
    EXPECT_TRUE(editor->combo(kRandomKey).enabled);
}

TEST_F(ChannelEditor, AccessoryFlagsShowTheAprsFields) {
    struct Case {
        Byte byte8, byte9;
        int type;
        bool aprs, digRx, mute;
    };
    // With byte 8 at 1 the report fields appear. The digital receive box also comes with type 1
    // when both bytes are 0, and the mute box shows up in the row where both are 1.
    const Case cases[] = {
        {0, 0, 0, false, false, false}, {0, 0, 1, false, true, false},
        {1, 0, 0, true, false, false},  {1, 1, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.byte8) << int(c.byte9) << c.type);
        extended_[8] = c.byte8;
        extended_[9] = c.byte9;
        UsedChannel(11, u"Aprs", c.type);
        auto editor = OpenChannel(11);
        for (int i : {kAnaAprsPtt, kDigAprsPtt, kAprsReportType, kReportChannel}) EXPECT_EQ(editor->combo(i).visible, c.aprs);
        EXPECT_EQ(editor->check(kDigAprsRx).visible, c.digRx);
        EXPECT_EQ(editor->check(kAnaAprsMute).visible, c.mute);
    }
    // The report type enables its fields.
    UsedChannel(11, u"Aprs");
    // The loop ended with both bytes at 1, so the APRS fields are visible here and the report type
    // alone decides which are enabled.
    auto editor = OpenChannel(11);
    editor->setIndex(kAprsReportType, 1);
    EXPECT_TRUE(editor->combo(kAnaAprsPtt).enabled);
    EXPECT_TRUE(editor->combo(kAnaAprsFreq).enabled);
    EXPECT_FALSE(editor->combo(kReportChannel).enabled);
    // Type 2 swaps the groups: the digital PTT and report channel open, and the analog frequency
    // that type 1 had opened closes again.
    editor->setIndex(kAprsReportType, 2);
    EXPECT_TRUE(editor->combo(kDigAprsPtt).enabled);
    EXPECT_TRUE(editor->combo(kReportChannel).enabled);
    EXPECT_FALSE(editor->combo(kAnaAprsFreq).enabled);
}

TEST_F(ChannelEditor, AnEmptiedNameMakesTheChannelUnusedOnly) {
    ChannelData& c = UsedChannel(12, u"Gone");
    c.Power = 1;
    Data().ZoneList[0].Valid = 1;
    Data().ZoneList[0].CHs = 1;
    // Zone members are stored from 0, so 11 stands for channel row 12.
    Data().ZoneList[0].CH_Index[0] = 11;
    auto editor = OpenChannel(12);
    // This edit must be lost: making the channel unused clears its flag and leaves the other
    // stored fields alone, so the power below is still 1.
    editor->setIndex(kPower, 3);
    editor->setText(kName, u"");
    // The other fields go off as soon as the name is emptied, before the save.
    EXPECT_FALSE(editor->fieldsEnabled());
    EXPECT_EQ(editor->save(SaveMode::Ok).outcome, SaveResult::Outcome::MadeUnused);
    EXPECT_EQ(Channel(12).Valid, 0);
    EXPECT_EQ(Channel(12).Power, 1);
    EXPECT_EQ(Data().ZoneList[0].CHs, 0);  // FixChannelRefs saw the old used flag
    // A VFO is never made unused.
    UsedChannel(4001, u"Vfo");
    auto vfo = OpenChannel(4001);
    vfo->setText(kName, u"");
    EXPECT_FALSE(vfo->save(SaveMode::Ok).refused());
    EXPECT_EQ(Channel(4001).Valid, 1);
}

TEST_F(ChannelEditor, NameChecksInAndOutOfSameNameMode) {
    // The clashing name sits on a VFO row, which shows that the VFOs take part in the duplicate
    // check.
    UsedChannel(4001, u"Twin");
    UsedChannel(20, u"Other");
    auto editor = OpenChannel(20);
    editor->setText(kName, u"Twin");
    SaveResult r = editor->save(SaveMode::Ok);
    ASSERT_TRUE(r.refused());
    EXPECT_EQ(r.textId, 99000);
    // A refused save leaves the stored name as it was.
    EXPECT_EQ(TrimFixedString(Channel(20).Name.view()), u"Other");

}

TEST_F(ChannelEditor, SameNameModeRefusesOnlyAFullMatch) {
    cfg_->SameNameMode = 1;
    // With same-name mode on, a shared name is accepted as long as the channels differ elsewhere;
    // here colour codes 1 and 2 keep them apart.
    UsedChannel(30, u"Net").CC = 1;
    UsedChannel(31, u"Mine").CC = 2;
    auto editor = OpenChannel(31);
    editor->setText(kName, u"Net");
    EXPECT_FALSE(editor->save(SaveMode::Ok).refused());  // another colour code
    // The save above gave row 31 the name "Net". Changing its colour code in the table removes the
    // last difference, so the next editor is refused without an edit, and with another text than a
    // plain duplicate name.
    Channel(31).CC = 1;
    auto clash = OpenChannel(31);
    const SaveResult r = clash->save(SaveMode::Ok);
    ASSERT_TRUE(r.refused());
    EXPECT_EQ(r.textId, 99013);
}

TEST_F(ChannelEditor, PreviousAndNextSaveAndMove) {
    UsedChannel(40, u"A");
    UsedChannel(41, u"B");
    auto editor = OpenChannel(40);
    editor->setIndex(kPower, 3);
    EXPECT_FALSE(editor->save(SaveMode::Next).refused());
    EXPECT_EQ(Channel(40).Power, 3);
    // The same editor object moves on and loads the next row after saving the one it left.
    EXPECT_EQ(editor->row(), 41);
    EXPECT_EQ(editor->box(kName).text, u"B");
    ASSERT_EQ(redraw_.rows.size(), 1u);
    // The redraw names row 40, which was saved, and not row 41, which is now open.
    EXPECT_EQ(redraw_.rows[0], std::make_pair(0, 40L));
    EXPECT_FALSE(editor->save(SaveMode::Previous).refused());
    EXPECT_EQ(editor->row(), 40);
}

TEST_F(ChannelEditor, TheChannelKeepsItsTalkGroupOfTwoAlike) {
    // The first two groups agree in name and number, so only their index tells them apart. Looking
    // the contact up again by name on saving would turn index 1 into 0.
    TalkGroup(0, u"Net", 91);
    TalkGroup(1, u"Net", 91);
    TalkGroup(2, u"Other", 92);
    UsedChannel(50, u"Second", 1).Call_ID_Index = 1;
    auto editor = OpenChannel(50);
    EXPECT_EQ(editor->contact().caption, u"Net");
    EXPECT_EQ(editor->contact().toolTip, u"91 " + Utf8ToUtf16(Text(20551)));
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_EQ(Channel(50).Call_ID_Index, 1);

    // A deleted talk group gives way to the first used one.
    UsedChannel(51, u"Lost", 1).Call_ID_Index = 5;
    auto lost = OpenChannel(51);
    ASSERT_FALSE(lost->save(SaveMode::Ok).refused());
    EXPECT_EQ(Channel(51).Call_ID_Index, 0);

    // A cancelled pick changes nothing; a pick resolves at once.
    auto picking = OpenChannel(50);
    // The answer leaves the done flag unset, which is how the model learns that the pick was
    // cancelled.
    picker_.answer = [](ContactSelection&) {};
    picking->pickContact(picker_);
    // The picker is given the present contact to start from, and may not return an empty choice.
    EXPECT_FALSE(picker_.seen.allowNone);
    EXPECT_EQ(picker_.seen.name, u"Net");
    EXPECT_EQ(picker_.seen.id, 91);
    EXPECT_EQ(picking->contact().caption, u"Net");
    EXPECT_EQ(picking->record().Call_ID_Index, 1);
    // The picker hands back name, number and call type text, with no index; the model has to find
    // entry 2 from these.
    picker_.answer = [this](ContactSelection& s) {
        s.name = u"Other";
        s.id = 92;
        s.callTypeText = Utf8ToUtf16(Text(20551));
        s.done = true;
    };
    picking->pickContact(picker_);
    EXPECT_EQ(picking->record().Call_ID_Index, 2);
    EXPECT_EQ(picking->contact().toolTip, u"92 " + Utf8ToUtf16(Text(20551)));
    // On a digital channel the pick quiets the help tips until the type changes away from 1.
    EXPECT_TRUE(picking->helpTipsQuiet());
    picking->setIndex(kType, 0);
    EXPECT_FALSE(picking->helpTipsQuiet());
    // The pick is remembered across the change of type: returning to 1 quiets the tips again
    // without a new pick.
    picking->setIndex(kType, 1);
    EXPECT_TRUE(picking->helpTipsQuiet());
}

TEST_F(ChannelEditor, TemplateModeEditsTheTemplateOnly) {
    UsedChannel(1, u"Untouched");
    const ChannelData before = Channel(1);
    // The current row points at channel 1, so an edit that went to the list instead of the
    // template would change that channel and fail the last comparison.
    cfg_->CurListRow[ListChannels] = 1;
    ChannelEditorModel editor(ChannelServices(true));
    EXPECT_EQ(editor.caption(), "Default Channel...");
    EXPECT_FALSE(editor.canPrev());
    EXPECT_FALSE(editor.canNext());
    // An empty name is allowed for the template. In a channel row it would make the entry unused;
    // here the save stores it and closes.
    editor.setText(kName, u"");
    editor.setIndex(kPower, 0);
    const SaveResult r = editor.save(SaveMode::Ok);
    EXPECT_TRUE(r.closes);
    EXPECT_EQ(store_.ChannelTemplate.Power, 0);
    EXPECT_TRUE(TrimFixedString(store_.ChannelTemplate.Name.view()).empty());
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "Default.ini"));
    EXPECT_TRUE(Channel(1) == before);
}

// A name Default.ini cannot keep is asked about: No leaves the template as it was (the file too,
// and the channels made from it) and keeps the editor open with what was typed; Yes takes it.
TEST_F(ChannelEditor, TemplateNameDeclinedReachesNoChannel) {
    struct Case {
        MsgAnswer answer;
        bool closes;
        const char16_t* templateName;  // after OK
    };
    const Case cases[] = {{MsgAnswer::No, false, u"Channel 1"}, {MsgAnswer::Yes, true, u"Дежурный"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MsgAnswerName(c.answer));
        // The Yes case changes the template and writes the file, so each pass starts from the
        // factory template with Default.ini removed. The file's existence then shows what this
        // save did.
        store_.MakeFactoryChannel(*cfg_);
        std::filesystem::remove(folder_.path() / "Default.ini");
        notifier_.clear();
        ChannelEditorModel editor(ChannelServices(true));
        editor.setText(kName, u"Дежурный");
        editor.setIndex(kPower, 0);
        // The question is asked inside save, so its answer has to be waiting beforehand.
        notifier_.queueAnswer(c.answer);

        EXPECT_EQ(editor.save(SaveMode::Ok).closes, c.closes);

        ASSERT_EQ(notifier_.shown().size(), 1u);
        EXPECT_EQ(notifier_.shown()[0].buttons, MsgButtons::YesNo);
        // The message shows the name as the file would keep it: each of the eight Cyrillic letters
        // becomes a question mark. The escaped bytes are the UTF-8 form of the arrow between the
        // two names.
        EXPECT_NE(notifier_.shown()[0].text.find("\r\nDefault Channel: \"Дежурный\" \xE2\x86\x92 \"????????\"\r\n"),
                  std::string::npos)
            << notifier_.shown()[0].text;
        EXPECT_EQ(TrimFixedString(store_.ChannelTemplate.Name), c.templateName);
        // The factory power is 2 and the edit sets 0. Declining the name must hold back the power
        // as well, so the template is taken whole or not at all.
        EXPECT_EQ(store_.ChannelTemplate.Power, c.closes ? 0 : 2);
        EXPECT_EQ(std::filesystem::exists(folder_.path() / "Default.ini"), c.closes);
        EXPECT_EQ(editor.box(kName).text, u"Дежурный") << "the editor keeps what was typed";
        // A new channel takes its name from the template, so a declined name left there would
        // surface here.
        const ChannelData made = NewChannelFromDefault(*cfg_, store_.ChannelTemplate, 9, *ansi_);
        EXPECT_EQ(TrimFixedString(made.Name), c.templateName);
    }
}

TEST_F(ChannelEditor, HostileReferencesOpenWithoutHarm) {
    ChannelData& c = UsedChannel(60, u"Bad", 2);
    // NaN makes every ordered comparison false, so a test for "below the minimum or above the
    // maximum" would let it pass. It needs its own handling to end up as 440.
    c.RX_Fre = std::numeric_limits<double>::quiet_NaN();
    c.Offset_Fre = std::numeric_limits<double>::infinity();
    c.Dup = 7;
    c.Type = 9;
    // This and the fields below hold positions before the start or past the end of their lists;
    // opening must not use them as indexes unchecked.
    c.Call_ID_Index = 123456;
    c.Own_ID = -4;
    c.ScanList = 30000;
    c.GroupID = -1;
    c.Dec_CTCSS = -3;
    c.Enc_DCS = 5000;
    c.EMG_Key = 900;
    c.Arc4_Key = 255;
    c.R5toneBot = 250;
    c.SQLCON = 77;
    c.CC = -2;
    c.DmrMode = 200;
    c.RepLock = 50;
    auto editor = OpenChannel(60);
    EXPECT_EQ(editor->box(kRxFre).text, u"440.00000");
    EXPECT_EQ(editor->record().Dec_CTCSS, 0);
    EXPECT_EQ(editor->record().Enc_DCS, 0);
    // No talk group is found, so the tip has the number -1 and no call type text after the space.
    EXPECT_EQ(editor->contact().toolTip, u"-1 ");
    EXPECT_EQ(editor->combo(kColourCode).index, 0);
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    // The replacement frequency is stored by the save, not just shown in the box.
    EXPECT_DOUBLE_EQ(Channel(60).RX_Fre, 440.0);
}

}  // namespace
}  // namespace k230r
