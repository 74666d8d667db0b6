// The pictures and the window icon, compiled into the program from assets/.
#pragma once

#include <span>

namespace zen::embedded {

std::span<const unsigned char> logo();
std::span<const unsigned char> gg();
std::span<const unsigned char> bomb();
std::span<const unsigned char> fuel();
std::span<const unsigned char> asteroid();
std::span<const unsigned char> comet();
std::span<const unsigned char> icon();

}  // namespace zen::embedded
