// The channel list file: one line per used channel (1..4000, then VFO A as 4001 and VFO B as
// 4002). References to other lists travel by name and are found again by the commit.
#include <array>
#include <cmath>

#include "core/model/freq_codec.h"
#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "exchange/list_file.h"
#include "exchange/kinds/kind_table.h"
#include "exchange/list_import.h"
#include "exchange/kinds/kind_table.h"
#include "exchange/list_values.h"
#include "editors/channel_editor.h"
#include "image/channel_codec.h"
#include "lists/cell_format.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

enum class Written { Always, SameNameOnly, Last };

struct ChannelColumn {
    int number;          // the column number a title maps to on reading
    long title;          // UI text, or 0 with `english`
    long title2;         // a second text joined by `joint`, or 0
    const char* joint;
    const char* english;  // a title that is the same in every language
    Written written;
    const NumberColumn* numbers = nullptr;  // what a column of numbers takes
};

// What the radio's channel holds where it is narrower than the field: frequencies of eight BCD
// digits in steps of 10 Hz, bytes, one-bit switches, the correction a signed byte of 10 Hz.
using list_columns::kByte;
using list_columns::kFrequency;
// A CTCSS tone, of the tone list or the channel's own, as the channel window takes one, in the
// tenths of a hertz the field holds (a 16-bit field keeps one beyond them).
constexpr NumberColumn kTone{.low = kLowestUserTone, .high = kHighestUserTone, .step = 0.1, .beyondKept = true};
// The channel's own tone: 0, as a channel that never had one holds it, is none.
constexpr bool IsNoOwnTone(double tone) { return tone == 0; }
constexpr NumberColumn kOwnTone{.low = kLowestUserTone, .high = kHighestUserTone, .step = 0.1, .none = IsNoOwnTone,
                                .beyondKept = true};
// The number of an entry of the DTMF, 2-tone or 5-tone list; one the list lacks takes its
// fall-back in the commit. The field holds the number less 1, a 16-bit one.
constexpr NumberColumn kDtmfId{1, 16, 1};
constexpr NumberColumn kTwoToneId{1, 24, 1};
constexpr NumberColumn kFiveToneId{1, 100, 1};
constexpr NumberColumn kListEntryField{-32767, 32768, 1};
// A 2-tone decode entry, 0 none; the colour code; the DMR mode (another sets neither through mode
// nor TDMA): the field keeps one beyond them.
constexpr NumberColumn kTwoToneDecode{.low = 0, .high = kTwoToneDecodes, .step = 1, .beyondKept = true};
constexpr NumberColumn kColourCode{.low = 0, .high = 15, .step = 1, .beyondKept = true};
constexpr NumberColumn kDmrMode{.low = 0, .high = 3, .step = 1, .beyondKept = true};
constexpr NumberColumn kReportChannel{1, 8, 1};
// The correction in Hz.
constexpr NumberColumn kCorrection{-1280, 1270, 10};
// A correction beyond this in the file takes 0; one within it that the radio cannot hold refuses
// the file.
constexpr double kCorrectionTaken = 12500;
constexpr NumberColumn kSwitch{0, 1, 1};

