// The least the game's sleeping costs on this machine: a process that does nothing but wake as
// the game's two busy threads do, until SIGTERM. Its main thread waits on a descriptor that
// never becomes readable, to each deadline of a 10 ms grid (the game's timers); a second thread,
// named "sleeper", sleeps 11 ms at a time, as SDL's silent audio driver does for each buffer of
// 512 frames at 44.1 kHz. bench/play-cpu.sh runs it beside the game: what it costs is what the
// game's waits cost before any of its own work.
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

std::atomic<bool> stopped{false};

void Stop(int) {
  stopped.store(true);
}

timespec Plus(timespec at, long ns) {
  at.tv_nsec += ns;
  at.tv_sec += at.tv_nsec / 1000000000L;
  at.tv_nsec %= 1000000000L;
  return at;
}

long NsUntil(const timespec& at) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (at.tv_sec - now.tv_sec) * 1000000000L + (at.tv_nsec - now.tv_nsec);
}

}  // namespace

int main() {
  struct sigaction action {};
  action.sa_handler = Stop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  const int never = eventfd(0, 0);
  if (never < 0) {
    std::perror("eventfd");
    return 1;
  }
  std::thread sleeper([] {
    pthread_setname_np(pthread_self(), "sleeper");
    const timespec buffer{0, 11000000L};
    while (!stopped.load()) nanosleep(&buffer, nullptr);
  });
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  pollfd waited{never, POLLIN, 0};
  while (!stopped.load()) {
    due = Plus(due, 10000000L);
    // A late wake-up is not made up: the next deadline is the first on the grid still ahead.
    while (NsUntil(due) <= 0) due = Plus(due, 10000000L);
    const long ns = NsUntil(due);
    const timespec limit{ns / 1000000000L, ns % 1000000000L};
    // A signal ends the wait early; the loop then sees that it stopped.
    ppoll(&waited, 1, &limit, nullptr);
  }
  sleeper.join();
  close(never);
  return 0;
}
