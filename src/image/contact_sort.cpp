#include "image/contact_sort.h"

#include <algorithm>
#include <utility>

namespace k230r {

std::vector<std::uint32_t> SelectionSortOrder(std::span<const Double> keys, const SortStep& onStep) {
    const auto n = static_cast<std::uint32_t>(keys.size());
    std::vector<std::uint32_t> origin(n);
    for (std::uint32_t p = 0; p < n; ++p) origin[p] = p;
    if (n < 2) return origin;

    // Each key by its rank among the distinct keys, so that (rank, position) is one number whose
    // order is the sort's: the smaller key first, the earlier position among equal ones.
    std::vector<std::uint32_t> byKey(origin);
    std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint64_t> rank(n);
    std::uint64_t r = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (i > 0 && keys[byKey[i - 1]] < keys[byKey[i]]) ++r;
        rank[byKey[i]] = r << 32;
    }

    // A tournament tree over the positions: each node holds the smallest (rank, position) below
    // it; a position already placed holds the largest number.
    constexpr std::uint64_t kPlaced = ~std::uint64_t{0};
    std::uint32_t leaves = 1;
    while (leaves < n) leaves *= 2;
    std::vector<std::uint64_t> tree(2 * static_cast<std::size_t>(leaves), kPlaced);
    for (std::uint32_t p = 0; p < n; ++p) tree[leaves + p] = rank[p] | p;
    for (std::uint32_t node = leaves - 1; node >= 1; --node) tree[node] = std::min(tree[2 * node], tree[2 * node + 1]);
    const auto update = [&](std::uint32_t p, std::uint64_t value) {
        std::uint32_t node = leaves + p;
        tree[node] = value;
        for (node /= 2; node >= 1; node /= 2) tree[node] = std::min(tree[2 * node], tree[2 * node + 1]);
    };

    for (std::uint32_t place = 0; place + 1 < n; ++place) {
        if (onStep) onStep(place);
        const auto smallest = static_cast<std::uint32_t>(tree[1] & 0xFFFFFFFFu);
        if (smallest != place) {
            // The key at this place moves to where the smallest was.
            std::swap(rank[place], rank[smallest]);
            std::swap(origin[place], origin[smallest]);
            update(smallest, rank[smallest] | smallest);
        }
        update(place, kPlaced);
    }
    return origin;
}

}  // namespace k230r
