/*
 * Turns values into the radio's byte encodings and back, and keeps the side records that go with
 * the bytes. Encoders put BCD numbers, bitmap bits, little-endian words, digit codes and texts
 * into Image, and decoders read them back through the matching getters. The marking methods
 * translate byte ranges into 16-byte blocks and choose by WriteMapMarking which of two BlockMaps
 * receives them. Texts that the encoding alters are gathered on the way in and later worded by
 * DescribeChangedTexts. ClearCommImage starts a new image; because bitmap bits are only ORed in,
 * it has to come before an encoding run.
 */
#include "image/radio_image.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "core/model/freq_codec.h"
#include "core/text/pub_fun.h"
#include "lists/cell_format.h"

namespace k230r {

// Walks the set bits of used_ from the lowest up; summary &= summary - 1 removes the bit just
// handled. Bit 3 of used_[1] stands for word 64 + 3 = 67. The loop works on a copy of the summary,
// so f may change bits_ freely.
template <class F>
void BlockMap::ForEachUsedWord(F&& f) const {
    for (std::uint32_t u = 0; u < used_.size(); ++u) {
        for (auto summary = used_[u]; summary != 0; summary &= summary - 1) {
            f(u * 64 + static_cast<std::uint32_t>(std::countr_zero(summary)));
        }
    }
}

// The words are found through used_, so they are zeroed before used_ is; the other way round, old
// marks would stay in bits_.
void BlockMap::Clear() {
    ForEachUsedWord([this](std::uint32_t w) { bits_[w] = 0; });
    std::fill(used_.begin(), used_.end(), 0);
}

void BlockMap::SetRange(std::uint32_t first, std::uint32_t last) {
    if (first > last) return;
    // As Set block by block: the blocks inside the map are set before the first outside it fails.
    const std::uint32_t end = std::min(last, kBlocks - 1);
    // Blocks 60 to 130 touch three words: bits 60-63 of word 0, all of word 1 and bits 0-2 of word
    // 2. When first already lies outside the map, the loop does not run and only the throw below
    // happens.
    for (std::uint32_t w = first / 64; first <= end && w <= end / 64; ++w) {
        const std::uint32_t from = w == first / 64 ? first % 64 : 0;
        const std::uint32_t to = w == end / 64 ? end % 64 : 63;
        // The left mask keeps the bits up to `to`, the right one those from `from` on. Both shift
        // counts stay within 0..63, as a shift by 64 would be undefined.
        bits_[w] |= (~std::uint64_t{0} >> (63 - to)) & (~std::uint64_t{0} << from);
        used_[w / 64] |= std::uint64_t{1} << (w % 64);
    }
    if (last >= kBlocks) throw ImageRangeError(std::max(first, kBlocks) * 16u);
}

std::size_t BlockMap::Count() const {
    std::size_t count = 0;
    ForEachUsedWord([&](std::uint32_t w) { count += static_cast<std::size_t>(std::popcount(bits_[w])); });
    return count;
}

// The word holding `from` is looked at directly, with the bits below `from` masked off; later
// words are reached through used_, so long empty stretches cost one test per 64 words.
std::uint32_t BlockMap::NextSet(std::uint32_t from) const {
    if (from >= kBlocks) return kBlocks;
    std::uint32_t w = from / 64;
    const std::uint64_t word = bits_[w] & (~std::uint64_t{0} << (from % 64));
    if (word != 0) return w * 64 + static_cast<std::uint32_t>(std::countr_zero(word));
    // The next word with a mark, found through the summary.
    for (++w; w < bits_.size();) {
        std::uint32_t u = w / 64;
        std::uint64_t summary = used_[u] & (~std::uint64_t{0} << (w % 64));
        // Only the first summary word needs its lower bits masked; the ones after it lie wholly
        // past the starting point.
        while (summary == 0) {
            if (++u == used_.size()) return kBlocks;
            summary = used_[u];
        }
        w = u * 64 + static_cast<std::uint32_t>(std::countr_zero(summary));
        // A summary bit says only that the word may hold a mark, so the word itself is tested
        // before its lowest bit is taken.
        if (bits_[w] != 0) return w * 64 + static_cast<std::uint32_t>(std::countr_zero(bits_[w]));
        ++w;
    }
    return kBlocks;
}

std::vector<std::uint32_t> BlockMap::Blocks() const {
    std::vector<std::uint32_t> blocks;
    ForEachUsedWord([&](std::uint32_t w) {
        for (auto word = bits_[w]; word != 0; word &= word - 1) {
            blocks.push_back(w * 64 + static_cast<std::uint32_t>(std::countr_zero(word)));
        }
    });
    return blocks;
}

// TransferPassMap is left alone here. changedAt_ holds positions in changedTexts_, so the two must
// be emptied together. The old export cells keep their strings; resetting the row count lets new
// rows overwrite them.
void RadioImage::ClearCommImage() {
    Image.Clear();
    changedTexts_.clear();
    changedAt_.clear();
    if (BlockMarkMode != 0) {
        BlockMarkMap.Clear();
        AutoTestRowCount = 0;
    }
}

// Switches on categories 0 to 17 and leaves the last one, 18, off.
void RadioImage::InitAutoTestFlags() {
    for (int i = 0; i < kCategoryFlags; ++i) CategoryWriteFlags[i] = i < 18 ? 1 : 0;
}

// While WriteMapMarking is on, the category flag does not matter. Any nonzero value counts as on,
// including its initial -1.
bool RadioImage::IsMarkCommBlock(Integer categoryFlag) const {
    return WriteMapMarking != 0 || (categoryFlag > 0 && BlockMarkMode != 0);
}

// With WriteMapMarking at 0 the marks go to BlockMarkMap whatever BlockMarkMode says; whether to
// mark at all is for the caller to ask IsMarkCommBlock.
void RadioImage::MarkCommBlocks(std::uint32_t address, std::uint32_t count) {
    // Without this, address + count - 1 would name the byte before the address, and wrap around at
    // address 0.
    if (count == 0) return;
    CommImage::Check(address, count);
    auto& map = WriteMapMarking != 0 ? TransferPassMap : BlockMarkMap;
    // Both ends are inclusive, so a partly covered block is marked whole: 2 bytes at 0x1F mark
    // blocks 1 and 2.
    map.SetRange(address / 16, (address + count - 1) / 16);
}

void RadioImage::MarkContactCommBlocks(std::uint32_t address, std::uint32_t count) {
    if (count == 0) return;
    CommImage::Check(address, count);
    auto& map = WriteMapMarking != 0 ? TransferPassMap : BlockMarkMap;
    // Each block is moved on its own, since a run may pass the end of the used part of a bank:
    // blocks 6249 and 6250 are marked as 6249 and 6250 + 10134 = 16384. A single SetRange would
    // mark the gap between them instead.
    for (std::uint32_t b = address / 16; b <= (address + count - 1) / 16; ++b) map.Set(GetBankBlockIndex(b));
}

// Fills a cell of the current row without moving on to the next. The 40020 cells hold rows 0 to
// 4001; a column or row beyond them throws, with the cell number in place of an address.
void RadioImage::SetAutoTestItem(int column, std::string_view title, std::string_view value) {
    const long cell = static_cast<long>(AutoTestRowCount) * 10 + column;
    if (column < 0 || column > 9 || cell >= static_cast<long>(AutoTestCells.size())) {
        throw ImageRangeError(static_cast<std::uint32_t>(cell));
    }
    AutoTestCells[static_cast<std::size_t>(cell)] = std::string(title) + "|" + std::string(value);
}

// The text numbers of power, bandwidth and channel type are a base plus the stored value, so Power
// 1 shows text 10058. The row count grows only after all ten cells are set; if one throws, the
// next channel reuses the row.
void RadioImage::AddAutoTestChannel(const ChannelData& r, int d1, int d2, const LanguageTexts& ui) {
    if (WriteMapMarking != 0) return;
    SetAutoTestItem(0, "显示信道ID", std::to_string(r.ID + d1));
    SetAutoTestItem(1, "通信信道ID", std::to_string(r.ID + d2));
    SetAutoTestItem(2, "接收频率", FormatFre(r.RX_Fre));
    SetAutoTestItem(3, "发射频率", GetTxFreTextOfRecord(r));
    SetAutoTestItem(4, "解码", GetCtcssDcsText(ui, r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS));
    SetAutoTestItem(5, "编码", GetCtcssDcsText(ui, r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS));
    SetAutoTestItem(6, "功率", ui.GetLangText(10057 + r.Power, "OTHER"));
    SetAutoTestItem(7, "宽窄带", ui.GetLangText(10061 + r.WN, "OTHER"));
    SetAutoTestItem(8, "可选信令", GetOptSignalText(ui, r.RPGA));
    SetAutoTestItem(9, "信道类型", ui.GetLangText(10053 + r.Type, "OTHER"));
    ++AutoTestRowCount;
}

std::string RadioImage::GetCommDataHexText(std::uint32_t address, std::uint32_t count) const {
    std::string text;
    text.reserve(count * 3);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t at = address + i;
        if (i > 0) text += at % 16 == 0 ? "\r\n" : " ";
        // Bytes past the end of the image are shown as 00, so a dump for a failure report can run
        // over the end.
        const Byte b = at < CommImage::kSize ? Image.ReadByte(at) : Byte{0};
        text += ByteToHex(b);
    }
    return text;
}

