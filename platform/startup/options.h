// The command line of the program: what it asks for, and the texts that answer it.
#pragma once

#include <string>

namespace startup {

struct Options {
  enum class Action { Run, Help, Version, Refuse };
  // Where the program shows itself: as the start-up finds best, or as asked.
  enum class Rendition { Chosen, Window, Terminal };
  Action action = Action::Run;
  Rendition rendition = Rendition::Chosen;
  int scale = 0;  // of the window's pixels, 1 to 4; 0 when not asked (KESTO_SCALE, else the screen's)
  std::string error;  // with Refuse: one line naming the argument
};

// Every argument is checked: one that is not an option of the program, or --window with
// --terminal, refuses the whole line; otherwise the first of --help and --version is the
// answer.
Options ParseOptions(int argc, char** argv);
// The window's scale as --scale and KESTO_SCALE give it: a whole number from 1 to 4, else 0.
int ParseScale(const char* text);

extern const char kUsage[];
extern const char kHelp[];
extern const char kVersion[];

}  // namespace startup
