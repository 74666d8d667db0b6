// The process's address-space limit (ulimit -v), which libraries that size what they reserve by
// the machine (a thread per core, each with its stack and malloc arena) do not heed: where it is
// set, the game asks them for less. Only POSIX systems have it.
#pragma once

#include <cstdint>
#include <optional>

namespace zen::sdl {

// The limit in bytes; none where the address space is not limited.
std::optional<std::uint64_t> AddressSpaceLimitBytes();

}  // namespace zen::sdl