// Digits are packed in pairs: "43350000" becomes 43 35 00 00. The characters are not tested here,
// so GetFreBcdText has to supply at least eight digits.
void RadioImage::SetFreBcd(std::uint32_t address, Double frequency) {
    const std::string digits = GetFreBcdText(frequency).substr(0, 8);
    for (int i = 0; i < 4; ++i) {
        const Byte high = static_cast<Byte>(digits[2 * i] - '0');
        const Byte low = static_cast<Byte>(digits[2 * i + 1] - '0');
        Image.WriteByte(address + static_cast<std::uint32_t>(i), static_cast<Byte>(high << 4 | low));
    }
}

namespace {

// On false, value holds the pairs read before the bad byte. That is why the getters below read
// into a local and leave their output untouched on failure.
bool ReadBcd(const CommImage& image, std::uint32_t address, std::uint32_t bytes, long long& value) {
    return ReadBcdBytes(bytes, [&](std::uint32_t k) { return image.ReadByte(address + k); }, value);
}

void WriteBcd(CommImage& image, std::uint32_t address, std::uint32_t bytes, long long value) {
    WriteBcdBytes(bytes, value, [&](std::uint32_t k, Byte b) { image.WriteByte(address + k, b); });
}

}  // namespace

bool RadioImage::GetFreBcd(std::uint32_t address, Double& frequency) const {
    long long value = 0;
    if (!ReadBcd(Image, address, 4, value)) return false;
    // 43 35 00 00 reads as 43350000 and gives 433.5 MHz.
    frequency = static_cast<Double>(value) / 100000.0;
    return true;
}