// In header order. The contact's DMR ID is written only in same-name mode; the roaming zone is
// written last, after every column older files had.
constexpr std::array<ChannelColumn, 57> kColumns = {{
    {0, 10000, 0, "", "", Written::Always},
    {1, 20001, 0, "", "", Written::Always},
    {2, 20010, 0, "", "", Written::Always, &kFrequency},
    {3, 10002, 0, "", "", Written::Always, &kFrequency},
    {4, 20020, 0, "", "", Written::Always},
    {5, 20021, 0, "", "", Written::Always},
    {6, 20022, 0, "", "", Written::Always},
    {7, 20023, 0, "", "", Written::Always, &kTone},
    {8, 20024, 0, "", "", Written::Always, &kTone},
    {9, 20025, 0, "", "", Written::Always},
    {34, 20025, 20521, " ", "", Written::Always},
    {32, 20025, 20510, " ", "", Written::SameNameOnly, &list_columns::kContactId},
    {10, 20026, 0, "", "", Written::Always},
    {11, 20027, 20081, "/", "", Written::Always},
    {12, 20028, 0, "", "", Written::Always},
    {13, 20029, 0, "", "", Written::Always},
    {14, 20030, 0, "", "", Written::Always, &kDtmfId},
    {15, 20031, 0, "", "", Written::Always, &kTwoToneId},
    {16, 20032, 0, "", "", Written::Always, &kFiveToneId},
    {17, 20033, 0, "", "", Written::Always},
    {18, 20034, 0, "", "", Written::Always, &kColourCode},
    {19, 20035, 0, "", "", Written::Always},
    {20, 20036, 0, "", "", Written::Always},
    {21, 20037, 0, "", "", Written::Always},
    {22, 20040, 0, "", "", Written::Always},
    {23, 20041, 0, "", "", Written::Always},
    {24, 20042, 0, "", "", Written::Always},
    {25, 20043, 0, "", "", Written::Always},
    {26, 20039, 0, "", "", Written::Always},
    {27, 20045, 0, "", "", Written::Always, &kByte},
    {28, 20046, 0, "", "", Written::Always},
    {29, 20047, 0, "", "", Written::Always},
    {30, 20048, 0, "", "", Written::Always},
    {31, 20002, 0, "", "", Written::Always, &kOwnTone},
    {33, 20150, 0, "", "", Written::Always, &kTwoToneDecode},
    {35, 20049, 0, "", "", Written::Always},
    {36, 19900, 0, "", "", Written::Always},
    {37, 20044, 0, "", "", Written::Always},
    {38, 20151, 0, "", "", Written::Always},
    {39, 20152, 0, "", "", Written::Always},
    {40, 20153, 0, "", "", Written::Always},
    {41, 20154, 0, "", "", Written::Always, &kReportChannel},
    {42, 20012, 0, "", "", Written::Always, &kCorrection},
    {44, 19901, 0, "", "", Written::Always},
    {45, 20156, 0, "", "", Written::Always, &kSwitch},
    {46, 20157, 0, "", "", Written::Always, &kDmrMode},
    {47, 19902, 0, "", "", Written::Always, &kSwitch},
    {48, 20162, 0, "", "", Written::Always, &kByte},
    {49, 20163, 0, "", "", Written::Always, &kByte},
    {50, 19903, 0, "", "", Written::Always, &kSwitch},
    {51, 19904, 0, "", "", Written::Always, &kSwitch},
    {52, 19905, 0, "", "", Written::Always, &kSwitch},
    {53, 0, 0, "", "AnaAprsTxPath", Written::Always, &kByte},
    {54, 0, 0, "", "ARC4", Written::Always, &kByte},
    {55, 0, 0, "", "ex_emg_kind", Written::Always, &kSwitch},
    {43, 20155, 0, "", "", Written::Last},
    {-1, 0, 0, "", "", Written::Last},  // end
}};

// A column's title as its pieces: a fixed English title, a UI text, or two joined.
std::vector<WordPiece> TitlePieces(const ChannelColumn& c) {
    if (c.title == 0) return {WordPiece{0, c.english}};
    if (c.title2 == 0) return {WordPiece{c.title, {}}};
    return {WordPiece{c.title, {}}, WordPiece{0, c.joint}, WordPiece{c.title2, {}}};
}

std::u16string TitleOf(const ListTexts& t, const ChannelColumn& c) { return JoinPieces(t, TitlePieces(c)); }

bool IsWritten(const ChannelColumn& c, bool sameName) {
    return c.number >= 0 && (c.written != Written::SameNameOnly || sameName);
}

// ---- Coded values ----------------------------------------------------------------------------

