// Zennovar: starts the game on the SDL backend in the current working directory.
#include <cstdio>

int main() {
  std::fprintf(stderr, "zennovar: the SDL backend is not built yet\n");
  return 1;
}
