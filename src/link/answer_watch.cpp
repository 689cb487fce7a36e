#include "link/answer_watch.h"

#include <algorithm>

namespace k230r {

bool ReadsTwoWays(std::span<const Byte> answer, std::size_t namingBytes) {
    for (std::size_t k = 1; k < answer.size(); ++k) {
        const std::size_t n = std::min(std::max(k, namingBytes), answer.size() - k);
        const std::span<const Byte> again = answer.subspan(k, n);
        if (std::equal(again.begin(), again.end(), answer.begin())) return true;
    }
    return false;
}

}  // namespace k230r
