// How the editor is started on a file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kernel {

enum class LaunchMode {
  kTmuxWindow,  // a new tmux window, which shows a failure until a key is pressed
  kGraphical,   // a program of the graphical session; nothing waits
  kTerminal,    // in this terminal, lent by the display, until the editor ends
};

struct EditorLaunch {
  LaunchMode mode;
  std::string editor;             // the program, or the malformed value, for messages
  std::vector<std::string> argv;  // the file is always one element of its own; empty when
                                  // the value that chose the editor is malformed
};

// A text split into words as the shell splits them: at blanks outside quotes, with quotes and
// backslashes removed; nothing is expanded. Empty when a quote is not closed.
std::optional<std::vector<std::string>> ShellWords(const std::string& text);

// env looks up an environment variable (null when unset); onPath tells whether a program is
// on PATH. The editor is the first of KESTO_EDITOR, $VISUAL and $EDITOR that is set, else
// xdg-open in a graphical session, else vi.
EditorLaunch PlanEditor(const std::string& hostFile,
                        const std::function<const char*(const char*)>& env,
                        const std::function<bool(const std::string&)>& onPath);

}  // namespace kernel