void RadioImage::SetFmFreBcd(std::uint32_t address, Double frequency) {
    const std::string digits = GetFmFreBcdText(frequency);
    // Only the last six digits fit in 3 bytes. A text "10110" is stored as 01 01 10, which
    // GetFmFreBcd reads back as 101.1.
    WriteBcd(Image, address, 3, std::stoll(digits.substr(digits.size() > 6 ? digits.size() - 6 : 0)));
}

bool RadioImage::GetFmFreBcd(std::uint32_t address, Double& frequency) const {
    long long value = 0;
    if (!ReadBcd(Image, address, 3, value)) return false;
    frequency = static_cast<Double>(value) / 100.0;
    return true;
}

void RadioImage::SetIdBcd(std::uint32_t address, Long id) {
    // A negative ID is stored as 0, and a longer one keeps its last eight digits: 123456789 is
    // stored as 23 45 67 89.
    WriteBcd(Image, address, 4, id < 0 ? 0 : id % 100000000);
}

bool RadioImage::GetIdBcd(std::uint32_t address, Long& id) const {
    long long value = 0;
    if (!ReadBcd(Image, address, 4, value)) return false;
    id = static_cast<Long>(value);
    return true;
}

// With used false the byte keeps its value: a bit set earlier is not cleared. Index 10 is bit 2 of
// the byte at base + 1.
void RadioImage::SetBitmapBit(std::uint32_t base, int index, bool used) {
    // Tested before the cast below, which would turn a negative index into a huge offset.
    if (index < 0) throw ImageRangeError(base);
    const std::uint32_t at = base + static_cast<std::uint32_t>(index) / 8;
    const Byte b = Image.ReadByte(at);
    Image.WriteByte(at, static_cast<Byte>(b | (used ? 1 << (index % 8) : 0)));
}