long TypeText(int v) { return v == 0 ? 20053 : v == 2 ? 20055 : v == 3 ? 20056 : 20054; }
long PowerText(int v) { return v == 1 ? 20058 : v == 2 ? 20059 : v == 3 ? 20060 : 20057; }
long SqlText(int v) { return v >= 1 && v <= 4 ? 20068 + v : 20068; }
long RpgaText(int v) { return v >= 1 && v <= 3 ? 20062 + v : 20050; }
long PttIdText(int v) { return v >= 1 && v <= 3 ? 20072 + v : 20050; }
long OnOffText(int v) { return v == 1 ? 20085 : 20050; }
long AprsUpDateText(int v) { return v == 1 ? 29981 : v == 2 ? 29982 : 29980; }
long AprsUpKindText(int v) { return v == 1 ? 29992 : v == 2 ? 29993 : 29980; }

// The titles read, in header order, each naming its column.
const WordTable& ChannelTitles() {
    static const WordTable titles = [] {
        WordTable t;
        for (const ChannelColumn& c : kColumns) {
            if (c.number >= 0) t.push_back({c.number, TitlePieces(c)});
        }
        return t;
    }();
    return titles;
}

// The value table: the words each coded column reads, in the order they are compared, each with
// the value it gives; the last value of a column is the one any other text gives. The words the
// export writes for the values that any other text gives are among them, so that they are read in
// every language too.
const WordTable& OnOffWords() {
    static const WordTable words = TextsNaming({{20085, 1}, {20050, 0}});
    return words;
}
// Texts that switch a squelch tone off, beside the tones and codes a tone column holds.
const WordTable& ToneOffWords() {
    static const WordTable words = TextsNaming({{10050, 0}});
    return words;
}

std::span<const CodedColumn> ChannelCodedColumns() {
    static const WordTable type = TextsNaming({{20053, 0}, {20055, 2}, {20056, 3}, {20054, 1}});
    static const WordTable power = TextsNaming({{20058, 1}, {20059, 2}, {20060, 3}, {20057, 0}});
    static const WordTable bandwidth = TextsNaming({{20062, 1}, {20061, 0}});
    static const WordTable callType = TextsNaming({{20550, 0}, {20551, 1}, {20552, 2}});
    static const WordTable permit =
        TextsNaming({{20066, 1}, {20083, 1}, {20067, 2}, {20084, 2}, {20088, 3}, {20050, 0}, {20082, 0}});
    static const WordTable squelch = TextsNaming({{20069, 1}, {20070, 2}, {20071, 3}, {20072, 4}, {20068, 0}});
    static const WordTable signalling = TextsNaming({{20063, 1}, {20064, 2}, {20065, 3}, {20050, 0}});
    static const WordTable pttId = TextsNaming({{20073, 1}, {20074, 2}, {20075, 3}, {20050, 0}});
    static const WordTable slot = {{1, {WordPiece{0, "2"}}}, {0, {WordPiece{0, "1"}}}};
    static const WordTable emergency = TextsNaming({{20087, 1}, {20086, 0}});
    static const WordTable aprsPtt = TextsNaming({{29981, 1}, {29982, 2}, {29980, 0}});
    static const WordTable digitalAprsPtt = TextsNaming({{29981, 1}, {29982, 1}, {29985, 1}, {29980, 0}});
    static const WordTable aprsReport = TextsNaming({{29992, 1}, {29993, 2}, {29980, 0}});
    static const std::array<CodedColumn, 27> columns = {{
        {4, &type, 1},          {5, &power, 0},         {6, &bandwidth, 0},      {7, &ToneOffWords(), 0},
        {8, &ToneOffWords(), 0}, {34, &callType, -1},    {11, &permit, 0},        {12, &squelch, 0},
        {13, &signalling, 0},   {17, &pttId, 0},        {19, &slot, 0},          {22, &OnOffWords(), 0},
        {23, &OnOffWords(), 0}, {24, &OnOffWords(), 0}, {25, &OnOffWords(), 0},  {26, &emergency, 0},
        {27, &OffWords(), 0}, {28, &OnOffWords(), 0}, {29, &OnOffWords(), 0},  {30, &OnOffWords(), 0},
        {35, &OnOffWords(), 0}, {36, &OnOffWords(), 0}, {37, &OnOffWords(), 0},  {38, &aprsPtt, 0},
        {39, &digitalAprsPtt, 0}, {40, &aprsReport, 0}, {44, &OnOffWords(), 0},
    }};
    return columns;
}

class ChannelCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration& cfg) const override {
        for (const ChannelColumn& c : kColumns) {
            if (IsWritten(c, cfg.SameNameMode > 0)) out.Add(std::u16string_view(TitleOf(t, c)));
        }
    }

    bool Row(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kChannels) return false;
        const ChannelData& c = cfg.work.ChannelList[static_cast<std::size_t>(entry - 1)];
        if (c.Valid <= 0) return false;
        for (const ChannelColumn& col : kColumns) {
            if (IsWritten(col, cfg.SameNameMode > 0)) WriteValue(out, t, cfg, c, entry, col.number);
        }
        return true;
    }

    const WordTable& Titles() const override { return ChannelTitles(); }
    std::span<const CodedColumn> CodedColumns() const override { return ChannelCodedColumns(); }
    // The scan list, the receive group list (none) and the roaming zone (off).
    const WordTable* WordsBesideNames(int column) const override {
        if (column == 20 || column == 21) return &NoListWords();
        return column == 43 ? &OffWords() : nullptr;
    }
    // The contact, the radio ID, the scan list, the receive group list and the roaming zone.
    bool NamesOtherEntries(int column) const override {
        return column == 9 || column == 10 || column == 20 || column == 21 || column == 43;
    }

    const NumberColumn* ColumnNumbers(int column) const override;
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override;
    bool EntryFits(const ListImport& im, long entry) const override;

private:
    static void WriteValue(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, const ChannelData& c,
                           long entry, int column);
};

