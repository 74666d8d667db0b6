#include "ui/Warning.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace zen {

namespace {

std::FILE* log_file = nullptr;
std::size_t log_max_bytes = 0;
std::atomic<std::size_t> logged_bytes{0};

// One write of the whole line, so that lines from the audio thread do not interleave.
// Windows' C library buffers a stream that is not a console; the line is wanted now.
void WriteLine(std::FILE* stream, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

void Log(const std::string& line) {
  if (log_file == nullptr) return;
  const std::size_t before = logged_bytes.fetch_add(line.size());
  if (before + line.size() <= log_max_bytes) {
    WriteLine(log_file, line);
  } else if (before <= log_max_bytes) {
    WriteLine(log_file, "zennovar: further warnings left out\n");
  }
}

}  // namespace

void CopyWarningsTo(std::FILE* log, std::size_t max_bytes) {
  log_max_bytes = max_bytes;
  log_file = log;
}

void Warn(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string line = "zennovar: ";
  if (length > 0) {
    const std::size_t prefix = line.size();
    line.resize(prefix + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(line.data() + prefix, static_cast<std::size_t>(length) + 1, format, again);
    line.back() = '\n';
  } else {
    line += '\n';
  }
  va_end(again);
  WriteLine(stderr, line);
  Log(line);
}

}  // namespace zen
