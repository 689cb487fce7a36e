// A simulated K230R for tests and for trying the program without a radio: the radio's side of
// the programming mode ("PROGRAM", identify, 16-byte 'R' and 'W' blocks, "END") over a sparse
// memory, with an optional cable echo, optional wire-speed timing and faults injected by rule.
// As a boot loader it takes firmware instead: "PROGRAM" or "UPDATE", identify, 32-byte pages
// into a flash map (refused with 0x15 when their sum is wrong), and CAN.
//
// The engine has no clock and no port of its own: it is told when bytes arrive and answers with
// the bytes it sends and when each is on the line. SimulatedRadioPort runs it in virtual time
// behind the link's port interface; PtyRadio runs it in real time behind a pseudo-terminal.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/record.h"
#include "link/program_frames.h"

namespace k230r::radiosim {

using SimTime = std::chrono::nanoseconds;
using Block = Block16;

// Boot loader: Update ("UPDATE"), Page (a 32-byte page) and Cancel (CAN, which the fault rule
// never_answer_end also hits). Aprs: the received-report download ("kaprs", 'X', 'V', 'M'); its
// transcript address and the address that fault rules match is the frame's first letter.
// Record: the voice-record side ("kindrecord", 'X', 'h', 'V', "recording", 'Z'), addressed the
// same way; the "END" that leaves playback is an End frame.
enum class FrameKind { Program, Identify, Read, Write, End, Update, Page, Cancel, Aprs, Record };
std::string_view FrameKindName(FrameKind kind);

enum class Fault {
    Drop,             // the frame is lost on its way: the radio neither acts on it nor answers
    Delay,            // the reply comes `delay` late (beyond the time-out: a late reply)
    Split,            // the first `splitAt` bytes, then the rest `delay` later
    CorruptByte,      // one reply byte changed
    CorruptChecksum,  // a read reply's checksum changed
    CorruptAddress,   // a read reply's echoed address, an index row's or data piece's echoed index changed
    AddBytes,         // `count` bytes inserted somewhere in the reply
    RemoveBytes,      // `count` bytes taken out of the reply
    Answer15,         // 0x15 instead of the reply
    Answer0A,         // 0x0A instead of the reply
    Answer0B,         // 0x0B instead of the reply
    NeverAnswerEnd,   // "END" is carried out but gets no reply
    // Faults of a radio's answers that the report download meets (kAnswerFaults):
    Twice,           // the reply goes twice, the copy right behind it
    TwiceAfterNext,  // the reply goes, and a copy of it again once the next frame came in
    Misread,         // a data piece's request is read with `misreadMask` flipped in its offset's low
                     // byte: the radio answers that other piece, as it answers a request for it
    StrayBefore,     // `count` stray bytes (`fill`, else random) go just before the reply
    StrayAfter,      // `count` stray bytes go just after the reply
    BrokenOff,       // the reply is broken off after its first `count` bytes and sent again whole
};
std::string_view FaultName(Fault fault);
std::optional<Fault> FaultByName(std::string_view name);
inline constexpr Fault kAllFaults[] = {Fault::Drop,        Fault::Delay,    Fault::Split,    Fault::CorruptByte,
                                       Fault::CorruptChecksum, Fault::CorruptAddress, Fault::AddBytes,
                                       Fault::RemoveBytes, Fault::Answer15, Fault::Answer0A, Fault::Answer0B,
                                       Fault::NeverAnswerEnd};
inline constexpr Fault kAnswerFaults[] = {Fault::Twice,       Fault::TwiceAfterNext, Fault::Misread,
                                          Fault::StrayBefore, Fault::StrayAfter,     Fault::BrokenOff};

// A fault and the replies it hits: frames of one kind (any when unset) whose address lies in the
// range, the n-th of them (every one when 0), each with the probability (seeded).
struct FaultRule {
    Fault fault = Fault::Drop;
    std::optional<FrameKind> frame;
    std::uint32_t firstAddress = 0;
    std::uint32_t lastAddress = 0xFFFFFFFF;
    int occurrence = 0;
    double probability = 1.0;
    SimTime delay{0};
    SimTime spacing{0};  // of a delayed reply: its bytes this far apart (0: at the radio's pace)
    std::size_t splitAt = 10;
    std::size_t count = 1;
    Byte misreadMask = 0x40;
    std::optional<Byte> fill = std::nullopt;
};

// Reads a rule written as "kind[,frame=R|W|P|I|E|U|G|C|A|K][,from=ADDR][,to=ADDR][,nth=N][,p=P]
// [,delay_us=N][,at=N][,count=N][,mask=N][,byte=N]" (addresses decimal or 0x hex); nullopt with
// the reason.
std::optional<FaultRule> ParseFaultRule(std::string_view text, std::string* error = nullptr);

struct TranscriptEntry {
    FrameKind kind;
    std::uint32_t address = 0;  // read, write and page frames
    std::vector<Byte> bytes;    // the frame as received
    std::optional<Fault> fault;  // what was done to its reply
};

struct TimedByte {
    SimTime at;  // when the byte is on the program's side of the line
    Byte value;
};

// The two lists of received APRS reports the radio serves: per entry its 32-byte index row and
// its 256 data bytes. The counts it reports are the entries', unless set.
struct AprsLists {
    std::vector<std::array<Byte, 32>> info1, info2;
    std::vector<std::array<Byte, 256>> data1, data2;
    std::optional<std::uint32_t> count1, count2;
};

// A first-list index row: the call at byte 2, received on 2023-05-07, the report's type at byte 19.
inline std::array<Byte, 32> AprsInfoRow(std::string_view call, Byte type) {
    std::array<Byte, 32> d{};
    std::copy(call.begin(), call.end(), d.begin() + 2);
    d[12] = 0xE7;
    d[13] = 0x07;
    d[14] = 5;
    d[15] = 7;
    d[19] = type;
    return d;
}

// The radio's voice recordings: the state its "kindrecord" answer carries (1: it keeps MP3
// files and sends a 16-byte text after the count), that text, and one 32-byte index row per
// recording. The count it reports is the rows', unless set.
struct RecordSide {
    Byte state = 0;
    std::array<Byte, 16> text{};
    std::vector<std::array<Byte, 32>> rows;
    std::optional<std::uint32_t> count;
    // The n-th 'V' answer (from 1) names the index after the one asked; 0: none does.
    int misnumberRow = 0;
};

// A 'Z' command the radio took: the recording it names and the action (1 play, 0 stop).
struct PlayCommand {
    std::uint32_t index = 0;
    Byte action = 0;
};

// What a radio writes into the header of an APRS data piece's reply (the list byte and the 8
// bytes after it), where the frame asked 'M', entry, offset, 0x20. A first list's list byte is the
// entry's first byte wherever the entry is written, else 0x00; a second list's is 0x80.
enum class AprsHeaderForm {
    Request,          // the request itself: entry, offset, 0x20
    ZerosThen20,      // zeros, 0x20 last
    EntryZeroOffset,  // the entry, a zero offset, 0x20
    OffsetLsbFirst,   // the entry, the offset least significant byte first, 0x20
    OffsetAsPiece,    // the entry, the piece's number (0 to 7) for the offset, 0x20
    LastByteZero,     // the entry and the offset, 0x00 last
    SecondListZeros,  // the request in the first list's replies, zeros in the second's
    RequestThenZeros,  // the request in the first `aprsNamingAnswers` answers, zeros after
};

struct RadioOptions {
    std::string model = "K230R";  // up to 7 characters, padded with 0xFF
    Byte bandCode = 0;
    std::string version = "V101";
    std::string password;         // up to 4 characters, stored in the password block
    bool echo = false;            // the cable hands every byte sent back to the sender
    Long wireBaud = 0;            // > 0: bytes take 10 bit times each on the line
    SimTime answerDelay{0};       // thinking time before each reply
    // > 0: the radio sends the bytes of its answers this far apart (a slow radio), whatever the
    // wire; frames reach it, and the cable's echo comes back, at the wire's pace.
    SimTime answerByteTime{0};
    std::uint64_t seed = 1;
    bool bootLoader = false;      // the radio waits for firmware, not for programming
    // The 8 header bytes of an APRS data piece's reply after its list byte: unset, as
    // `aprsHeaderForm` says; set, this byte in all of them, and a first list's list byte 0x00,
    // naming no piece at all.
    std::optional<Byte> aprsPieceHeader;
    AprsHeaderForm aprsHeaderForm = AprsHeaderForm::Request;
    int aprsNamingAnswers = 0;  // of RequestThenZeros: data piece answers, resent ones counted
};

// `options` in one of the two timings of a test in which one reply comes late: replies one after
// another as a line of `wireBaud` carries them, or at once after `thinking`, so that the late
// reply overtakes the replies after it.
inline RadioOptions LateReplyTiming(bool oneAfterAnother, SimTime thinking, RadioOptions options = {},
                                    Long wireBaud = 921600) {
    if (oneAfterAnother) options.wireBaud = wireBaud;
    options.answerDelay = oneAfterAnother ? SimTime(0) : thinking;
    return options;
}

class SimulatedRadio {
public:
    explicit SimulatedRadio(RadioOptions options = {});

