// Frames of the radio's list downloads that more than one part of the link speaks: the frame that
// opens the report download ("kaprs", whose first send waits the long read time-out), the entry
// count ('X'), one index row per entry ('V'), a report's data piece ('M'), the record state
// ("kindrecord" answered by 'r') and the record text ('h' answered by 'H'), and the radio's one-byte
// answers "again" and "busy playing". Numbers on the wire are big-endian.
#pragma once

#include <array>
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

// What a request and an answer of the report download's second list carry after their letter.
inline constexpr Byte kSecondList = 0x80;

// 'X', 0, 0, 0, 0, 0x06: the count of the (first) list.
std::array<Byte, 6> MakeListCountReq();
// 'V', index, 0x06.
constexpr std::array<Byte, 6> MakeListInfoReq(std::uint32_t index) {
    return {'V', static_cast<Byte>(index >> 24), static_cast<Byte>(index >> 16), static_cast<Byte>(index >> 8),
            static_cast<Byte>(index), kAck};
}
// 'M', the entry (the second list's: kSecondList and its low three bytes), the offset, 0x20: a
// report's data piece.
constexpr std::array<Byte, 10> MakeListDataReq(std::uint32_t entry, std::uint32_t offset, bool second) {
    std::array<Byte, 10> frame{'M', static_cast<Byte>(entry >> 24), static_cast<Byte>(entry >> 16),
                               static_cast<Byte>(entry >> 8), static_cast<Byte>(entry), static_cast<Byte>(offset >> 24),
                               static_cast<Byte>(offset >> 16), static_cast<Byte>(offset >> 8), static_cast<Byte>(offset),
                               0x20};
    if (second) frame[1] = kSecondList;
    return frame;
}
// 'h', 0x06.
std::array<Byte, 2> MakeTextReq();

// The count of an 'X' reply (6 bytes, bit 7 of the count's first byte clear, 0x06 last).
std::optional<Long> ListCountOf(std::span<const Byte> reply);
// The index of a 'V' reply (38 bytes, bit 7 of the index clear, 0x06 last); its payload is
// reply bytes 5 to 36.
std::optional<Long> ListInfoIndexOf(std::span<const Byte> reply);
// The state (0 or 1) of an 'r' reply.
std::optional<Byte> RecordStateOf(std::span<const Byte> reply);
// 'H', 16 bytes, 0x06.
bool IsTextReply(std::span<const Byte> reply);
// The reply is this one byte alone.
bool IsOneByteAnswer(std::span<const Byte> reply, Byte answer);
// A whole answer of `length` bytes by its shape alone: `letter` first, 0x06 last.
constexpr bool IsAnswerShaped(std::span<const Byte> reply, Byte letter, Integer length) {
    return reply.size() == static_cast<std::size_t>(length) && reply.front() == letter && reply.back() == kAck;
}
// A reply the side sessions take at any of their steps, whole as it stands: the radio's one-byte
// answers (again, busy, acknowledge), its answer to a mode command, a record state, the record text.
bool IsAnyStepReply(std::span<const Byte> reply);
// A whole answer to one of the list frames by its shape: one of any step, or a count or an index
// row of either list ('X' or 'V', its length, 0x06 last).
bool IsListAnswerShape(std::span<const Byte> reply);

}  // namespace k230r
