/*
 * Describes the channel editor's controls and builds the entries of their lists. Four constant
 * tables, one per kind of control, are read through accessors that take the element number as the
 * row. The entry functions turn text ids and number ranges into UTF-16 strings, and the place of
 * an entry in the returned vector is the index the list works with, so reordering entries changes
 * what an index means. Nothing is kept between calls except the DCS list, which is built once; the
 * others are built anew in the language passed in.
 */
#include "editors/channel_lists.h"

#include <array>
#include <initializer_list>

#include "core/model/freq_codec.h"
#include "core/text/fixed_text.h"

namespace k230r::channel {

namespace {

using enum Frame;

// The row number is the list's number in enum Combo: kTdmaItem is 26 and finds "ComboBox1(26)"
// with text 20156. Hidden rows 5 and 25 must stay, or every later row would answer for the wrong
// list. A forgotten row still compiles and leaves a last entry with null names, because the array
// fills up with empty specs.
constexpr std::array<ControlSpec, kCombos> kComboSpecs{{
    {"ComboBox1(0)", 20020, "ChannelType", General},
    {"ComboBox1(1)", 20021, "TransmitPower", General},
    {"ComboBox1(2)", 20022, "WideNarrow", General},
    {"ComboBox1(3)", 20023, "CTCSS/DCSDecode", Analog},
    {"ComboBox1(4)", 20024, "CTCSS/DCSEncode", Analog},
    {"ComboBox1(5)", 20025, "", Hidden},
    {"ComboBox1(6)", 20026, "DMR/RadioID", Digital},
    {"ComboBox1(7)", 20027, "TXPermit", General},
    {"ComboBox1(8)", 20028, "SquelchMode", Analog},
    {"ComboBox1(9)", 20029, "OptionalSignal", Analog},
    {"ComboBox1(10)", 20030, "DTFMID", Analog},
    {"ComboBox1(11)", 20031, "2ToneID", Analog},
    {"ComboBox1(12)", 20032, "5Tone ID", Analog},
    {"ComboBox1(13)", 20033, "PTTID", Analog},
    {"ComboBox1(14)", 20034, "ColorCode", Digital},
    {"ComboBox1(15)", 20035, "Slot", Digital},
    {"ComboBox1(16)", 20036, "ScanList", General},
    {"ComboBox1(17)", 20037, "ReceiveGroupList", Digital},
    {"ComboBox1(18)", 20038, "DigitalEncryption", Digital},
    {"ComboBox1(19)", 20039, "AESEncryptionType", Digital},
    {"ComboBox1(20)", 20150, "2ToneDecode", Analog},
    {"ComboBox1(21)", 20151, "AnalogAPRSPTTMode", General},
    {"ComboBox1(22)", 20152, "DigitalAPRSPTTMode", General},
    {"ComboBox1(23)", 20153, "APRSReportType", General},
    {"ComboBox1(24)", 20154, "ReportChannel", General},
    {"ComboBox1(25)", 20155, "", Hidden},
    {"ComboBox1(26)", 20156, "set_tdma_item_en", General},
    {"ComboBox1(27)", 20157, "DMR Mode", General},
    {"ComboBox1(28)", 20158, "ARC4EncryptionType", Digital},
    {"ComboBox1(29)", 20159, "MultiKey", Digital},
    {"ComboBox1(30)", 20160, "RandomKey", Digital},
    {"ComboBox1(31)", 20161, "SMSfor", Digital},
    {"ComboBox1(32)", 20162, "R5toneBot", Analog},
    {"ComboBox1(33)", 20163, "R5toneEot", Analog},
    {"ComboBox1(34)", 20164, "Analog APRS Report Freq", General},
    {"ComboBox1(35)", 20165, "DigitalEncryption", Digital},
}};

// Rows follow enum Check in the same way. The text ids are not one run: boxes 0 to 9 use 20040 to
// 20049, boxes 10 to 15 use 19900 to 19905, so an id cannot be computed from the row.
constexpr std::array<ControlSpec, kChecks> kCheckSpecs{{
    {"CheckBox1(0)", 20040, "TXProhibit", General},
    {"CheckBox1(1)", 20041, "Reverse", Analog},
    {"CheckBox1(2)", 20042, "SimplexTDMA", Hidden},
    {"CheckBox1(3)", 20043, "TDMAAdaptive", Digital},
    {"CheckBox1(4)", 20044, "DigAPRSRx", General},
    {"CheckBox1(5)", 20045, "", Hidden},
    {"CheckBox1(6)", 20046, "CallConfirmation", Digital},
    {"CheckBox1(7)", 20047, "TalkAround", General},
    {"CheckBox1(8)", 20048, "Alone", General},
    {"CheckBox1(9)", 20049, "Ranging", Digital},
    {"CheckBox1(10)", 19900, "ThroughMode", Hidden},
    {"CheckBox1(11)", 19901, "SMS Confirmation", Digital},
    {"CheckBox1(12)", 19902, "RXONLY", General},
    {"CheckBox1(13)", 19903, "Auto Scan", General},
    {"CheckBox1(14)", 19904, "Ana APRS Mute", General},
    {"CheckBox1(15)", 19905, "SctTxTalkAliasEn", Digital},
}};

// Text id 0 gives these lists no label of their own. The CTCSS pair comes first, then the DCS
// pair, receive before transmit in each, and both pairs share the same two help keys.
constexpr std::array<ControlSpec, kTones> kToneSpecs{{
    {"ComboBox3(0)", 0, "CTCSS/DCSDecode", Analog},
    {"ComboBox3(1)", 0, "CTCSS/DCSEncode", Analog},
    {"ComboBox3(2)", 0, "CTCSS/DCSDecode", Analog},
    {"ComboBox3(3)", 0, "CTCSS/DCSEncode", Analog},
}};

// Here the control names do not give the row: Text2 is row 3 and Text3 is row 4, as enum Box
// numbers them.
constexpr std::array<ControlSpec, kBoxes> kBoxSpecs{{
    {"Text1(0)", 20010, "ReceiveFrequency", General},
    {"Text1(1)", 20011, "TransmitFrequency", General},
    {"Text1(2)", 20012, "CorrectFrequency(Hz)", General},
    {"Text2", 20002, "CustomCTCSS", Analog},
    {"Text3", 20001, "ChannelName", General},
}};

std::u16string Text(const LanguageTexts& texts, long id) { return Utf8ToUtf16(texts.GetLangText(id, "OTHER")); }

// Keeps the order of the ids, so the first id given becomes index 0 of the list.
std::vector<std::u16string> Texts(const LanguageTexts& texts, std::initializer_list<long> ids) {
    std::vector<std::u16string> items;
    items.reserve(ids.size());
    for (long id : ids) items.push_back(Text(texts, id));
    return items;
}

// Both ends are included: Numbers(1, 8) gives eight entries with "1" at index 0, so the number
// shown is the index plus one. A first above last gives an empty list.
std::vector<std::u16string> Numbers(int first, int last) {
    std::vector<std::u16string> items;
    for (int n = first; n <= last; ++n) items.push_back(Utf8ToUtf16(std::to_string(n)));
    return items;
}

}  // namespace

// The accessors use at(), so a number past the table throws std::out_of_range; a negative one
// becomes a huge unsigned index and throws too.
const ControlSpec& ComboSpec(int combo) { return kComboSpecs.at(static_cast<std::size_t>(combo)); }
const ControlSpec& CheckSpec(int check) { return kCheckSpecs.at(static_cast<std::size_t>(check)); }
const ControlSpec& ToneSpec(int tone) { return kToneSpecs.at(static_cast<std::size_t>(tone)); }
const ControlSpec& BoxSpec(int box) { return kBoxSpecs.at(static_cast<std::size_t>(box)); }

std::vector<std::u16string> FixedComboItems(int combo, const LanguageTexts& texts, int bandCode) {
    switch (combo) {
        case kType: return Texts(texts, {20053, 20054, 20055, 20056});
        case kPower: return Texts(texts, {20057, 20058, 20059, 20060});
        case kBandwidth: return bandCode == 1 ? Texts(texts, {20061}) : Texts(texts, {20061, 20062});
        case kRxToneType:
        case kTxToneType: return Texts(texts, {20050, 20079, 20080});
        case kSignal: return Texts(texts, {20050, 20063, 20064, 20065});
        case kPttId: return Texts(texts, {20050, 20073, 20074, 20075});
        case kSlot: return Texts(texts, {20077, 20078});
        // The text at index 0 shifts the numbers by one place, so here the index equals the number
        // shown: "1" is at 1 and "32" at 32, 33 entries in all.
        case kPrivacy: {
            std::vector<std::u16string> items = Texts(texts, {20050});
            for (std::u16string& n : Numbers(1, 32)) items.push_back(std::move(n));
            return items;
        }
        case kAnaAprsPtt: return Texts(texts, {29980, 29981, 29982});
        case kDigAprsPtt: return Texts(texts, {29980, 29985});
        case kAprsReportType: return Texts(texts, {29980, 29992, 29993});
        case kReportChannel:
        case kAnaAprsFreq: return Numbers(1, 8);
        case kTdmaItem: return Texts(texts, {299978, 299979});
        case kDmrMode: return Texts(texts, {2999710, 2999711, 2999709, 2999736});
        case kMultiKey:
        case kRandomKey:
        case kSmsFor: return Texts(texts, {39006, 39007});
        // These two names are written out here and stay the same in every language.
        case kEncryptKind: return {u"AES", u"ARC4"};
        // The transmit permit and squelch lists also end up here, although their entries are
        // texts: TxPermitItems and SquelchModeItems build them.
        default: return {};
    }
}

// Only the parity of the channel type counts: types 0 and 2 get three entries, types 1 and 3 get
// four. The same index stands for another text after a change of parity, and index 3 exists for
// odd types only.
std::vector<std::u16string> TxPermitItems(const LanguageTexts& texts, int channelType) {
    if (channelType % 2 != 0) return Texts(texts, {20082, 20083, 20084, 20088});
    return Texts(texts, {20050, 20066, 20067});
}

// Uses the same parity test as TxPermitItems; the two must change together, or the label would not
// fit the list.
long TxPermitLabel(int channelType) { return channelType % 2 != 0 ? 20081 : 20027; }

// The custom entry goes last so that each tone keeps the index it has in CtcssList.
std::vector<std::u16string> CtcssItems(const LanguageTexts& texts) {
    std::vector<std::u16string> items;
    items.reserve(CtcssList().size() + 1);
    for (std::string_view tone : CtcssList()) items.push_back(Utf8ToUtf16(tone));
    items.push_back(Text(texts, 20002));
    return items;
}

// The entries hold no translated text, so one list serves every language and the returned
// reference stays valid for the whole run.
const std::vector<std::u16string>& DcsItems() {
    static const std::vector<std::u16string> items = [] {
        std::vector<std::u16string> list;
        list.reserve(1024);
        for (const char* end : {"N", "I"}) {
            // Three octal digits give 512 codes per ending. Code 023 is 19 in decimal, so D023N is
            // at index 19 and D023I at 512 + 19 = 531.
            for (int n = 0; n < 512; ++n) list.push_back(Utf8ToUtf16("D" + GetOctText(n, 3) + end));
        }
        return list;
    }();
    return items;
}

// The index is the squelch mode itself. A list that shows only some of these entries needs its own
// map from position back to mode.
std::vector<std::u16string> SquelchModeItems(const LanguageTexts& texts) {
    return Texts(texts, {20068, 20069, 20070, 20071, 20072});
}

}  // namespace k230r::channel
