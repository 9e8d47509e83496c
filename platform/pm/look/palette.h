// The colours controls paint with.
#pragma once

#include "platform/pmwin.h"

namespace pm::look {

// Colour indexes of the system colours, so that controls match the dialogs they stand on.
struct Palette {
  LONG dialog;     // dialog background
  LONG text;       // text on it
  LONG field;      // entry field and list box background
  LONG fieldText;
  LONG dimmed;     // text of a disabled control
  LONG focusBack;  // focused push button, selected text of a focused entry field
  LONG focusText;
  LONG selected;   // selected list entries
  LONG selectedText;
};

}  // namespace pm::look
