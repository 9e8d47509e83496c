#include "platform/startup/startup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/terminal/terminal.h"
#include "platform/doscalls.h"
#include "platform/startup/options.h"

namespace startup {

namespace {

// An answer that could not be written (a full disk, a closed pipe) is a failure.
[[noreturn]] void Answer(const char* text) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("kesto: cannot write to standard output\n", stderr);
    std::exit(1);
  }
  std::exit(0);
}

[[noreturn]] void Refuse(const std::string& error) {
  std::fprintf(stderr, "kesto: %s\n%s", error.c_str(), kUsage);
  std::exit(2);
}

void HandleOptions(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  switch (options.action) {
    case Options::Action::Run:
      return;
    case Options::Action::Help:
      Answer(kHelp);
    case Options::Action::Version:
      Answer(kVersion);
    case Options::Action::Refuse:
      Refuse(options.error);
  }
}

void OpenScreen() {
  std::string error;
  std::unique_ptr<display::Backend> terminal = display::OpenTerminal(&error);
  if (!terminal) {
    std::fprintf(stderr, "kesto: cannot use the terminal: %s\n", error.c_str());
    std::exit(1);
  }
  display::InstallBackend(std::move(terminal));
}

}  // namespace

void StartProgram(int argc, char** argv) {
  HandleOptions(argc, argv);
  DosStartup(argc, argv);
  OpenScreen();
}

}  // namespace startup
