// fontconfig (its parsed configuration) and D-Bus (SDL's desktop connection) keep a few
// allocations unreachable until the process ends; in builds with LeakSanitizer those are not
// the game's leaks to report, and they would turn a clean exit into a failure.
// The sanitizer runtime looks the hook up by name; its own header does not declare it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
