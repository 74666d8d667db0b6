#include "GameCommandLine.h"

#include "ZenVersion.h"

namespace zen {

namespace {

constexpr const char* kUsage = "usage: zennovar [--help | --version]\n";

bool IsHelp(const std::string& argument) {
  return argument == "--help" || argument == "-h";
}

bool IsVersion(const std::string& argument) {
  return argument == "--version" || argument == "-V";
}

// The argument as it is shown back: control bytes (a terminal's escape sequences among them)
// as \xNN, so that a refused argument cannot drive the terminal it is printed on.
std::string Shown(const std::string& argument) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : argument) {
    // Where char is signed, a byte such as 0xd0 would be negative, pass the test below 0x20 and be
    // escaped. As unsigned it is 208 and goes through unchanged, so UTF-8 text stays readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      shown += "\\x";
      // High digit first: the escape byte 0x1b gives '1' and then 'b', shown as \x1b.
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

GameCommand ParseGameCommandLine(const std::vector<std::string>& args) {
  GameCommand command;
  // No arguments leaves the default action, kPlay; it also keeps front() below off an empty
  // vector.
  if (args.empty()) return command;
  const std::string& first = args.front();
  // One option, alone: a second argument after it is as unknown as any other.
  if (args.size() == 1 && IsHelp(first)) {
    command.action = GameCommand::Action::kHelp;
  } else if (args.size() == 1 && IsVersion(first)) {
    command.action = GameCommand::Action::kVersion;
  } else {
    command.action = GameCommand::Action::kRefused;
    // A known option gets here only when more follows it, so args[1] exists: "--help now" refuses
    // "now", while "now --help" refuses "now" as the first.
    command.refused = IsHelp(first) || IsVersion(first) ? args[1] : first;
  }
  return command;
}

std::string GameHelpText(const std::string& platform_part) {
  return std::string(kUsage) +
         "\n"
         "Zennovar is a full-screen arcade game among the stars. Steer the ship along the\n"
         "bottom of the screen, dodge the bomb, the asteroid and the comet, and catch the\n"
         "fuel barrels: 3 lives to start, 10 to win. The texts of the game are Russian.\n"
         "\n"
         "Controls:\n"
         "  mouse              the ship follows the pointer left and right\n"
         "  arrow keys         move the ship a step in their direction\n"
         "  Enter, or OK       answers the game's question and its messages\n"
         "  Esc                ends the game at once\n"
         "  gamepad            the d-pad as the arrow keys, the left stick as the pointer,\n"
         "                     A or Start as Enter, Back as Esc\n"
         "\n"
         "Sound files, looked for in the working directory (each may be missing):\n"
         "  zennovar.dat       the music, a MIDI file\n"
         "  zennova1.dat       the sound of a hit, a WAV file\n"
         "  zennova2.dat       the sound of a caught barrel, a WAV file\n"
         "\n"
         "Options:\n"
         "  -h, --help         print this help and exit\n"
         "  -V, --version      print the version and exit\n"
         "\n" +
         platform_part;
}

std::string GameVersionText() {
  return std::string("zennovar ") + ZEN_VERSION + "\n";
}

std::string GameRefusalText(const std::string& refused) {
  return "zennovar: unknown argument '" + Shown(refused) + "'\n" + kUsage +
         "Try 'zennovar --help' for more.\n";
}

}  // namespace zen