bool RadioImage::GetBitmapBit(std::uint32_t base, int index) const {
    if (index < 0) throw ImageRangeError(base);
    return (Image.ReadByte(base + static_cast<std::uint32_t>(index) / 8) >> (index % 8)) & 1;
}

void RadioImage::SetWord(std::uint32_t address, std::uint16_t value) {
    const Byte bytes[2] = {static_cast<Byte>(value), static_cast<Byte>(value >> 8)};
    Image.Write(address, bytes);
}

std::uint16_t RadioImage::GetWord(std::uint32_t address) const {
    return static_cast<std::uint16_t>(Image.ReadByte(address) | Image.ReadByte(address + 1) << 8);
}

void RadioImage::SetLong(std::uint32_t address, std::uint32_t value) {
    const Byte bytes[4] = {static_cast<Byte>(value), static_cast<Byte>(value >> 8), static_cast<Byte>(value >> 16),
                           static_cast<Byte>(value >> 24)};
    Image.Write(address, bytes);
}

std::uint32_t RadioImage::GetLong(std::uint32_t address) const {
    Byte bytes[4];
    Image.Read(address, bytes);
    // The bytes are widened to 32 unsigned bits before shifting, so a top byte of 0x80 or more
    // does not reach the sign bit of an int.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Length decides how many digits go out, not the text: Length 3 with "1A5" gives 01 0A 05 and
// thirteen 0xFF, and a Length of 0 or less gives sixteen 0xFF. The bytes are written one by one,
// so those before a failing position are already in the image when it throws.
void RadioImage::SetDTMFCodeCommData(std::uint32_t address, const DtmfCodeData& code) {
    const auto digits = TrimFixedString(code.Code);
    for (int k = 0; k < 16; ++k) {
        Byte value = 0xFF;
        if (k < code.Length) {
            // A position the code does not fill, or a character that is no hex digit, cannot
            // be sent: a failure of the calling encoder.
            if (k >= static_cast<int>(digits.size())) throw ImageRangeError(address);
            const char16_t c = digits[static_cast<std::size_t>(k)];
            if (c >= u'0' && c <= u'9') {
                value = static_cast<Byte>(c - u'0');
            } else if (c >= u'A' && c <= u'F') {
                value = static_cast<Byte>(c - u'A' + 10);
            } else if (c >= u'a' && c <= u'f') {
                value = static_cast<Byte>(c - u'a' + 10);
            } else {
                throw ImageRangeError(address);
            }
        }
        Image.WriteByte(address + static_cast<std::uint32_t>(k), value);
    }
}

void RadioImage::GetDTMFCodeFromCommData(std::uint32_t address, DtmfCodeData& code) const {
    std::u16string digits;
    for (std::uint32_t k = 0; k < 16; ++k) {
        const Byte b = Image.ReadByte(address + k);
        // Any byte above 15 ends the code, not only 0xFF.
        if (b > 15) break;
        digits.push_back(static_cast<char16_t>(b < 10 ? u'0' + b : u'A' + b - 10));
    }
    code.Length = static_cast<Integer>(digits.size());
    // The terminator is added after Length is taken, so it is not counted.
    digits.push_back(u'\0');
    code.Code.assign(digits);
}

// All digits are converted into a buffer before the image is touched, which is what leaves the
// image unchanged on false. "ABC" becomes AB 0C.
bool RadioImage::SetHexKeyCommData(std::uint32_t address, std::u16string_view digits, int maxBytes) {
    // Keys are a few dozen bytes: they are gathered on the stack.
    Byte buffer[64];
    std::vector<Byte> large;
    std::size_t count = 0;
    const std::size_t needed = (digits.size() + 1) / 2;
    if (needed > sizeof buffer) large.resize(needed);
    Byte* bytes = needed > sizeof buffer ? large.data() : buffer;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int pair = 0;
        const std::size_t end = std::min(digits.size(), i + 2);
        for (std::size_t k = i; k < end; ++k) {
            const char16_t c = digits[k];
            int value;
            if (c >= u'0' && c <= u'9') {
                value = c - u'0';
            } else if (c >= u'A' && c <= u'F') {
                value = c - u'A' + 10;
            } else if (c >= u'a' && c <= u'f') {
                value = c - u'a' + 10;
            } else {
                return false;
            }
            pair = pair * 16 + value;
        }
        bytes[count++] = static_cast<Byte>(pair);
    }
    // A negative maxBytes counts as 0, so then only an empty key is accepted.
    if (count > static_cast<std::size_t>(maxBytes > 0 ? maxBytes : 0)) return false;
    Image.Write(address, std::span<const Byte>(bytes, count));
    return true;
}

