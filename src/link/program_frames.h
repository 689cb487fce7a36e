// Byte-level facts of the radio's programming mode that both ends of the link must agree on:
// the program's session and the simulated radio of the tests. The frame senders and reply checks
// of a session build on these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/model/record.h"
#include "core/platform/trace_log.h"

namespace k230r {

inline constexpr std::array<Byte, 7> kProgramCommand = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
// What the radio sends before its acknowledge of "PROGRAM"; fixed for the radio family.
inline constexpr std::array<Byte, 2> kProgramAnswerTag = {0x4B, 0x32};
inline constexpr std::array<Byte, 3> kEndCommand = {'E', 'N', 'D'};
inline constexpr Byte kIdentifyCommand = 0x02;
inline constexpr Byte kIdentifyReplyTag = 0x49;  // 'I'
inline constexpr Byte kReadCommand = 0x52;       // 'R'
inline constexpr Byte kWriteCommand = 0x57;      // 'W', also the first byte of a read reply
inline constexpr Byte kAck = 0x06;
inline constexpr Byte kNak = 0x15;

inline constexpr std::size_t kBlockBytes = 16;
using Block16 = std::array<Byte, kBlockBytes>;
inline constexpr std::size_t kReadFrameLength = 6;    // 'R', address, 0x10
inline constexpr std::size_t kBlockFrameLength = 24;  // 'W', address, 0x10, data, sum, 0x06
inline constexpr std::size_t kIdentifyReplyLength = 16;
inline constexpr std::size_t kProgramReplyLength = 3;  // answer tag, 0x06

// A whole answer of `length` bytes by its shape alone: `letter` first, 0x06 last.
constexpr bool IsAnswerShaped(std::span<const Byte> reply, Byte letter, std::size_t length) {
    return length > 0 && reply.size() == length && reply.front() == letter && reply.back() == kAck;
}

// Whether `received`, after the `echo` bytes an echoing cable sent back first, is the radio's
// answer to "PROGRAM" and nothing more.
inline bool IsProgramAnswer(std::span<const Byte> received, std::size_t echo) {
    if (received.size() != echo + kProgramReplyLength) return false;
    const std::span<const Byte> answer = received.subspan(echo);
    return answer[0] == kProgramAnswerTag[0] && answer[1] == kProgramAnswerTag[1] && answer[2] == kAck;
}

// The radio's address space: 128 MiB.
inline constexpr std::uint32_t kRadioMemoryBytes = 0x8000000;
// The 16-byte block whose bytes 8 to 11 hold the programming password.
inline constexpr std::uint32_t kPasswordBlockAddress = 0x2FA0020;
inline constexpr std::size_t kPasswordOffset = 8;
inline constexpr std::size_t kPasswordBytes = 4;
// The data bytes of a block frame follow the command, the four address bytes and the length.
inline constexpr std::size_t kBlockDataOffset = 6;
// Where the password stands in a block frame (or read reply) of the password block.
inline constexpr std::size_t kPasswordFrameOffset = kBlockDataOffset + kPasswordOffset;

// Sum of bytes[first .. last] modulo 256. A last index of 0 stands for the third-last index.
// Indexes outside the array add nothing, so a short reply cannot be read past its end.
Byte GetSum8(std::span<const Byte> bytes, std::size_t first, std::size_t last);

// GetSum8(bytes, first, last) equals bytes[index]; an index of 0 stands for the second-last
// index (with a last index of 0 the checksum thus covers everything from first up to the byte
// before it). False when the index lies outside the array.
bool IsSum8OK(std::span<const Byte> bytes, std::size_t first, std::size_t last = 0, std::size_t index = 0);

// True when exactly one byte follows the echo and it is 0x06.
bool IsAckReply(std::span<const Byte> received, std::size_t echoLength);

// The 4-byte big-endian address in bytes 1 to 4 of a block frame or read reply; 0 when the
// bytes are not there.
std::uint32_t FrameAddress(std::span<const Byte> frame);

// 'R', the address, 0x10.
std::array<Byte, kReadFrameLength> MakeReadFrame(std::uint32_t address);
// 'W', the address, 0x10, the 16 data bytes, their checksum (GetSum8 of bytes 1 to 21), 0x06.
// Also the layout of the radio's reply to a read.
std::array<Byte, kBlockFrameLength> MakeBlockFrame(std::uint32_t address, std::span<const Byte, kBlockBytes> data);

// The frame starts with the command byte and names the password block.
bool NamesPasswordBlock(std::span<const Byte> frame, Byte command);

// Which bytes of a frame sent hold the programming password, so the trace log never shows it:
// the data bytes 8 to 11 of a write frame of the password block. (What comes back is followed
// by ReplyTracker.)
struct PasswordMask {
    std::array<MaskRange, 1> ranges{};
    std::size_t count = 0;
    std::span<const MaskRange> view() const { return {ranges.data(), count}; }
};
PasswordMask PasswordMaskOfSent(std::span<const Byte> frame);

}  // namespace k230r
