// One coordinate of every star, indexed 1 to the number of stars as the star field counts them
// (element 0 is never used): an array that takes the field's signed counter as its index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zen {

template <std::size_t kCount>
struct StarArray : std::array<std::int32_t, kCount + 1> {
  using Base = std::array<std::int32_t, kCount + 1>;
  std::int32_t& operator[](std::int32_t index) {
    return Base::operator[](static_cast<std::size_t>(index));
  }
  const std::int32_t& operator[](std::int32_t index) const {
    return Base::operator[](static_cast<std::size_t>(index));
  }
};

}  // namespace zen
