// The program's one way to write a line on stderr, prefixed with its name: that something
// outside it failed and what it does instead, or a figure asked for by a measurement. The
// player never sees these; they are for whoever runs the game from a terminal, and for tests.
#pragma once

namespace zen {

// printf-style; the line feed is added.
[[gnu::format(printf, 1, 2)]] void Warn(const char* format, ...);

}  // namespace zen
