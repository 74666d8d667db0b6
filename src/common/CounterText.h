// The lives and fuel counters live only as label texts. These read such a text as a decimal
// number and write a number back as its shortest decimal text ("4", "0", "-1", "10").
#pragma once

#include <string>
#include <string_view>

namespace zen {

// Text that is not a number reads as 0, as an empty counter would.
double ParseCounter(std::string_view text);
std::string FormatCounter(double value);

}  // namespace zen
