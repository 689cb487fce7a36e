#include "link/list_frames.h"

#include "link/program_frames.h"

namespace k230r {

namespace {

std::uint32_t BigEndian(std::span<const Byte> bytes) {
    std::uint32_t v = 0;
    for (const Byte b : bytes) v = v << 8 | b;
    return v;
}

}  // namespace

std::array<Byte, 6> MakeListCountReq() { return {'X', 0, 0, 0, 0, kAck}; }

std::array<Byte, 2> MakeTextReq() { return {'h', kAck}; }

std::optional<Long> ListCountOf(std::span<const Byte> r) {
    if (r.size() != static_cast<std::size_t>(kListCountReplyLength) || r[0] != 'X' || r[5] != kAck || (r[1] & 0x80) != 0) {
        return std::nullopt;
    }
    return static_cast<Long>(BigEndian(r.subspan(1, 4)));
}

std::optional<Long> ListInfoIndexOf(std::span<const Byte> r) {
    if (r.size() != static_cast<std::size_t>(kListInfoReplyLength) || r[0] != 'V' || r[37] != kAck || (r[1] & 0x80) != 0) {
        return std::nullopt;
    }
    return static_cast<Long>(BigEndian(r.subspan(1, 4)));
}

std::optional<Byte> RecordStateOf(std::span<const Byte> r) {
    if (r.size() != static_cast<std::size_t>(kStateReplyLength) || r[0] != 'r' || r[2] != kAck || r[1] > 1) return std::nullopt;
    return r[1];
}

bool IsTextReply(std::span<const Byte> r) {
    return r.size() == static_cast<std::size_t>(kTextReplyLength) && r[0] == 'H' && r[17] == kAck;
}

bool IsOneByteAnswer(std::span<const Byte> reply, Byte answer) { return reply.size() == 1 && reply[0] == answer; }

bool IsAnyStepReply(std::span<const Byte> reply) {
    return IsOneByteAnswer(reply, kAgainAnswer) || IsOneByteAnswer(reply, kPlayingAnswer) || IsOneByteAnswer(reply, kAck) ||
           IsProgramAnswer(reply, 0) || RecordStateOf(reply).has_value() || IsTextReply(reply);
}

bool IsListAnswerShape(std::span<const Byte> reply) {
    const auto shaped = [&](Byte letter, Integer length) {
        return reply.size() == static_cast<std::size_t>(length) && reply.front() == letter && reply.back() == kAck;
    };
    return IsAnyStepReply(reply) || shaped('X', kListCountReplyLength) || shaped('V', kListInfoReplyLength);
}

}  // namespace k230r