void ChannelCodec::WriteValue(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, const ChannelData& c,
                              long entry, int column) {
    const DataSet& d = cfg.work;
    const LanguageTexts& lang = t.Language();
    const auto text = [&](long id) { out.Add(std::u16string_view(t.Get(id))); };
    // The tone list's texts; "off" from the texts looked up once.
    const auto tone = [&](Integer mode, Integer position, Integer code) {
        if (mode == 0) {
            text(10050);
        } else {
            out.Add(std::string_view(GetCtcssDcsText(lang, mode, position, code, c.Define_CTCSS)));
        }
    };
    switch (column) {
        case 0: out.AddNumber(entry); break;
        case 1: out.Add(TrimFixedView(c.Name)); break;
        case 2: out.Add(std::string_view(FormatFre(c.RX_Fre))); break;
        case 3: out.Add(std::string_view(GetTxFreTextOfRecord(c))); break;
        case 4: text(TypeText(c.Type)); break;
        case 5: text(PowerText(c.Power)); break;
        case 6: text(c.WN == 1 ? 20062 : 20061); break;
        case 7: tone(c.Dec_Type, c.Dec_CTCSS, c.Dec_DCS); break;
        case 8: tone(c.Enc_Type, c.Enc_CTCSS, c.Enc_DCS); break;
        case 9: out.Add(std::u16string_view(GetContactName(d, c.Call_ID_Index))); break;
        case 34: {
            const Integer type = GetContactCallType(d, c.Call_ID_Index);
            out.Add(std::u16string_view(type >= 0 && type <= 2 ? t.Get(20550 + type) : std::u16string()));
            break;
        }
        case 32: out.AddNumber(GetContactId(d, c.Call_ID_Index)); break;
        case 10: out.Add(std::u16string_view(GetRadioIdName(d, c.Own_ID))); break;
        case 11:
            if (c.Type < 0) {
                out.Add(std::u16string_view());
            } else if (c.Type % 2 == 0) {
                text(c.RepLock == 1 ? 20066 : c.RepLock == 2 ? 20067 : 20050);
            } else {
                text(c.RepLock == 1 ? 20083 : c.RepLock == 2 ? 20084 : c.RepLock == 3 ? 20088 : 20082);
            }
            break;
        case 12: text(SqlText(c.SQLCON)); break;
        case 13: text(RpgaText(c.RPGA)); break;
        case 14: out.AddNumber(c.DTMFCode + 1LL); break;
        case 15: out.AddNumber(c.RPGRCODE_2T + 1LL); break;
        case 16: out.AddNumber(c.RPGRCODE_5T + 1LL); break;
        case 17: text(PttIdText(c.Ptt_ID)); break;
        case 18: out.AddNumber(c.CC); break;
        case 19: out.Add(std::string_view(c.Slot == 1 ? "2" : "1")); break;
        case 20: {
            const bool used = c.ScanList >= 0 && c.ScanList < kScanLists && d.ScanLists[static_cast<std::size_t>(c.ScanList)].Valid > 0;
            out.Add(used ? TrimFixedView(d.ScanLists[static_cast<std::size_t>(c.ScanList)].Name) : std::u16string_view(t.Get(20089)));
            break;
        }
        case 21: {
            const bool used = c.GroupID >= 1 && c.GroupID <= kRxGroupLists && d.RxGroupLists[static_cast<std::size_t>(c.GroupID - 1)].Valid > 0;
            out.Add(used ? TrimFixedView(d.RxGroupLists[static_cast<std::size_t>(c.GroupID - 1)].G_Name)
                         : std::u16string_view(t.Get(20089)));
            break;
        }
        case 22: text(OnOffText(c.OVIE)); break;
        case 23: text(OnOffText(c.Invert)); break;
        case 24: text(OnOffText(c.TDMA)); break;
        case 25: text(OnOffText(c.TRUNK)); break;
        case 26: text(c.EMG_Kind == 1 ? 20087 : 20086); break;
        case 27:
            if (c.EMG_Key == 0) {
                text(20050);
            } else {
                out.AddNumber(c.EMG_Key);
            }
            break;
        case 28: text(OnOffText(c.OacsuSet)); break;
        case 29: text(OnOffText(c.TalkAround)); break;
        case 30: text(OnOffText(c.Alone)); break;
        case 31: out.Add(std::string_view(FormatFixed(c.Define_CTCSS / 10.0, 1))); break;
        case 33: out.AddNumber(c.R2ToneDecGroup); break;
        case 35: text(OnOffText(c.link_measure)); break;
        case 36: text(OnOffText(c.simplex)); break;
        case 37: text(OnOffText(c.BS_Mode)); break;
        case 38: text(AprsUpDateText(c.AprsUpDate)); break;
        case 39: text(c.DigiAprsUpDate == 1 ? 29985 : 29980); break;
        case 40: text(AprsUpKindText(c.AprsUpKind)); break;
        case 41: out.AddNumber(c.DigiAprsUpNum + 1LL); break;
        case 42: out.Add(std::string_view(CorrectFreValueToText(c.Offset_Fre_Ex))); break;
        case 43: out.Add(std::u16string_view(GetRoamZoneName(d, c.CurRoamZone, t.Get(20050)))); break;
        case 44: text(OnOffText(c.Response)); break;
        case 45: out.AddNumber(c.roam_forbid); break;
        case 46: out.AddNumber(c.DmrMode); break;
        case 47: out.AddNumber(c.RXONLY); break;
        case 48: out.AddNumber(c.R5toneBot); break;
        case 49: out.AddNumber(c.R5toneEot); break;
        case 50: out.AddNumber(c.AutoScan); break;
        case 51: out.AddNumber(c.AnaAprsMute); break;
        case 52: out.AddNumber(c.SctTxTalkAliasEn); break;
        case 53: out.AddNumber(c.AnaAprsTxPath); break;
        case 54: out.AddNumber(c.Arc4_Key); break;
        case 55: out.AddNumber(c.ex_emg_kind); break;
        default: out.Add(std::u16string_view()); break;
    }
}

