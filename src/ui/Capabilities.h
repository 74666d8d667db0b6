// What the system's C library offers, named once so that the code tests a capability rather
// than spelling out the platforms. Whatever else differs between the platforms is in the SDL
// backend's platform folders (backends/sdl/x11, windows, web).
#pragma once

// POSIX's files and time: named pipes, descriptor flags (O_NONBLOCK, O_CLOEXEC, fcntl), the
// descriptor's name under /proc, fdopen, setenv and localtime_r. Windows' C library has its own
// (O_BINARY, O_NOINHERIT, _fdopen, _putenv_s, localtime_s) and no named pipes among its files.
#ifdef _WIN32
#define ZEN_HAS_POSIX 0
#else
#define ZEN_HAS_POSIX 1
#endif