    const RadioOptions& Options() const { return options_; }
    void AddFault(const FaultRule& rule) { rules_.push_back({rule, 0}); }
    void ClearFaults() { rules_.clear(); }

    // Memory: 0xFF where nothing was loaded or written. Addresses are block-aligned (the low
    // four bits are ignored).
    Block ReadBlock(std::uint32_t address) const;
    void SetBlock(std::uint32_t address, const Block& data);
    std::size_t StoredBlocks() const { return memory_.size(); }

    // Bytes from the program, the first arriving at `at`; the bytes the radio sends back.
    std::vector<TimedByte> Receive(std::span<const Byte> bytes, SimTime at);

    void SetAprsLists(AprsLists lists) { aprs_ = std::move(lists); }
    bool InProgrammingMode() const { return programming_; }
    // Boot loader: the pages written, by address.
    using Page = std::array<Byte, 32>;
    const std::map<std::uint32_t, Page>& Flash() const { return flash_; }
    // The flash from the address on, 0xFF where no page was written.
    std::vector<Byte> FlashBytes(std::uint32_t address, std::size_t length) const;
    bool InAprsMode() const { return aprsMode_; }
    void SetRecords(RecordSide records) { records_ = std::move(records); }
    // After "recording" until "END": the radio plays what it is told.
    bool InPlaybackMode() const { return playbackMode_; }
    const std::vector<PlayCommand>& PlayCommands() const { return playCommands_; }
    const std::vector<TranscriptEntry>& Transcript() const { return transcript_; }
    // Block addresses written by 'W' frames.
    const std::set<std::uint32_t>& WrittenBlocks() const { return written_; }
    void ClearRecords();

private:
    struct ActiveRule {
        FaultRule rule;
        int seen = 0;
    };
    void HandleFrame(std::span<const Byte> frame, SimTime end, std::vector<TimedByte>& out);
    std::vector<Byte> Answer(FrameKind kind, std::span<const Byte> frame);
    std::vector<Byte> AnswerAprs(std::span<const Byte> frame);
    std::vector<Byte> AnswerRecord(std::span<const Byte> frame);
    std::size_t FrameLength(std::span<const Byte> pending) const;
    // The rule that hits this reply, if any.
    const FaultRule* PickFault(FrameKind kind, std::uint32_t address);
    // The bytes on the radio's line from `from` on, each `spacing` after the one before.
    void Emit(std::span<const Byte> bytes, SimTime from, std::vector<TimedByte>& out, SimTime spacing);
    // An answer's bytes, at the radio's pace.
    void Emit(std::span<const Byte> bytes, SimTime from, std::vector<TimedByte>& out) {
        Emit(bytes, from, out, options_.answerByteTime > SimTime::zero() ? options_.answerByteTime : ByteTime());
    }
    SimTime ByteTime() const;

