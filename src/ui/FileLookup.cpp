/*
 * Turns down path-like names first, then asks stat, so a missing file, directory or device counts
 * as absent.
 */
#include "ui/FileLookup.h"

#include <sys/stat.h>

namespace zen {

bool WorkingDirectoryFiles::IsPresent(const std::string& bare_name) const {
  if (bare_name.empty() || bare_name == "." || bare_name == ".." ||
      bare_name.find('/') != std::string::npos) {
    return false;
  }
  struct stat info {};
  return ::stat(bare_name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace zen
