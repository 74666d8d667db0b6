// Everything the game stands on, handed in by whoever starts it: the real program, the
// simulator or a test.
#pragma once

namespace zen {

class Backend;
class Clock;
class FileLookup;
class MediaDevice;
class TimeOfDay;
class Trace;

struct Platform {
  Backend& backend;
  MediaDevice& media;
  const FileLookup& files;
  const TimeOfDay& time_of_day;
  Trace& trace;

  // The backend as the clock that the timers and the game read.
  const Clock& BackendClock() const;
};

}  // namespace zen
