/*
 * Recognises whole replies by letter and length, and reads a number out of one only after its
 * shape has passed, because the fixed byte positions rely on that length.
 */
#include "link/list_frames.h"

#include "link/program_frames.h"

namespace k230r {

std::array<Byte, 2> MakeTextReq() { return {'h', kAck}; }

std::optional<Long> ListCountOf(std::span<const Byte> r, bool second) {
    if (!IsAnswerShaped(r, 'X', kListCountReplyLength) || !IsOfList(r, second)) return std::nullopt;
    // For the second list, 'X' 80 00 01 02 06 skips the 80 and gives 0x000102, 258.
    return ListEntryOf(r, second);
}

std::optional<Long> ListInfoIndexOf(std::span<const Byte> r, bool second) {
    if (!IsAnswerShaped(r, 'V', kListInfoReplyLength) || !IsOfList(r, second)) return std::nullopt;
    return ListEntryOf(r, second);
}

bool IsPieceOfList(std::span<const Byte> r, bool second) {
    // Unlike IsOfList, which refuses 0x81 for both lists, this takes it as the first list's.
    return IsAnswerShaped(r, 'M', kListDataReplyLength) && (r[1] == kSecondList) == second;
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
    // The list byte goes unchecked: an 'X' reply carrying 0x81 passes here, yet ListCountOf
    // returns nullopt for either list.
    return IsAnyStepReply(reply) || IsAnswerShaped(reply, 'X', kListCountReplyLength) ||
           IsAnswerShaped(reply, 'V', kListInfoReplyLength);
}

}  // namespace k230r
