// What a program started by anyone is owed before it opens anything: descriptors 0, 1 and 2 in
// place, and a write to a reader that has gone being a failed write. A launcher or service
// manager may start the game with them closed; the next file or socket it opens would then take
// one of their numbers, and every warning written to stderr would land in it (the X connection,
// whose protocol it breaks). And a player's `zennovar 2>&1 | head` would otherwise end the game
// at its second line of stderr.
#pragma once

#include <string>

namespace zen {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. False, with the reason in
// error, when one cannot be opened; nothing to do where the C library has no such descriptors.
bool OpenClosedStandardStreams(std::string& error);

// A write to a pipe or socket whose reader has gone fails with EPIPE instead of ending the
// program by SIGPIPE.
void IgnoreBrokenPipes();

}  // namespace zen
