// What a message box shows: its text wrapped to the screen, its icon and its push buttons, and
// where each goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pm/look/box.h"

namespace pm::look {

enum class MessageIcon { None, Information, Warning, Error, Query };

struct MessageBoxLook {
  std::string text, caption;
  MessageIcon icon = MessageIcon::None;
  std::vector<std::string> buttons;  // the first is the default
  int screenCx = 0, screenCy = 0;    // in the rendition's units
};

// A part of the box: its text and its place, y up from the box's bottom-left corner.
struct MessageBoxPart {
  std::string text;
  Box place;
};

struct MessageBoxLayout {
  Box frame;  // on the screen, y up
  // The icon stands as a text, or is drawn in a window of its own (Look::paintMessageIcon).
  enum class IconForm { None, Text, Drawn } iconForm = IconForm::None;
  MessageBoxPart icon;
  std::vector<MessageBoxPart> lines, buttons;
};

// Splits the text into lines of at most width (as the measure counts), at blanks where it can.
using Measure = int (*)(std::string_view);
std::vector<std::string> WrapText(const std::string& text, int width, Measure measure);

}  // namespace pm::look
