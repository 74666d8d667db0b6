// The tests' few calls into the process's environment and the file system that differ between
// POSIX and Windows: setting and removing an environment variable (seen by std::getenv, and
// on Windows by the system's own environment too, which SDL reads), a fresh scratch folder,
// and the shell's wildcard match of a line against a pattern ('*' and '?').
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>


namespace zen::testing {

// overwrite false keeps a value already set, so that the environment a test is run in wins.
inline void SetEnvironment(const char* name, const std::string& value, bool overwrite = true) {
  if (!overwrite && std::getenv(name) != nullptr) return;
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  ::setenv(name, value.c_str(), 1);
#endif
}

inline void UnsetEnvironment(const char* name) {
#ifdef _WIN32
  // An empty value removes the variable.
  _putenv_s(name, "");
#else
  ::unsetenv(name);
#endif
}

// A folder of its own under the system's temporary folder, named from prefix.
inline std::filesystem::path MakeScratchDirectory(const std::string& prefix) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path = base / (prefix + std::to_string(random()));
    // create_directory is false, not an error, when the folder already exists.
    if (std::filesystem::create_directory(path)) return path;
  }
  throw std::runtime_error("no scratch folder could be made under " + base.string());
}

// Whether text matches pattern, where '*' stands for any run of characters and '?' for one.
inline bool WildcardMatch(std::string_view pattern, std::string_view text) {
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p, ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace zen::testing
