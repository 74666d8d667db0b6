// The simulator's working directory: the sound files said to be present, which a script can add
// and remove while the game runs.
#pragma once

#include <set>
#include <string>

#include "ui/FileLookup.h"

namespace zen {

class SimFiles final : public FileLookup {
 public:
  bool IsPresent(const std::string& bare_name) const override {
    return names_.count(bare_name) != 0;
  }
  void Add(const std::string& name) { names_.insert(name); }
  void Remove(const std::string& name) { names_.erase(name); }

 private:
  std::set<std::string> names_;
};

}  // namespace zen
