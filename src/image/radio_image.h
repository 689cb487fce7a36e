// The radio image and what every encoder and decoder shares: the conversion flags, the marking of
// the 16-byte blocks a write must send, the production export's block map and rows, the shared
// encodings (BCD frequencies and IDs, used bitmaps, references) and the failure reports.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/shown_place.h"
#include "core/rules/listed_message.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/text/radio_text.h"
#include "core/platform/trace_log.h"
#include "image/comm_image.h"
#include "lists/extended_flags.h"

namespace k230r {

// One bit per 16-byte block of the radio's address space. A second, small map notes which words
// of the first hold marks, so that clearing, counting and listing cost what was marked, not the
// megabyte of the whole map.
class BlockMap {
public:
    static constexpr std::uint32_t kBlocks = CommImage::kSize / 16;
    BlockMap() : bits_(kBlocks / 64, 0), used_(kBlocks / 64 / 64, 0) {}
    void Set(std::uint32_t block) {
        if (block >= kBlocks) throw ImageRangeError(block * 16u);
        const std::uint32_t word = block / 64;
        bits_[word] |= std::uint64_t{1} << (block % 64);
        used_[word / 64] |= std::uint64_t{1} << (word % 64);
    }
    // Set(first) ... Set(last), a word at a time.
    void SetRange(std::uint32_t first, std::uint32_t last);
    bool Test(std::uint32_t block) const { return block < kBlocks && (bits_[block / 64] >> (block % 64)) & 1; }
    void Clear();
    std::size_t Count() const;
    // The first marked block at or after `from`; kBlocks when there is none.
    std::uint32_t NextSet(std::uint32_t from) const;
    // The marked blocks in ascending order.
    std::vector<std::uint32_t> Blocks() const;

private:
    // Hands f the index of every word of bits_ that may hold a mark, in ascending order.
    template <class F>
    void ForEachUsedWord(F&& f) const;

