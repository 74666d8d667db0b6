/*
 * Converts names between UTF-8 and UTF-16, each way asking Windows for the length first and
 * converting into a string of that length second, and opens files by their UTF-16 name.
 */
#include "backends/sdl/windows/WideNames.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "backends/sdl/base/MediaFile.h"

namespace zen::sdl {

std::wstring WideFromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The byte count is passed rather than -1, so the units counted include no terminating zero: the
  // two bytes of "é" give 1.
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), units);
  return wide;
}

std::string Utf8FromWide(const wchar_t* wide, int length) {
  if (length <= 0) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

int OpenByName(const std::string& path, int flags) {
  const std::wstring wide = WideFromUtf8(path);
  if (wide.empty()) {
    // WideFromUtf8 answers empty both for no name and for bytes that are not UTF-8; errno keeps
    // the two apart.
    errno = path.empty() ? ENOENT : EILSEQ;
    return -1;
  }
  return ::_wopen(wide.c_str(), flags);
}

}  // namespace zen::sdl
