/*
 * Loads a file in two steps: stat judges its kind and size, then exactly that many bytes are read.
 * Each refusal sets error and leaves bytes empty.
 */
#include "backends/sdl/audio/MediaFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backends/sdl/CHandle.h"

namespace zen::sdl {

bool ReadMediaFile(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  bytes.clear();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // Checked before fopen, which would block on a pipe that has no writer.
  if (!S_ISREG(info.st_mode)) {
    error = "not an ordinary file";
    return false;
  }
  if (info.st_size <= 0) {
    error = "empty file";
    return false;
  }
  // The size is above zero here, so the cast cannot wrap.
  if (static_cast<std::uint64_t>(info.st_size) > max_bytes) {
    error = "too large (" + std::to_string(info.st_size) + " bytes)";
    return false;
  }
  const CHandle<std::FILE, std::fclose> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  // The size may change between stat and read; never read past the limit either way.
  bytes.resize(static_cast<std::size_t>(info.st_size));
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  // One read past the end detects growth: with 1000 bytes expected, a 1001st makes the file
  // refused, as does a short read.
  if (got != bytes.size() || std::fgetc(file.get()) != EOF) {
    bytes.clear();
    error = "changed or unreadable while reading";
    return false;
  }
  return true;
}

}  // namespace zen::sdl
