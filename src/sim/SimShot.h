// Pictures of the simulated screen: the composed frame drawn by the real SDL renderer on the
// dummy video driver, so that no X server is needed.
#pragma once

#include <string>

namespace zen {

class HeadlessBackend;
struct Scene;

// Throws std::runtime_error when the picture cannot be made or written.
void WriteShot(const Scene& scene, const HeadlessBackend& backend, const std::string& path);

}  // namespace zen
