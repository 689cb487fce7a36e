// The order of the contact indexes' keys.
//
// The radio's indexes have always been ordered by a selection sort: for each position from the
// first to the second-to-last, the smallest key at or after it (the earliest of equal ones) is
// swapped into it. That sort is not stable, and radios and earlier images carry its arrangement
// of equal keys, so it is kept exactly; but it is found here in O(n log n) with a tree of the
// smallest (key, position) over the positions not yet placed, not in the sort's n² / 2 steps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/model/record.h"

namespace k230r {

// Called once for each outer step of the sort (0 .. n - 2), in order: the place being filled.
using SortStep = std::function<void(std::size_t place)>;

// Where the selection sort takes each key: entry k is the original position of the key that ends
// at position k.
std::vector<std::uint32_t> SelectionSortOrder(std::span<const Double> keys, const SortStep& onStep = {});

// Sorts the keys the selection sort's way, moving each companion value along with its key.
template <class T>
void SortKeysWithValues(std::span<Double> keys, std::span<T> values, const SortStep& onStep = {}) {
    const std::vector<std::uint32_t> order = SelectionSortOrder(keys, onStep);
    std::vector<Double> sortedKeys(order.size());
    std::vector<T> sortedValues(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        sortedKeys[k] = keys[order[k]];
        sortedValues[k] = values[order[k]];
    }
    std::copy(sortedKeys.begin(), sortedKeys.end(), keys.begin());
    std::copy(sortedValues.begin(), sortedValues.end(), values.begin());
}

}  // namespace k230r
