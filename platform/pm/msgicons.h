// The icons of message boxes drawn in a square window each.
#pragma once

#include "platform/pm/look/msgbox.h"
#include "platform/pmwin.h"

namespace pm {

using look::MessageIcon;

// The icon that the MB_ICON* field of a message box's style asks for.
MessageIcon MessageIconOf(USHORT style);

// The window class of an icon; the window's style holds the MessageIcon in its low bits.
extern const char* const kMessageIconClass;
void RegisterMessageIconClass();

}  // namespace pm
