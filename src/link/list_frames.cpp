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
    if (!IsAnswerShaped(r, 'X', kListCountReplyLength) || (r[1] & 0x80) != 0) return std::nullopt;
    return static_cast<Long>(BigEndian(r.subspan(1, 4)));
}

std::optional<Long> ListInfoIndexOf(std::span<const Byte> r) {
    if (!IsAnswerShaped(r, 'V', kListInfoReplyLength) || (r[1] & 0x80) != 0) return std::nullopt;
    return static_cast<Long>(BigEndian(r.subspan(1, 4)));
}

std::optional<Byte> RecordStateOf(std::span<const Byte> r) {
    if (!IsAnswerShaped(r, 'r', kStateReplyLength) || r[1] > 1) return std::nullopt;
    return r[1];
}

bool IsTextReply(std::span<const Byte> r) {
    return IsAnswerShaped(r, 'H', kTextReplyLength);
}

bool IsOneByteAnswer(std::span<const Byte> reply, Byte answer) { return reply.size() == 1 && reply[0] == answer; }

bool IsAnyStepReply(std::span<const Byte> reply) {
    return IsOneByteAnswer(reply, kAgainAnswer) || IsOneByteAnswer(reply, kPlayingAnswer) || IsOneByteAnswer(reply, kAck) ||
           IsProgramAnswer(reply, 0) || RecordStateOf(reply).has_value() || IsTextReply(reply);
}

bool IsListAnswerShape(std::span<const Byte> reply) {
    return IsAnyStepReply(reply) || IsAnswerShaped(reply, 'X', kListCountReplyLength) ||
           IsAnswerShaped(reply, 'V', kListInfoReplyLength);
}

}  // namespace k230r
