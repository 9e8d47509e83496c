#include "platform/startup/startup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/terminal/terminal.h"
#include "platform/display/x11/x11.h"
#include "platform/doscalls.h"
#include "platform/kernel/editor.h"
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

Options HandleOptions(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  switch (options.action) {
    case Options::Action::Run:
      return options;
    case Options::Action::Help:
      Answer(kHelp);
    case Options::Action::Version:
      Answer(kVersion);
    case Options::Action::Refuse:
      Refuse(options.error);
  }
  return options;
}

// The scale asked for: the option's, else KESTO_SCALE's, else 0 for the screen's own.
int ScaleAsked(const Options& options) {
  if (options.scale) return options.scale;
  const char* value = std::getenv("KESTO_SCALE");
  if (!value || !*value) return 0;
  const int scale = ParseScale(value);
  if (!scale) {
    std::fputs("kesto: KESTO_SCALE must be 1, 2, 3 or 4\n", stderr);
    std::exit(2);
  }
  return scale;
}

// Started from the desktop, there is a display and no terminal on standard input.
bool FromTheDesktop() {
  const char* display = std::getenv("DISPLAY");
  return display && *display && !isatty(STDIN_FILENO);
}

void OpenScreen(const Options& options) {
  const Options::Rendition asked = options.rendition;
  if (asked == Options::Rendition::Window ||
      (asked == Options::Rendition::Chosen && FromTheDesktop())) {
    std::string error;
    if (std::unique_ptr<display::Backend> window = display::OpenX11Window(ScaleAsked(options), &error)) {
      display::InstallBackend(std::move(window));
      kernel::SetRendition(kernel::Rendition::kWindow);
      return;
    }
    std::fprintf(stderr, "kesto: cannot open the window: %s\n", error.c_str());
    // Only a window that was asked for is the whole answer: otherwise the terminal, if there
    // is one, still serves (a script's input in a session whose display has gone).
    if (asked == Options::Rendition::Window) std::exit(1);
  }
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
  const Options options = HandleOptions(argc, argv);
  DosStartup(argc, argv);
  OpenScreen(options);
}

}  // namespace startup