std::size_t RadioImage::GetHexDigits(std::uint32_t address, int n, char16_t* out) const {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    if (n <= 0) return 0;
    std::size_t count = 0;
    const auto full = static_cast<std::uint32_t>(n / 2);
    for (std::uint32_t i = 0; i < full; ++i) {
        const Byte b = Image.ReadByte(address + i);
        out[count++] = kDigits[b >> 4];
        out[count++] = kDigits[b & 0xF];
    }
    if (n % 2 == 1) {
        const Byte last = Image.ReadByte(address + full);
        // An odd digit count normally finds a value below 16 here. A larger byte yields two
        // digits, one more than asked, which is why `out` needs n + 1 units: n = 3 with AB CD
        // gives "ABCD".
        if (last >= 16) out[count++] = kDigits[last >> 4];
        out[count++] = kDigits[last & 0xF];
    }
    return count;
}

std::u16string RadioImage::GetHexStrFromCommData(std::uint32_t address, int n) const {
    std::u16string text(n > 0 ? static_cast<std::size_t>(n) + 1 : 0, u'\0');
    text.resize(GetHexDigits(address, n, text.data()));
    return text;
}

void RadioImage::NoteChangedText(std::u16string_view text, std::u16string held, const ShownPlace& place) {
    // The position stored is the size before the push below, so the new entry must be appended
    // right after. A text already known only raises its count and keeps the first place and held
    // text.
    const auto [at, first] = changedAt_.emplace(text, changedTexts_.size());
    if (!first) {
        ++changedTexts_[at->second].more;
        return;
    }
    changedTexts_.push_back(ChangedText{std::u16string(text), std::move(held), place});
}

void RadioImage::NoteCutChars(std::u16string_view text, std::size_t room, const ShownPlace& place) {
    const std::u16string_view trimmed = TrimFixedView(text);
    // The cut can leave characters at the end that TrimFixedView drops, so the held text is
    // trimmed once more.
    if (trimmed.size() > room) NoteChangedText(trimmed, std::u16string(TrimFixedView(trimmed.substr(0, room))), place);
}

void RadioImage::SetCommText(std::uint32_t address, std::u16string_view text, int n, const RadioTextCodec& codec,
                             const ShownPlace& place) {
    if (n <= 0) {
        // A field without room holds nothing, so any text that is not empty after trimming is
        // noted as lost entirely.
        if (!TrimFixedView(text).empty()) NoteChangedText(TrimFixedView(text), std::u16string(), place);
        return;
    }
    std::optional<std::u16string> changed;
    // Moves the held text out of `changed`, so it may run only once per call; each of the two
    // paths below calls it once.
    const auto noteChange = [&] {
        if (changed) NoteChangedText(TrimFixedView(text), std::move(*changed), place);
    };
    // The codec writes straight into the image when a span is available; otherwise the field is
    // built in a buffer and copied over at the end.
    if (const auto inPlace = Image.WriteSpan(address, static_cast<std::uint32_t>(n)); !inPlace.empty()) {
        codec.SetCommText(inPlace, text, changed);
        noteChange();
        return;
    }
    const auto size = static_cast<std::size_t>(n);
    Byte buffer[kFieldBuffer];
    std::vector<Byte> large;
    // The min keeps the span inside the stack buffer even for a larger field, for which it is
    // replaced by the heap buffer just below.
    std::span<Byte> field(buffer, std::min(size, kFieldBuffer));
    if (size > kFieldBuffer) {
        large.resize(size);
        field = large;
    }
    codec.SetCommText(field, text, changed);
    noteChange();
    Image.Write(address, field);
}

std::u16string RadioImage::GetCommText(std::uint32_t address, int n, const RadioTextCodec& codec) const {
    // No bytes gives a single terminator, not an empty string.
    if (n <= 0) return std::u16string(1, u'\0');
    std::vector<Byte> field(static_cast<std::size_t>(n));
    Image.Read(address, field);
    return codec.GetCommText(field);
}

