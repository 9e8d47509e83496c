// How the editor is started on a file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kernel {

enum class LaunchMode {
  kTmuxWindow,  // a new tmux window, which shows a failure until a key is pressed
  kGraphical,   // xdg-open, given a moment to fail, then left to run on in a session of its own
  kDesktop,     // a program of the desktop (a terminal emulator, or KESTO_EDITOR in the
                // window), started in a session of its own; nothing waits
  kTerminal,    // in this terminal, lent by the display, until the editor ends
};

struct EditorLaunch {
  LaunchMode mode;
  std::string editor;             // the program, or the malformed value, for messages
  std::vector<std::string> argv;  // the file is always one element of its own; empty when
                                  // the value that chose the editor is malformed
};

// Where the program is shown. In a window of the desktop there is no terminal to lend, so a
// terminal editor gets a terminal emulator of its own.
enum class Rendition { kTerminal, kWindow };
void SetRendition(Rendition rendition);

// A text split into words as the shell splits them: at blanks outside quotes, with quotes and
// backslashes removed; nothing is expanded. Empty when a quote is not closed.
std::optional<std::vector<std::string>> ShellWords(const std::string& text);

// env looks up an environment variable (null when unset); onPath tells whether a program is
// on PATH.
// In the terminal the editor is the first of KESTO_EDITOR, $VISUAL and $EDITOR that is set,
// else xdg-open in a graphical session, else vi.
// In the window KESTO_EDITOR is started as it stands (it may name a graphical editor);
// $VISUAL, $EDITOR, or vi when xdg-open is not there to stand in for a missing editor, are
// terminal editors and run in $TERMINAL, else x-terminal-emulator, with -e.
EditorLaunch PlanEditor(const std::string& hostFile,
                        const std::function<const char*(const char*)>& env,
                        const std::function<bool(const std::string&)>& onPath,
                        Rendition rendition);

}  // namespace kernel
