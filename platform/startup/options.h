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
  std::string error;  // with Refuse: one line naming the argument
};

// Every argument is checked: one that is not an option of the program, or --window with
// --terminal, refuses the whole line; otherwise the first of --help and --version is the
// answer.
Options ParseOptions(int argc, char** argv);

extern const char kUsage[];
extern const char kHelp[];
extern const char kVersion[];

}  // namespace startup
