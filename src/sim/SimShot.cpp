#include "sim/SimShot.h"

#include <stdexcept>

#include "backends/headless/HeadlessBackend.h"

namespace zen {

void WriteShot(const Scene& /*scene*/, const HeadlessBackend& /*backend*/,
               const std::string& path) {
  throw std::runtime_error("pictures of the frame are not available yet: " + path);
}

}  // namespace zen