    RadioOptions options_;
    std::map<std::uint32_t, Block> memory_;
    std::vector<ActiveRule> rules_;
    std::mt19937_64 random_;
    std::vector<Byte> pending_;  // bytes of a frame not complete yet
    bool programming_ = false;
    bool aprsMode_ = false;
    AprsLists aprs_;
    bool recordMode_ = false;    // after "kindrecord": the record list is served
    bool playbackMode_ = false;  // after "recording"
    RecordSide records_;
    std::vector<PlayCommand> playCommands_;
    int rowAnswers_ = 0;
    SimTime lineInFree_{0};   // when the last byte from the program finished arriving
    SimTime lineOutFree_{0};  // when the radio's line is free to send again
    std::vector<TranscriptEntry> transcript_;
    int pieceAnswers_ = 0;                  // data piece answers given
    std::vector<Byte> copyForNextFrame_;    // a reply to send again once the next frame came in
    std::set<std::uint32_t> written_;
    std::map<std::uint32_t, Page> flash_;
};

// Loads memory written as text: "ADDRESS: hex bytes" per line, the bytes going to the address
// and those after it (bytes of a block not given stay 0xFF); '#' starts a comment. False with "line N: reason" on the first bad line.
bool LoadMemoryText(std::string_view text, SimulatedRadio& radio, std::string* error = nullptr);

}  // namespace k230r::radiosim
