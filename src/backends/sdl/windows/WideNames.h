// File names as Windows has them: UTF-16. The game builds its names in UTF-8 (SDL's, the
// fonts', the sound files'); Windows' C library reads a char* name in the ANSI code page, which
// cannot spell most folders' names, so every name is turned to UTF-16 for the wide calls.
#pragma once

#include <string>

namespace zen::sdl {

// The UTF-16 of a UTF-8 name; empty when the bytes are not UTF-8 (or the name is empty).
std::wstring WideFromUtf8(const std::string& utf8);
// The UTF-8 of length UTF-16 units.
std::string Utf8FromWide(const wchar_t* wide, int length);

}  // namespace zen::sdl
