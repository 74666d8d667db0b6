// The program's one way to write a line on stderr, prefixed with its name: that something
// outside it failed and what it does instead, or a figure asked for by a measurement. The
// player never sees these; they are for whoever runs the game from a terminal, and for tests;
// where the platform gives no terminal, a log file keeps them.
#pragma once

#include <cstddef>
#include <cstdio>

namespace zen {

// printf-style; the line feed is added.
[[gnu::format(printf, 1, 2)]] void Warn(const char* format, ...);

// Every later line goes to log as well, up to about max_bytes of them in all (then one line
// saying that the rest is left out), so that a run that warns without end keeps a small log.
// Called once, before anything else may warn; log stays open to the end of the program.
void CopyWarningsTo(std::FILE* log, std::size_t max_bytes);

}  // namespace zen
