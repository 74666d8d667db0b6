/*
 * Reads the soft limit, the one the kernel enforces; a failed getrlimit, an unlimited address
 * space and a non-POSIX build all give nullopt.
 */
#include "backends/sdl/base/AddressSpaceLimit.h"

#include "ui/Capabilities.h"

#if ZEN_HAS_POSIX
#include <sys/resource.h>
#endif

namespace zen::sdl {

std::optional<std::uint64_t> AddressSpaceLimitBytes() {
#if ZEN_HAS_POSIX
  rlimit address_space{};
  if (getrlimit(RLIMIT_AS, &address_space) != 0 || address_space.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  return address_space.rlim_cur;
#else
  return std::nullopt;
#endif
}

}  // namespace zen::sdl
