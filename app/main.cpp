#include <cstdio>

#include "platform/doscalls.h"

int main(int argc, char** argv) {
  DosStartup(argc, argv);
  std::puts("kesto: drives mapped; the window system is not built yet.");
  return 0;
}
