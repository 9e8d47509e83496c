#include <cstdio>
#include <memory>
#include <string>

#include "app/kesto.h"
#include "platform/display/terminal/terminal.h"
#include "platform/doscalls.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
  DosStartup(argc, argv);
  WinBindResources(&kestoResources);
  std::string error;
  std::unique_ptr<display::Backend> terminal = display::OpenTerminal(&error);
  if (!terminal) {
    std::fprintf(stderr, "kesto: cannot use the terminal: %s\n", error.c_str());
    return 1;
  }
  display::InstallBackend(std::move(terminal));
  KestoMain();
}
