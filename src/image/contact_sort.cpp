#include "image/contact_sort.h"

#include <utility>

namespace k230r {

std::vector<std::uint32_t> SelectionSortOrder(std::span<const Double> keys, const SortStep& onStep) {
    const auto n = static_cast<std::uint32_t>(keys.size());
    std::vector<Double> key(keys.begin(), keys.end());
    std::vector<std::uint32_t> origin(n);
    for (std::uint32_t p = 0; p < n; ++p) origin[p] = p;
    if (n < 2) return origin;

    // A tournament tree over the positions: each node holds the position of the smallest key
    // below it, the earlier position on ties; `none` stands for a position already placed.
    const std::uint32_t none = n;
    std::uint32_t leaves = 1;
    while (leaves < n) leaves *= 2;
    std::vector<std::uint32_t> tree(2 * static_cast<std::size_t>(leaves), none);
    const auto better = [&](std::uint32_t a, std::uint32_t b) {
        if (a == none) return b;
        if (b == none) return a;
        return key[b] < key[a] || (key[b] == key[a] && b < a) ? b : a;
    };
    for (std::uint32_t p = 0; p < n; ++p) tree[leaves + p] = p;
    for (std::uint32_t node = leaves - 1; node >= 1; --node) tree[node] = better(tree[2 * node], tree[2 * node + 1]);
    const auto update = [&](std::uint32_t p, std::uint32_t value) {
        std::uint32_t node = leaves + p;
        tree[node] = value;
        for (node /= 2; node >= 1; node /= 2) tree[node] = better(tree[2 * node], tree[2 * node + 1]);
    };

    for (std::uint32_t place = 0; place + 1 < n; ++place) {
        if (onStep) onStep(place);
        const std::uint32_t smallest = tree[1];
        if (smallest != place) {
            std::swap(key[place], key[smallest]);
            std::swap(origin[place], origin[smallest]);
            update(smallest, smallest);
        }
        update(place, none);
    }
    return origin;
}

}  // namespace k230r
