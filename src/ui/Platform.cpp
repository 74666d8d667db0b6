#include "ui/Platform.h"

#include "ui/Backend.h"

namespace zen {

// Defined here because the conversion needs Backend's full type, which the header only declares.
const Clock& Platform::BackendClock() const {
  return backend;
}

}  // namespace zen