    std::vector<std::uint64_t> bits_;
    std::vector<std::uint64_t> used_;  // bit w: word w of bits_ may hold a mark
};

// BCD: two decimal digits a byte, the first in the high nibble, the most significant pair first.
// The value of `bytes` BCD bytes, byte k from byteAt(k); false at the first nibble above 9 (the
// bytes after it are not read).
template <class ByteAt>
bool ReadBcdBytes(std::uint32_t bytes, ByteAt byteAt, long long& value) {
    value = 0;
    for (std::uint32_t k = 0; k < bytes; ++k) {
        const Byte b = byteAt(k);
        if ((b >> 4) > 9 || (b & 0x0F) > 9) return false;
        value = value * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    return true;
}
// The last 2 x `bytes` decimal digits of a value as BCD bytes, byte k given to put(k, byte), from
// the last byte to the first.
template <class Put>
void WriteBcdBytes(std::uint32_t bytes, long long value, Put put) {
    for (std::uint32_t k = bytes; k-- > 0;) {
        const int pair = static_cast<int>(value % 100);
        value /= 100;
        put(k, static_cast<Byte>((pair / 10) << 4 | (pair % 10)));
    }
}

inline constexpr int kCategoryFlags = 19;
// The objects a transfer covers: entry 0 the contact database, entry 1 everything else; a value
// above 0 chooses.
using ObjectChoice = std::array<Integer, 2>;

// Room for the sort keys of every talk group and every contact-database record.
inline constexpr int kContactKeys = 210000;
inline constexpr int kAutoTestCells = 4002 * 10;  // room for every channel of a full export

// The progress window as a write shows it while it packs and sorts a large contact database.
class WriteProgress {
public:
    virtual ~WriteProgress() = default;
    // The bar and "n%".
    virtual void SetProgressValue(Long percent) = 0;
    // The two steps of preparing a large contact database (false: starts, true: done); each also
    // sets the bar to 0.
    virtual void ReadDataToWrite(bool over) = 0;
    virtual void OrderDataToWrite(bool over) = 0;
};

// Where the image codecs report to, and what they read the texts with. The trace log is
// optional; decoders write their progress lines into it only while its LogEnabled is set. The
// progress window and the event pump are optional too: without them a long write shows nothing.
struct ImageContext {
    Notifier& notifier;
    const RadioTextCodec& text;
    const LanguageTexts& ui;
    TraceLog* log = nullptr;
    // The program's extended option bytes (Init.EXT); absent, every option is off.
    const ExtendedFlagBytes* extendedFlags = nullptr;
    WriteProgress* progress = nullptr;
    EventPump* events = nullptr;

    bool Tracing() const { return log != nullptr && log->LogEnabled; }
    bool ExtendedFlagOn(int index) const {
        return extendedFlags != nullptr && index >= 0 && index < kExtendedFlagCount &&
               (*extendedFlags)[static_cast<std::size_t>(index)] != 0;
    }
    // Callers test Tracing() first, so that a text is built only when it is kept.
    void Trace(std::string_view line) const {
        if (Tracing()) log->WriteLog(line);
    }
    // One turn of the event loop, so the windows repaint during long work.
    void PumpEvents() const {
        if (events != nullptr) events->ProcessEvents();
    }
};

// One address-and-dump part of a decoder's failure report. A part may show another address
// than the one its bytes come from (an area's start above the entry that failed).
struct DumpPart {
    static constexpr std::uint32_t kDumpedAddress = 0xFFFFFFFFu;
    std::uint32_t address;
    std::uint32_t count;
    std::uint32_t shownAddress = kDumpedAddress;
};

class RadioImage {
public:
    CommImage Image;

    Integer SetCommDataOK = -1;
    Integer GetCommDataOK = -1;

    // Block marking: while WriteMapMarking is on, marks go to the write plan; in the production
    // export (BlockMarkMode on) they go to BlockMarkMap for the chosen categories.
    Integer WriteMapMarking = -1;
    Integer BlockMarkMode = 0;
    std::array<Integer, kCategoryFlags> CategoryWriteFlags{};
    BlockMap TransferPassMap;
    BlockMap BlockMarkMap;
    int AutoTestRowCount = 0;
    std::vector<std::string> AutoTestCells = std::vector<std::string>(kAutoTestCells);

    // The prefabricated messages as the radio holds them (record j = message j), filled while
    // they are decoded; CopyPreSMSItem then copies them into the list in chain order.
    std::array<SmsData, kSmsEntries> PreSmsChainList{};

    // The sort keys of the two contact indexes, built by PrepareContactData and laid out by the
    // contact encoder: entries 0 .. TalkGroupKeyCount - 1 are talk groups (ContactKeyValue their
    // index), the entries after them up to ContactKeyCount are contact-database records
    // (ContactKeyAddr the linear offset of the packed entry, once written).
    std::vector<Double> ContactKeyList = std::vector<Double>(kContactKeys);
    std::vector<Long> ContactKeyValue = std::vector<Long>(kContactKeys);
    std::vector<Double> ContactKeyAddr = std::vector<Double>(kContactKeys);
    Long ContactKeyCount = 0;
    Long TalkGroupKeyCount = 0;

    // A text the encoding gave the radio otherwise than it is, and what the radio reads back; where
    // it was written first (the list and item), and at how many more places the same text went.
    struct ChangedText {
        std::u16string text;
        std::u16string held;
        ShownPlace place = {};
        long more = 0;
        bool operator==(const ChangedText&) const = default;
    };
    // The texts changed on their way into the image since it was last cleared (a cut, a
    // character the radio's code page lacks, a byte read as the text's end), each text once, in
    // the order written.
    const std::vector<ChangedText>& ChangedTexts() const { return changedTexts_; }
    // Notes a text, what a read gives back of it, and where it was written.
    void NoteChangedText(std::u16string_view text, std::u16string held, const ShownPlace& place = {});
    // Notes a text of one byte a character of which only the first `room` fit.
    void NoteCutChars(std::u16string_view text, std::size_t room, const ShownPlace& place = {});

    // Sets every byte of the image to 0; in export mode also empties the block map and the rows.
    // Forgets the changed texts.
    void ClearCommImage();

    void InitAutoTestFlags();
    bool IsMarkCommBlock(Integer categoryFlag) const;
    void MarkCommBlocks(std::uint32_t address, std::uint32_t count);
    void MarkContactCommBlocks(std::uint32_t address, std::uint32_t count);
    // One export row of ten "title|value" cells for a channel; nothing while WriteMapMarking is on.
    void AddAutoTestChannel(const ChannelData& channel, int d1, int d2, const LanguageTexts& ui);
    void SetAutoTestItem(int column, std::string_view title, std::string_view value);

    // Hex dump of n image bytes: two upper-case digits a byte, a blank between bytes, CR LF
    // before each byte at a multiple of 16 (but the first).
    std::string GetCommDataHexText(std::uint32_t address, std::uint32_t count) const;

    // Shared encodings ----------------------------------------------------------------------
    // Frequency in MHz as 4 BCD bytes of 10 Hz, most significant pair first.
    void SetFreBcd(std::uint32_t address, Double frequency);
    // False when a byte holds a digit above 9.
    bool GetFreBcd(std::uint32_t address, Double& frequency) const;
    // An FM frequency: 3 BCD bytes of 10 kHz.
    void SetFmFreBcd(std::uint32_t address, Double frequency);
    bool GetFmFreBcd(std::uint32_t address, Double& frequency) const;
    // A DMR ID as 4 BCD bytes of eight decimal digits.
    void SetIdBcd(std::uint32_t address, Long id);
    bool GetIdBcd(std::uint32_t address, Long& id) const;
    // Used bitmaps: bit (i mod 8) of the byte at base + i / 8; the encoder ORs into the byte.
    void SetBitmapBit(std::uint32_t base, int index, bool used);
    bool GetBitmapBit(std::uint32_t base, int index) const;
    // Little-endian words.
    void SetWord(std::uint32_t address, std::uint16_t value);
    std::uint16_t GetWord(std::uint32_t address) const;
    void SetLong(std::uint32_t address, std::uint32_t value);
    std::uint32_t GetLong(std::uint32_t address) const;
    // A DTMF code as 16 digit bytes, 0xFF after its length.
    void SetDTMFCodeCommData(std::uint32_t address, const DtmfCodeData& code);
    void GetDTMFCodeFromCommData(std::uint32_t address, DtmfCodeData& code) const;
    // Keys of hexadecimal digits: two digits a byte from the address on, the first in the high
    // nibble; an odd last digit stands alone in the next byte (0..15). False, with nothing
    // written, for a character that is no hex digit or for more than maxBytes bytes in all.
    bool SetHexKeyCommData(std::uint32_t address, std::u16string_view digits, int maxBytes);
    // n digits: two upper-case digits for each of the first n / 2 bytes, then, for an odd n, the
    // digits of the next byte without a leading zero.
    std::u16string GetHexStrFromCommData(std::uint32_t address, int n) const;
    // The same digits into `out`, which holds n + 1 units; returns how many were written.
    std::size_t GetHexDigits(std::uint32_t address, int n, char16_t* out) const;
    // Texts of n bytes through the radio text codec. Fields of up to kFieldBuffer bytes (every
    // field the radio has) convert without an allocation.
    // A text the radio gets otherwise than it is is noted with `place`.
    void SetCommText(std::uint32_t address, std::u16string_view text, int n, const RadioTextCodec& codec,
                     const ShownPlace& place = {});
    std::u16string GetCommText(std::uint32_t address, int n, const RadioTextCodec& codec) const;
    template <std::size_t N>
    void GetCommText(std::uint32_t address, int n, const RadioTextCodec& codec, FixedText<N>& out) const {
        if (n <= 0 || static_cast<std::size_t>(n) > kFieldBuffer) {
            out.assign(GetCommText(address, n, codec));
            return;
        }
        const auto count = static_cast<std::uint32_t>(n);
        if (const auto inPlace = Image.ReadSpan(address, count); !inPlace.empty()) {
            codec.GetCommText(inPlace, out);
            return;
        }
        Byte field[kFieldBuffer];
        const std::span<Byte> bytes(field, count);
        Image.Read(address, bytes);
        codec.GetCommText(bytes, out);
    }
    static constexpr std::size_t kFieldBuffer = 256;

    // Failure reports ------------------------------------------------------------------------
    // An encoder failed: SetCommDataOK := 0 and its fixed text ("SetCommDataByChannelError").
    void EncoderFailed(Notifier& notifier, std::string_view text);
    // A decoder failed: GetCommDataOK := 0 and prefix, index, "---", hex address, CR LF, dump.
    void DecoderFailed(Notifier& notifier, std::string_view prefix, long index, std::uint32_t address,
                       std::uint32_t dumpCount);
    // A decoder failed with a report of its own shape: GetCommDataOK := 0 and the head followed
    // by each part as hex address, CR LF, dump, with CR LF between two parts.
    void DecoderFailedWithDumps(Notifier& notifier, std::string_view head, std::initializer_list<DumpPart> parts);
    std::string GetDumpPartsText(std::initializer_list<DumpPart> parts) const;
    // A decoder failed with a report built beforehand: GetCommDataOK := 0 and the report shown.
    void DecoderFailedWithText(Notifier& notifier, std::string_view report);

    // Prefabricated messages: the list entry `destination` receives the chain record `source`
    // when both lie in the tables and the record is used; then destination grows by one and
    // source follows the record's link. True while the link stays inside the chain (0..99);
    // false, with nothing changed, when there was nothing to copy.
    bool CopyPreSMSItem(DataSet& data, int& destination, int& source) const;

    // The same as the byte-image interface the packed text routines expect.
    Byte ReadByte(std::uint32_t address) const { return Image.ReadByte(address); }
    void WriteByte(std::uint32_t address, Byte value) { Image.WriteByte(address, value); }
    void Read(std::uint32_t address, std::span<Byte> out) const { Image.Read(address, out); }
    void Write(std::uint32_t address, std::span<const Byte> bytes) { Image.Write(address, bytes); }

private:
    std::vector<ChangedText> changedTexts_;
    std::unordered_map<std::u16string, std::size_t> changedAt_;  // each text's place in changedTexts_
};

// The message part that names the changed texts, a line each: where it was written, the text and
// what a read gives back ("Channels 3: "Ретранслятор" → "Ретрансл""), the first ones named and the
// others counted, all of them in its details. Empty when there are none.
ListedMessage DescribeChangedTexts(const std::vector<RadioImage::ChangedText>& changed, const LanguageTexts& texts);

// A block past the 100000 bytes used in its 0x40000-byte bank moves on into the next bank.
constexpr std::uint32_t GetBankBlockIndex(std::uint32_t block) {
    return block % 16384 < 6250 ? block : block + 10134;
}

// The linear offset of an address in the banked contact area; an address in the unused tail of
// a bank shows "GetContactAddr Error!" and the value is still returned.
std::uint32_t GetContactAddr(std::uint32_t address, std::uint32_t base, std::uint32_t bankSize,
                             std::uint32_t usedBytes, Notifier& notifier);

// Upper-case hex of an address without prefix or leading zeros.
std::string AddressHex(std::uint32_t address);

// The lowest index above `index` (-1 for the first) whose prefabricated message is used; 255
// when there is none.
Byte GetNextPreSMSIndex(const DataSet& data, int index);

}  // namespace k230r
