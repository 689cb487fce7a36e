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
    return sentAgain && !frame.empty() && FramesAndReplies(before, frame, replyBytes, wholeAnswer).ReadWhole();
}

bool CarriesData(std::span<const Byte> answer, std::span<const Byte> data, const DataOfAnswer& under) {
    if (!under) return false;
    const std::span<const Byte> carried = under(answer);
    return !carried.empty() && std::ranges::equal(carried, data);
}

bool IsTwinOf(std::span<const Byte> bytes, std::span<const Byte> answer, const DataOfAnswer& under) {
    if (std::ranges::equal(bytes, answer)) return true;
    return bytes.size() == answer.size() && under && CarriesData(bytes, under(answer), under);
}

}  // namespace k230r
