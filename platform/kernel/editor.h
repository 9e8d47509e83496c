// How the editor is started on a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kernel {

enum class LaunchMode {
  kTmuxWindow,  // a new tmux window; nothing waits
  kGraphical,   // a program of the graphical session; nothing waits
  kTerminal,    // in this terminal, lent by the display, until the editor ends
};

struct EditorLaunch {
  LaunchMode mode;
  std::vector<std::string> argv;  // the file is always one element of its own
};

// env looks up an environment variable (null when unset). The editor is KESTO_EDITOR when set
// (tests put a recording script there; it then stands for xdg-open too), else $VISUAL,
// $EDITOR or vi; its words are split at blanks, without any shell.
EditorLaunch PlanEditor(const std::string& hostFile,
                        const std::function<const char*(const char*)>& env);

}  // namespace kernel
