// The terminal is given back however the program ends: on exit, on the signals that end it and
// on the fatal ones, its modes are restored, mouse reports are off and the cursor is shown.
// SIGTSTP gives it back and stops; SIGCONT takes it again and asks for a redraw. Everything
// the handlers do is async-signal-safe: they write prepared strings and set saved modes.
#pragma once

#include <termios.h>

#include <string_view>

namespace display::terminal::guard {

// Before the curses library starts, so that it finds the handlers set and keeps its own out.
// Signals ignored when the program started stay ignored.
void InstallHandlers();

// The terminal is in program modes: on fd, shell modes and leave bring it back, program modes
// and enter take it again.
void Arm(int fd, const termios& shell, const termios& program, std::string_view leave,
         std::string_view enter);
// The backend gives the terminal back itself (normal end): the handlers leave it alone.
void Disarm();
// While another program has the terminal (suspend) and after (resume).
void SetAway(bool away);

// Gives the terminal back now, if it is held (atexit and the handlers use this).
void Leave();

// Readable after SIGWINCH or SIGCONT.
int WakeFd();
void DrainWake();
// True once after the screen size may have changed, or the screen must be drawn again.
bool TakeResized();
bool TakeRedraw();

}  // namespace display::terminal::guard
