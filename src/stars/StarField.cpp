#include "stars/StarField.h"

namespace zen {

StarField::StarField(DisplayServices& display, RandomGenerator& random,
                     const TimeOfDay& time_of_day)
    : display_(display), random_(random), time_of_day_(time_of_day) {}

void StarField::FillStars() {}

void StarField::Tick() {}

}  // namespace zen
