// Reading a sound file whole, with a size limit checked before anything is read, so that a huge
// file, a directory or an unreadable name is refused quickly and the audio code only ever sees
// bytes that are already in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zen::sdl {

// Reads the ordinary file at path into bytes. On failure returns false and says why in error
// (without the path); bytes is then empty.
bool ReadMediaFile(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes,
                   std::string& error);

}  // namespace zen::sdl
