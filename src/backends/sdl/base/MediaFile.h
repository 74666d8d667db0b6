// Reading a sound file whole, and opening the other files the backend reads by name (the soundfont,
// the fonts). A file is opened once, without waiting (a named pipe would wait for a writer for
// ever) and without passing its descriptor to programs started later; what was opened is then
// judged from its descriptor, never from its name a second time, so a file swapped for a pipe, a
// device or a directory between a look-up and the read is refused like a missing one. A sound file
// is read with its size limit checked before anything is read, so that the audio code only ever
// sees bytes that are already in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Capabilities.h"

namespace zen::sdl {

// Owns a descriptor, closed with the object.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  int Release();
#if ZEN_HAS_POSIX
  // A name of the very file this descriptor has open, for a library that opens files only by
  // name: opening it cannot reach another file put in place of the first. (Windows has none;
  // there the descriptor itself is handed over.)
  std::string ProcPath() const;
#endif

 private:
  int fd_;
};

#if !ZEN_HAS_POSIX
// The platform's open of a UTF-8 name with the C library's flags: a descriptor, or -1 with
// errno set. (A POSIX system takes the name's bytes as they are.)
int OpenByName(const std::string& path, int flags);
#endif

// A descriptor of the ordinary file at path, open for reading (blocking reads again), and its
// size; or -1 with the reason in error (without the path). The caller closes it.
int OpenOrdinaryFile(const std::string& path, std::uint64_t& size_bytes, std::string& error);

// Reads the ordinary file at path into bytes. On failure returns false and says why in error
// (without the path); bytes is then empty.
bool ReadMediaFile(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes,
                   std::string& error);

}  // namespace zen::sdl
