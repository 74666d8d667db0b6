// Rounding shared by the whole game: a fractional value that becomes a whole number goes to the
// nearest one, a half to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
#pragma once

namespace zen {

double RoundHalfEven(double value);

}  // namespace zen
