// Key codes as the game's handlers know them, whatever the platform's own numbering.
#pragma once

namespace zen::key {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
// Letters are 65..90 ('A'..'Z'), digits 48..57, function keys 112..123.

}  // namespace zen::key
