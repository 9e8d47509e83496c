// The icons of message boxes in pixels, each drawn in a square window of its own.
#pragma once

#include "platform/pmwin.h"

namespace pm {

enum class MessageIcon { None, Information, Warning, Error, Query };

// The icon that the MB_ICON* field of a message box's style asks for.
MessageIcon MessageIconOf(USHORT style);

// The window class of an icon; the window's style holds the MessageIcon in its low bits.
extern const char* const kMessageIconClass;
void RegisterMessageIconClass();
// The side of the icon's square.
int MessageIconSize();

}  // namespace pm
