#include "backends/sdl/base/MediaFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace zen::sdl {

namespace {

#if ZEN_HAS_POSIX
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#else
// Bytes as they are, without line-end translation, and not inherited by programs started later.
// Windows has no named pipes among its files: nothing there waits for a writer.
constexpr int kOpenFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#endif

// Up to count bytes from fd: what read gives. Windows reads at most an unsigned int at once.
ssize_t ReadSome(int fd, std::uint8_t* into, std::size_t count) {
#if ZEN_HAS_POSIX
  return ::read(fd, into, count);
#else
  return ::read(fd, into, static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30)));
#endif
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::Release() {
  return std::exchange(fd_, -1);
}

#if ZEN_HAS_POSIX
std::string FileDescriptor::ProcPath() const {
  return "/proc/self/fd/" + std::to_string(fd_);
}
#endif

int OpenOrdinaryFile(const std::string& path, std::uint64_t& size_bytes, std::string& error) {
  size_bytes = 0;
  // Symbolic links are followed on purpose: a sound folder or file may be one.
#if ZEN_HAS_POSIX
  FileDescriptor file(::open(path.c_str(), kOpenFlags));
#else
  FileDescriptor file(OpenByName(path, kOpenFlags));
#endif
  if (file.Get() < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "not an ordinary file";
    return -1;
  }
#if ZEN_HAS_POSIX
  // An ordinary file never blocks; the flag goes so that reads behave as they always do.
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = std::strerror(errno);
    return -1;
  }
#endif
  size_bytes = static_cast<std::uint64_t>(info.st_size);
  return file.Release();
}

bool ReadMediaFile(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  bytes.clear();
  std::uint64_t size_bytes = 0;
  const FileDescriptor file(OpenOrdinaryFile(path, size_bytes, error));
  if (file.Get() < 0) return false;
  if (size_bytes == 0) {
    error = "empty file";
    return false;
  }
  if (size_bytes > max_bytes) {
    error = "too large (" + std::to_string(size_bytes) + " bytes)";
    return false;
  }
  // The size may change while it is read; one byte more than it had shows that it grew, and
  // nothing past the limit is ever read either way.
  bytes.resize(static_cast<std::size_t>(size_bytes) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t step = ReadSome(file.Get(), bytes.data() + got, bytes.size() - got);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) break;
    got += static_cast<std::size_t>(step);
  }
  if (got != size_bytes) {
    bytes.clear();
    error = "changed or unreadable while reading";
    return false;
  }
  bytes.resize(got);
  return true;
}

}  // namespace zen::sdl
