// The platform's start-up of the program: the options a Linux program takes, the process
// record with the drive map, then the screen (the desktop's window or the terminal), all
// before the program's entry runs.
#pragma once

namespace startup {

// Answers --help and --version and refuses any other argument (exit status 2), then runs
// DosStartup and opens the screen (exit status 1 when it cannot be used): the window with
// --window, the terminal with --terminal; with neither, the window when started from the
// desktop (DISPLAY set and no terminal on standard input), falling back to the terminal, else
// the terminal. Returns only when the program is to run; the program sees none of the
// options.
void StartProgram(int argc, char** argv);

}  // namespace startup
