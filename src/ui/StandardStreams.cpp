#include "ui/StandardStreams.h"

#include "ui/Capabilities.h"

#if ZEN_HAS_POSIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#endif

namespace zen {

bool OpenClosedStandardStreams(std::string& error) {
#if ZEN_HAS_POSIX
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open gives the lowest free number, which is this one: the lower ones are open by now.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened == -1) {
      error = std::string("cannot open /dev/null for descriptor ") + std::to_string(fd) + ": " +
              std::strerror(errno);
      return false;
    }
    if (opened != fd) {
      // Not expected, but a descriptor left elsewhere would not be the one the number names.
      const bool moved = dup2(opened, fd) == fd;
      close(opened);
      if (!moved) {
        error = std::string("cannot put /dev/null on descriptor ") + std::to_string(fd) + ": " +
                std::strerror(errno);
        return false;
      }
    }
  }
#else
  (void)error;
#endif
  return true;
}

void IgnoreBrokenPipes() {
#if ZEN_HAS_POSIX
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace zen
