// Frames of the radio's list downloads that more than one part of the link speaks: the frame that
// opens the report download ("kaprs"), the entry count ('X'), one index row per entry ('V'), a
// report's data piece ('M'), the record state ("kindrecord" answered by 'r') and the record text ('h'
// answered by 'H'), and the radio's one-byte answers "again" and "busy playing". Numbers on the wire
// are big-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/model/record.h"
#include "link/program_frames.h"

namespace k230r {

inline constexpr std::array<Byte, 5> kAprsModeCommand = {'k', 'a', 'p', 'r', 's'};
inline constexpr std::array<Byte, 10> kKindRecordCommand = {'k', 'i', 'n', 'd', 'r', 'e', 'c', 'o', 'r', 'd'};
inline constexpr std::array<Byte, 9> kRecordingCommand = {'r', 'e', 'c', 'o', 'r', 'd', 'i', 'n', 'g'};
inline constexpr Byte kAgainAnswer = 0x0A;    // send the same frame again
inline constexpr Byte kPlayingAnswer = 0x0B;  // the radio is playing a recording
inline constexpr Integer kListCountReplyLength = 6;
inline constexpr Integer kListInfoReplyLength = 38;
// The longest answer of a list download: a received report's data piece ('M').
inline constexpr Integer kListDataReplyLength = 44;
inline constexpr Integer kStateReplyLength = 3;
inline constexpr Integer kTextReplyLength = 18;
inline constexpr std::size_t kListInfoBytes = 32;
inline constexpr std::size_t kRecordTextBytes = 16;
// What names the answer to an index row: 'V' and the index asked.
inline constexpr std::size_t kRowNamingBytes = 5;
// Where a data piece's answer carries its 32 data bytes, after 'M' and nine header bytes.
inline constexpr std::size_t kPieceDataOffset = 10;
inline constexpr std::size_t kPieceDataBytes = 32;

// A report's data are asked in pieces of kPieceDataBytes at offsets 0, 32 ... 224, its entry's
// pieces one after another. A piece is named by its place in its list's order.
inline constexpr Long kPiecesPerReport = 8;
inline constexpr Long kPieceStep = static_cast<Long>(kPieceDataBytes);  // from one piece's offset to the next
inline constexpr Long kLastPieceOffset = (kPiecesPerReport - 1) * kPieceStep;
constexpr Long PiecePlace(Long entry, Long offset) { return entry * kPiecesPerReport + offset / kPieceStep; }
constexpr Long PieceEntry(Long place) { return place / kPiecesPerReport; }
constexpr Long PieceOffset(Long place) { return place % kPiecesPerReport * kPieceStep; }
constexpr bool IsPieceOffset(Long offset) { return offset >= 0 && offset <= kLastPieceOffset && offset % kPieceStep == 0; }

// The value of `bytes`, most significant first.
constexpr std::uint32_t BigEndian(std::span<const Byte> bytes) {
    std::uint32_t v = 0;
    for (const Byte b : bytes) v = v << 8 | b;
    return v;
}

// What a request and an answer of the report download's second list carry after their letter.
inline constexpr Byte kSecondList = 0x80;
// What names an entry (an index, a count) in the frames and answers of a list, after their letter:
// four bytes, bit 7 of the first clear, for the first list; kSecondList and the low three bytes for
// the second.
constexpr std::array<Byte, 4> ListEntryBytes(std::uint32_t entry, bool second) {
    return {second ? kSecondList : static_cast<Byte>(entry >> 24), static_cast<Byte>(entry >> 16),
            static_cast<Byte>(entry >> 8), static_cast<Byte>(entry)};
}
// The answer (its letter first) is of the first list, bit 7 of its next byte clear, or of the second,
// that byte kSecondList. A piece's answer tells its list by that byte alone (see IsPieceOfList).
constexpr bool IsOfList(std::span<const Byte> answer, bool second) {
    return answer.size() > 1 && (second ? answer[1] == kSecondList : (answer[1] & 0x80) == 0);
}
// The entry an answer of the list names after its letter.
constexpr Long ListEntryOf(std::span<const Byte> answer, bool second) {
    return static_cast<Long>(BigEndian(second ? answer.subspan(2, 3) : answer.subspan(1, 4)));
}

// 'X', the entry 0 of the list, 0x06: the list's count.
constexpr std::array<Byte, 6> MakeListCountReq(bool second = false) {
    const std::array<Byte, 4> entry = ListEntryBytes(0, second);
    return {'X', entry[0], entry[1], entry[2], entry[3], kAck};
}
// 'V', the index, 0x06: an index row.
constexpr std::array<Byte, 6> MakeListInfoReq(std::uint32_t index, bool second = false) {
    const std::array<Byte, 4> entry = ListEntryBytes(index, second);
    return {'V', entry[0], entry[1], entry[2], entry[3], kAck};
}
// 'M', the entry, the offset, 0x20: a report's data piece.
constexpr std::array<Byte, 10> MakeListDataReq(std::uint32_t entry, std::uint32_t offset, bool second) {
    const std::array<Byte, 4> e = ListEntryBytes(entry, second);
    return {'M',
            e[0],
            e[1],
            e[2],
            e[3],
            static_cast<Byte>(offset >> 24),
            static_cast<Byte>(offset >> 16),
            static_cast<Byte>(offset >> 8),
            static_cast<Byte>(offset),
            0x20};
}
// 'h', 0x06.
std::array<Byte, 2> MakeTextReq();

// The count of an 'X' answer of the list (6 bytes, 0x06 last).
std::optional<Long> ListCountOf(std::span<const Byte> reply, bool second = false);
// The index of a 'V' answer of the list (38 bytes, 0x06 last); its payload is reply bytes 5 to 36.
std::optional<Long> ListInfoIndexOf(std::span<const Byte> reply, bool second = false);
// A piece's answer (44 bytes, 'M' first, 0x06 last) of the list: the second list's carries
// kSecondList after its letter, the first list's any other byte.
bool IsPieceOfList(std::span<const Byte> reply, bool second);
// The state (0 or 1) of an 'r' reply.
std::optional<Byte> RecordStateOf(std::span<const Byte> reply);
// 'H', 16 bytes, 0x06.
bool IsTextReply(std::span<const Byte> reply);
// The reply is this one byte alone.
bool IsOneByteAnswer(std::span<const Byte> reply, Byte answer);
// A reply the side sessions take at any of their steps, whole as it stands: the radio's one-byte
// answers (again, busy, acknowledge), its answer to a mode command, a record state, the record text.
bool IsAnyStepReply(std::span<const Byte> reply);
// A whole answer to one of the list frames by its shape: one of any step, or a count or an index
// row of either list ('X' or 'V', its length, 0x06 last).
bool IsListAnswerShape(std::span<const Byte> reply);

}  // namespace k230r