// The channel's own CTCSS tone, which the decode and encode tones and its own column give.
constexpr int kUserToneField = 1;

// A squelch tone from its text: a number is a CTCSS tone (of the list, else the user tone), a word
// for off in any language off, a text that starts with "D" a DCS code, anything else off (told,
// unless empty).
bool ParseTone(ListImport& im, int column, std::u16string_view text, Integer& mode, Integer& tone, Integer& code,
               Integer& userTone) {
    if (const std::optional<double> number = ParseListNumber(text)) {
        mode = 1;
        code = 0;
        // In the tenths of a hertz the field and the radio hold, as the tone list shows them.
        const std::optional<long long> tenths = WholeInRange(*number * 10, -32768, 32767);
        if (!tenths) return false;
        const std::string shown = FormatFixed(static_cast<double>(*tenths) / 10.0, 1);
        const auto& list = CtcssList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == shown) {
                tone = static_cast<Integer>(i);
                return true;
            }
        }
        tone = 51;
        userTone = static_cast<Integer>(*tenths);
        im.SetsSharedField(kUserToneField, column, text, static_cast<double>(*tenths));
        return true;
    }
    tone = 0;
    code = 0;
    const bool off = im.WordValue(column, text).has_value();
    if (off || text.empty() || text[0] != u'D') {
        mode = 0;
        if (!off && !text.empty()) im.NoteWordNotKnown(column, text, im.Words().OwnWord(ToneOffWords(), 0));
        return true;
    }
    mode = 2;
    const std::u16string_view digits = text.substr(1, 3);
    bool octal = !digits.empty();
    int value = 0;
    for (const char16_t c : digits) {
        octal = octal && c >= u'0' && c <= u'7';
        value = value * 8 + (c - u'0');
    }
    if (octal) code = static_cast<Integer>(value + (text.back() == u'I' ? 512 : 0));
    return true;
}

const NumberColumn* ChannelCodec::ColumnNumbers(int column) const {
    for (const ChannelColumn& c : kColumns) {
        if (c.number == column) return c.numbers;
    }
    return nullptr;
}

