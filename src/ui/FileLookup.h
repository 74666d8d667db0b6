// Whether a sound file is there: an ordinary file of that bare name in the current working
// directory, looked up afresh at every call.
#pragma once

#include <string>

namespace zen {

class FileLookup {
 public:
  virtual ~FileLookup() = default;
  virtual bool IsPresent(const std::string& bare_name) const = 0;
};

// The real look-up. A name with a directory part, "." or ".." is never present, so that no name
// can reach outside the working directory; a link counts as what it points to.
class WorkingDirectoryFiles final : public FileLookup {
 public:
  bool IsPresent(const std::string& bare_name) const override;
};

}  // namespace zen
