// The game's command line on any bytes, split into arguments at NUL bytes: every line is
// either played, answered or refused, a refusal names one of the arguments given, and its text
// shows no control byte back to the terminal.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "GameCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) args.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  const zen::GameCommand command = zen::ParseGameCommandLine(args);
  if (args.empty() != (command.action == zen::GameCommand::Action::kPlay)) std::abort();
  if (command.action == zen::GameCommand::Action::kRefused) {
    if (std::find(args.begin(), args.end(), command.refused) == args.end()) std::abort();
    const std::string text = zen::GameRefusalText(command.refused);
    const bool controls = std::any_of(text.begin(), text.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return (byte < 0x20 && c != '\n') || byte == 0x7f;
    });
    if (controls) std::abort();
  }
  return 0;
}