bool ChannelCodec::ParseField(ListImport& im, long entry, int column, std::u16string_view text) const {
    const auto i = static_cast<std::size_t>(entry - 1);
    if (i >= static_cast<std::size_t>(kChannels)) return false;
    ChannelData& c = im.Staging().ChannelList[i];
    ImportRefs& refs = im.Refs;
    // Number rule for a whole-number field: a number outside the field is a read error; a text
    // that is no number leaves `otherwise` (or the field when there is none).
    const auto whole = [&](auto& field, long long low, long long high, std::optional<long long> otherwise) {
        const WholeValue v = ReadWholeValue(text, low, high);
        if (v.isNumber && !v.value) return false;
        if (v.value) {
            field = static_cast<std::remove_reference_t<decltype(field)>>(*v.value);
        } else if (otherwise) {
            field = static_cast<std::remove_reference_t<decltype(field)>>(*otherwise);
        }
        return true;
    };
    const auto integer = [&](Integer& field, std::optional<long long> otherwise) {
        return whole(field, -32768, 32767, otherwise);
    };
    // A byte that must be a number.
    const auto byteStrict = [&](Byte& field) {
        const WholeValue v = ReadWholeValue(text, 0, 255);
        if (!v.value) return false;
        field = static_cast<Byte>(*v.value);
        return true;
    };
    const auto byteOrZero = [&](Byte& field) { return whole(field, 0, 255, 0); };
    const auto coded = [&](auto& field) {
        field = static_cast<std::remove_reference_t<decltype(field)>>(im.CodedValue(column, text));
    };
    // An entry's number of a list, which the field holds less 1.
    const auto minusOne = [&](Integer& field) {
        const WholeValue v = ReadWholeValue(text, static_cast<long long>(kListEntryField.low),
                                            static_cast<long long>(kListEntryField.high));
        if (v.isNumber && !v.value) return false;
        field = v.value ? static_cast<Integer>(*v.value - 1) : Integer{0};
        return true;
    };
    switch (column) {
        case 1:
            SetFixedText(c.Name, list_columns::CutToField(im, column, text, c.Name));
            c.Valid = 1;
            return true;
        // A frequency the radio cannot hold is a number outside the field.
        case 2:
            if (const auto v = ParseListNumber(text)) {
                if (FitOf(kFrequency, *v) == NumberFit::OutOfRange) return false;
                c.RX_Fre = *v;
            }
            return true;
        case 3:
            if (const auto v = ParseListNumber(text)) {
                if (FitOf(kFrequency, *v) == NumberFit::OutOfRange) return false;
                // In the radio's steps of 10 Hz, so the offset reads back as written.
                const auto offset = [](double mhz) { return std::nearbyint(mhz * 100000.0) / 100000.0; };
                if (*v > c.RX_Fre) {
                    c.Dup = 1;
                    c.Offset_Fre = offset(*v - c.RX_Fre);
                } else if (*v < c.RX_Fre) {
                    c.Dup = 2;
                    c.Offset_Fre = offset(c.RX_Fre - *v);
                } else {
                    c.Dup = 0;
                    c.Offset_Fre = 0;
                }
            }
            return true;
        case 4: coded(c.Type); return true;
        case 5: coded(c.Power); return true;
        case 6: coded(c.WN); return true;
        case 7: return ParseTone(im, column, text, c.Dec_Type, c.Dec_CTCSS, c.Dec_DCS, c.Define_CTCSS);
        case 8: return ParseTone(im, column, text, c.Enc_Type, c.Enc_CTCSS, c.Enc_DCS, c.Define_CTCSS);
        case 9: refs.ImportChannelContactName[i].assign(text); return true;
        case 34: coded(refs.ImportChannelContactCallType[i]); return true;
        case 32:
            if (!text.empty()) im.NoteLookupCell(LookupCellsAt(refs.ImportChannelContactIdCells, i), column, text);
            return whole(refs.ImportChannelContactId[i], INT32_MIN, INT32_MAX, std::nullopt);
        case 10: refs.ImportChannelRadioIdName[i].assign(text); return true;
        case 11: coded(c.RepLock); return true;
        case 12: coded(c.SQLCON); return true;
        case 13: coded(c.RPGA); return true;
        case 14: return minusOne(c.DTMFCode);
        case 15: return minusOne(c.RPGRCODE_2T);
        case 16: return minusOne(c.RPGRCODE_5T);
        case 17: coded(c.Ptt_ID); return true;
        case 18: return integer(c.CC, 0);
        case 19: coded(c.Slot); return true;
        case 20: refs.ImportChannelScanListName[i].assign(text); return true;
        case 21: refs.ImportChannelRxGroupName[i].assign(text); return true;
        case 22: coded(c.OVIE); return true;
        case 23: coded(c.Invert); return true;
        case 24: coded(c.TDMA); return true;
        case 25: coded(c.TRUNK); return true;
        case 26: coded(c.EMG_Kind); return true;
        case 27:
            // A key's number, or the word for none.
            if (!ParseListNumber(text) && !text.empty() && !im.WordValue(column, text)) {
                im.NoteWordNotKnown(column, text, im.Words().OwnWord(OffWords(), 0));
            }
            return integer(c.EMG_Key, 0);
        case 28: coded(c.OacsuSet); return true;
        case 29: coded(c.TalkAround); return true;
        case 30: coded(c.Alone); return true;
        case 31: {
            const std::optional<double> v = ParseListNumber(text);
            if (!v) {
                c.Define_CTCSS = 2511;
                im.SetsSharedField(kUserToneField, column, text, c.Define_CTCSS);
                return true;
            }
            const std::optional<long long> tenths = WholeInRange(*v * 10, -32768, 32767);
            if (!tenths) return false;
            c.Define_CTCSS = static_cast<Integer>(*tenths);
            im.SetsSharedField(kUserToneField, column, text, static_cast<double>(*tenths));
            return true;
        }
        case 33: {
            const WholeValue v = ReadWholeValue(text, -32768, 32767);
            if (!v.value) return false;
            c.R2ToneDecGroup = static_cast<Integer>(*v.value);
            return true;
        }
        case 35: coded(c.link_measure); return true;
        case 36: coded(c.simplex); return true;
        case 37: coded(c.BS_Mode); return true;
        case 38: coded(c.AprsUpDate); return true;
        case 39: coded(c.DigiAprsUpDate); return true;
        case 40: coded(c.AprsUpKind); return true;
        case 41: {
            // A report channel's number, to the nearest whole one; any other value gives the first.
            c.DigiAprsUpNum = 0;
            const std::optional<double> v = ParseListNumber(text);
            if (v && FitOf(kReportChannel, *v) != NumberFit::OutOfRange) {
                c.DigiAprsUpNum = static_cast<Byte>(NearestStep(kReportChannel, *v) - 1);
            }
            return true;
        }
        case 42: {
            c.Offset_Fre_Ex = 0;
            const std::optional<double> v = ParseListNumber(text);
            if (!v || !(std::fabs(*v) <= kCorrectionTaken)) return true;
            if (FitOf(kCorrection, *v) == NumberFit::OutOfRange) return false;
            c.Offset_Fre_Ex = static_cast<Integer>(std::nearbyint(InSteps(kCorrection, *v)));
            return true;
        }
        case 43: refs.ImportChannelRoamZoneName[i].assign(text); return true;
        case 44: coded(c.Response); return true;
        case 45: return byteStrict(c.roam_forbid);
        case 46: {
            if (!byteStrict(c.DmrMode)) return false;
            if (c.DmrMode <= 3) {
                const DmrModePair pair = DmrModeToPair(c.DmrMode);
                c.simplex = pair.simplex;
                c.TDMA = pair.TDMA;
            }
            return true;
        }
        case 47: return byteStrict(c.RXONLY);
        case 48: return byteStrict(c.R5toneBot);
        case 49: return byteStrict(c.R5toneEot);
        case 50: return byteStrict(c.AutoScan);
        case 51: return byteStrict(c.AnaAprsMute);
        case 52: return byteOrZero(c.SctTxTalkAliasEn);
        case 53: return byteOrZero(c.AnaAprsTxPath);
        case 54: return byteOrZero(c.Arc4_Key);
        case 55: return byteOrZero(c.ex_emg_kind);
        default: return true;
    }
}

bool ChannelCodec::EntryFits(const ListImport& im, long entry) const {
    const auto i = static_cast<std::size_t>(entry - 1);
    if (i >= static_cast<std::size_t>(kChannels)) return false;
    // The references are found again by the commit; what the file says of them is no index yet.
    ChannelData c = im.Staging().ChannelList[i];
    c.Call_ID_Index = 0;
    c.Own_ID = 0;
    c.ScanList = 255;
    c.GroupID = 0;
    c.DTMFCode = 0;
    c.RPGRCODE_2T = 0;
    c.RPGRCODE_5T = 0;
    c.CurRoamZone = 0;
    return ChannelFitsImage(c);
}

}  // namespace

const ListKindCodec& ChannelListCodec() {
    static const ChannelCodec codec;
    return codec;
}

}  // namespace k230r
