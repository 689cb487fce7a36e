// Fills any record with random valid field values, for round-trip tests.
#pragma once

#include <random>
#include <string>

#include "core/model/record.h"

namespace k230r::testing {

class RandomFiller {
public:
    explicit RandomFiller(std::uint32_t seed) : rng_(seed) {}

    template <class T>
    void operator()(const char*, T& value) {
        fill(value);
    }

    template <class T>
    void fill(T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(std::uniform_real_distribution<double>(-1e6, 1e6)(rng_));
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(rng_());
        } else if constexpr (IsFixedText<T>::value) {
            // Printable ASCII of any length up to the field, stored the writers' way.
            std::u16string text(std::uniform_int_distribution<std::size_t>(0, T::Length)(rng_), u' ');
            for (auto& c : text) c = static_cast<char16_t>(std::uniform_int_distribution<int>(0x21, 0x7E)(rng_));
            SetFixedText(value, std::u16string_view(text));
        } else if constexpr (IsStdArray<T>::value) {
            for (auto& element : value) fill(element);
        } else {
            value.visit(*this);
        }
    }

private:
    std::mt19937 rng_;
};

template <class T>
T RandomRecord(std::uint32_t seed) {
    T value{};
    RandomFiller(seed).fill(value);
    return value;
}

}  // namespace k230r::testing
