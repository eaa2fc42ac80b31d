#pragma once
// Arrays indexed by question position, display slot or file position count from 1; an index outside
// the array throws instead of reaching past it.

#include <array>
#include <cstddef>
#include <stdexcept>

template <class T, std::size_t N>
struct OneBased {
    std::array<T, N> items{};

    T& operator[](std::size_t k) { return items.at(k - 1); }
    const T& operator[](std::size_t k) const { return items.at(k - 1); }
    void fill(const T& value) { items.fill(value); }
    static constexpr std::size_t size() { return N; }
    bool operator==(const OneBased&) const = default;
};