// Records the failure and shows it but does not throw, so the calling encoder has to stop by
// itself. The decoder reports below work the same way on GetCommDataOK.
void RadioImage::EncoderFailed(Notifier& notifier, std::string_view text) {
    SetCommDataOK = 0;
    notifier.Show(text, MsgButtons::Ok);
}

void RadioImage::DecoderFailed(Notifier& notifier, std::string_view prefix, long index, std::uint32_t address,
                               std::uint32_t dumpCount) {
    GetCommDataOK = 0;
    notifier.Show(std::string(prefix) + std::to_string(index) + "---" + AddressHex(address) + "\r\n" +
                      GetCommDataHexText(address, dumpCount),
                  MsgButtons::Ok);
}

std::string RadioImage::GetDumpPartsText(std::initializer_list<DumpPart> parts) const {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += "\r\n";
        // Only the heading uses the substitute address; the dump and its line breaks follow the
        // address the bytes come from.
        const std::uint32_t shown = part.shownAddress == DumpPart::kDumpedAddress ? part.address : part.shownAddress;
        text += AddressHex(shown) + "\r\n" + GetCommDataHexText(part.address, part.count);
    }
    return text;
}

void RadioImage::DecoderFailedWithDumps(Notifier& notifier, std::string_view head, std::initializer_list<DumpPart> parts) {
    GetCommDataOK = 0;
    notifier.Show(std::string(head) + GetDumpPartsText(parts), MsgButtons::Ok);
}

void RadioImage::DecoderFailedWithText(Notifier& notifier, std::string_view report) {
    GetCommDataOK = 0;
    notifier.Show(report, MsgButtons::Ok);
}

// False can also follow a successful copy, when the record's link leaves the table; a caller tells
// the cases apart by whether destination has grown. A chain that loops back ends once destination
// reaches kSmsEntries.
bool RadioImage::CopyPreSMSItem(DataSet& data, int& destination, int& source) const {
    if (source < 0 || source >= kSmsEntries || destination < 0 || destination >= kSmsEntries) return false;
    const SmsData& from = PreSmsChainList[static_cast<std::size_t>(source)];
    if (from.Valid <= 0) return false;
    SmsData& to = data.PrefabSmsList[static_cast<std::size_t>(destination)];
    to.Valid = 1;
    to.SmsKind = from.SmsKind;
    to.Number = from.Number;
    to.Context = from.Context;
    ++destination;
    source = from.NextIndex;
    return source >= 0 && source < kSmsEntries;
}

// With messages 2 and 7 used, -1 gives 2, 2 gives 7 and 7 gives 255. An index below -1 starts at 0
// as well.
Byte GetNextPreSMSIndex(const DataSet& data, int index) {
    for (int i = index < -1 ? 0 : index + 1; i < kSmsEntries; ++i) {
        if (data.PrefabSmsList[static_cast<std::size_t>(i)].Valid > 0) return static_cast<Byte>(i);
    }
    return 0xFF;
}

// With banks of 0x40000 bytes of which 100000 are used, base + 0x40005 is bank 1, offset 5, and
// gives 100005. The address must not lie below base, since the unsigned difference would wrap
// around.
std::uint32_t GetContactAddr(std::uint32_t address, std::uint32_t base, std::uint32_t bankSize,
                             std::uint32_t usedBytes, Notifier& notifier) {
    const std::uint32_t d = (address - base) / bankSize;
    const std::uint32_t r = (address - base) % bankSize;
    if (r >= usedBytes) notifier.Show("GetContactAddr Error!", MsgButtons::Ok);
    return r + d * usedBytes;
}

std::string AddressHex(std::uint32_t address) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", address);
    return buffer;
}

ListedMessage DescribeChangedTexts(const std::vector<RadioImage::ChangedText>& changed, const LanguageTexts& texts) {
    if (changed.empty()) return {};
    return ListItems(
        texts.GetLangText(99165, "OTHER"), changed.size(),
        [&](std::size_t i) {
            const RadioImage::ChangedText& c = changed[i];
            std::string place = DescribeShownPlace(c.place, texts, false);
            // The count of further places is attached only to a place that has a name; without one
            // it is left out.
            if (c.more > 0 && !place.empty()) place += " " + WithValue(texts.GetLangText(99362, "OTHER"), std::to_string(c.more));
            return KeptTextLine(place, c.text, c.held);
        },
        texts.GetLangText(99162, "OTHER"));
}

}  // namespace k230r
