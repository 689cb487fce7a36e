/*
 * Builds and checks the raw frames of the programming link without keeping any state. The checksum
 * pair GetSum8 and IsSum8OK serves both frames being built and replies being checked, and
 * MakeBlockFrame, FrameAddress and the password mask share one layout: command, address, length,
 * data.
 */
#include "link/program_frames.h"

#include <algorithm>

namespace k230r {

Byte GetSum8(std::span<const Byte> bytes, std::size_t first, std::size_t last) {
    if (bytes.empty()) return 0;
    if (last == 0) {
        if (bytes.size() < 3) return 0;
        // A 24-byte block frame gives 21, its last data byte; the checksum stands at 22 and 0x06
        // at 23.
        last = bytes.size() - 3;
    }
    last = std::min(last, bytes.size() - 1);
    std::uint32_t sum = 0;
    for (std::size_t i = first; i <= last; ++i) sum += bytes[i];
    return static_cast<Byte>(sum & 0xFF);
}

bool IsSum8OK(std::span<const Byte> bytes, std::size_t first, std::size_t last, std::size_t index) {
    if (index == 0) {
        if (bytes.size() < 2) return false;
        index = bytes.size() - 2;
    }
    if (index >= bytes.size()) return false;
    return GetSum8(bytes, first, last) == bytes[index];
}

bool IsAckReply(std::span<const Byte> received, std::size_t echoLength) {
    return received.size() == echoLength + 1 && received[echoLength] == kAck;
}

std::uint32_t FrameAddress(std::span<const Byte> frame) {
    if (frame.size() < 5) return 0;
    // Bytes 02 FA 00 20 give 0x2FA0020.
    return std::uint32_t{frame[1]} << 24 | std::uint32_t{frame[2]} << 16 | std::uint32_t{frame[3]} << 8 | frame[4];
}

std::array<Byte, kReadFrameLength> MakeReadFrame(std::uint32_t address) {
    return {kReadCommand, static_cast<Byte>(address >> 24), static_cast<Byte>(address >> 16),
            static_cast<Byte>(address >> 8), static_cast<Byte>(address), static_cast<Byte>(kBlockBytes)};
}

std::array<Byte, kBlockFrameLength> MakeBlockFrame(std::uint32_t address, std::span<const Byte, kBlockBytes> data) {
    std::array<Byte, kBlockFrameLength> frame{};
    const auto head = MakeReadFrame(address);
    std::copy(head.begin(), head.end(), frame.begin());
    // Read and write frames share their first six bytes except for the command.
    frame[0] = kWriteCommand;
    std::copy(data.begin(), data.end(), frame.begin() + kBlockDataOffset);
    frame[22] = GetSum8(frame, 1, 21);
    frame[23] = kAck;
    return frame;
}

bool NamesPasswordBlock(std::span<const Byte> frame, Byte command) {
    // The length is checked here because FrameAddress answers 0 for a short frame, which is also a
    // real address.
    return frame.size() >= 5 && frame[0] == command && FrameAddress(frame) == kPasswordBlockAddress;
}

PasswordMask PasswordMaskOfSent(std::span<const Byte> frame) {
    PasswordMask mask;
    if (NamesPasswordBlock(frame, kWriteCommand)) mask.ranges[mask.count++] = {kPasswordFrameOffset, kPasswordBytes};
    return mask;
}

}  // namespace k230r
