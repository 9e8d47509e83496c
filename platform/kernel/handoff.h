// The terminal display lends the terminal to a program that runs in it (the editor when there
// is neither tmux nor a graphical session): suspend gives the screen up, resume takes it back.
#pragma once

#include <functional>

namespace kernel {

void SetTerminalHandoff(std::function<void()> suspend, std::function<void()> resume);

}  // namespace kernel
