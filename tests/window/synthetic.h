// Synthetic input through XTest, as a person at the keyboard and mouse gives it: steps of keys
// (key symbols) and buttons going down and up, and pointer moves in a window's pixels.
#pragma once

#include <string_view>
#include <vector>

#include <X11/Xlib.h>

namespace testing_x11 {

struct Step {
  enum Kind { KeyStep, ButtonStep, MoveStep } kind;
  unsigned long code = 0;  // key symbol or button number
  bool down = false;
  int x = 0, y = 0;  // for a move
};

// A key symbol that stands on a key's shifted level is sent with Shift held.
std::vector<Step> Tap(KeySym sym);
// Taps of the characters of Latin-1 text (their key symbols are their codes).
std::vector<Step> Type(std::string_view text);
// The steps with the modifier key held down around them.
std::vector<Step> With(KeySym modifier, std::vector<Step> steps);
std::vector<Step> Click(unsigned button);
std::vector<Step> MoveTo(int x, int y);
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b);

// Sends the steps, moves at (x, y) of the window, and waits until the server has taken them.
void Send(Display* display, Window window, const std::vector<Step>& steps);
// What a window manager sends when its close button is pressed (WM_DELETE_WINDOW).
void CloseByWindowManager(Display* display, Window window);

}  // namespace testing_x11
