#include "link/answer_watch.h"

#include <algorithm>

namespace k230r {

namespace {

bool BeginsWith(std::span<const Byte> bytes, std::span<const Byte> start) {
    return bytes.size() >= start.size() && std::equal(start.begin(), start.end(), bytes.begin());
}

}  // namespace

bool ReadsTwoWays(std::span<const Byte> answer, std::span<const Byte> naming) {
    // Only bytes the answer begins with name what it answers: others count for its first byte alone.
    const std::size_t named = BeginsWith(answer, naming) ? std::max<std::size_t>(naming.size(), 1) : 1;
    for (std::size_t k = 1; k < answer.size(); ++k) {
        const std::size_t n = std::min(std::max(k, named), answer.size() - k);
        const std::span<const Byte> again = answer.subspan(k, n);
        if (std::equal(again.begin(), again.end(), answer.begin())) return true;
    }
    return false;
}

bool BeforeEchoAccountedFor(std::span<const Byte> before, bool sentAgain, std::span<const Byte> frame,
                            std::size_t replyBytes, const std::function<bool(std::span<const Byte>)>& wholeAnswer) {
    if (before.empty()) return true;
    if (!sentAgain || frame.empty()) return false;
    // The places the bytes can be read up to as echoes and whole answers, one after another: an
    // answer may hold its frame's bytes, so both readings are followed.
    std::vector<bool> reached(before.size() + 1, false);
    reached[0] = true;
    for (std::size_t at = 0; at < before.size(); ++at) {
        if (!reached[at]) continue;
        const std::span<const Byte> rest = before.subspan(at);
        if (BeginsWith(rest, frame)) reached[at + frame.size()] = true;
        if (replyBytes > 0 && rest.size() >= replyBytes && wholeAnswer && wholeAnswer(rest.first(replyBytes))) {
            reached[at + replyBytes] = true;
        }
    }
    return reached.back();
}

bool IsTwinOf(std::span<const Byte> bytes, std::span<const Byte> answer,
              const std::function<std::span<const Byte>(std::span<const Byte>)>& data) {
    if (std::ranges::equal(bytes, answer)) return true;
    if (!data || bytes.size() != answer.size()) return false;
    const std::span<const Byte> carried = data(bytes);
    return !carried.empty() && std::ranges::equal(carried, data(answer));
}

}  // namespace k230r
