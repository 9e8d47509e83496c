// Builders for dialog template entries, so that each template reads like its table: kind, id,
// text, rectangle. `more` adds kGroup, kDefault, kHelp or kMultipleSel.
#pragma once

#include <cstddef>

#include "platform/pmwin.h"

namespace resources {

inline constexpr USHORT kNoId = 0xFFFF;
inline constexpr ULONG kItem = WS_VISIBLE;
// The extra styles a template entry may carry.
inline constexpr ULONG kGroup = WS_GROUP;
inline constexpr ULONG kDefault = BS_DEFAULT;
inline constexpr ULONG kHelp = BS_HELP;
inline constexpr ULONG kMultipleSel = LS_MULTIPLESEL;
inline constexpr ULONG kDialogStyle =
    kItem | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_NOBYTEALIGN;
inline constexpr ULONG kDialogFlags = FCF_TITLEBAR;

// Texts and group boxes always start a group: nothing between them takes the focus.
constexpr DLGCONTROL LText(USHORT id, PCSZ text, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_STATIC, kItem | WS_GROUP | SS_TEXT | DT_LEFT, id, text, x, y, cx, cy};
}
constexpr DLGCONTROL RText(USHORT id, PCSZ text, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_STATIC, kItem | WS_GROUP | SS_TEXT | DT_RIGHT, id, text, x, y, cx, cy};
}
constexpr DLGCONTROL CText(USHORT id, PCSZ text, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_STATIC, kItem | WS_GROUP | SS_TEXT | DT_CENTER, id, text, x, y, cx, cy};
}
constexpr DLGCONTROL GroupBox(PCSZ text, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_STATIC, kItem | WS_GROUP | SS_GROUPBOX, kNoId, text, x, y, cx, cy};
}
constexpr DLGCONTROL Icon(PCSZ resource, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_STATIC, kItem | WS_GROUP | SS_ICON, kNoId, resource, x, y, cx, cy};
}
constexpr DLGCONTROL PushButton(USHORT id, PCSZ text, SHORT x, SHORT y, SHORT cx, SHORT cy,
                                ULONG more = 0) {
  return {WC_BUTTON, kItem | WS_TABSTOP | BS_PUSHBUTTON | more, id, text, x, y, cx, cy};
}
constexpr DLGCONTROL AutoRadio(USHORT id, PCSZ text, SHORT x, SHORT y, SHORT cx, SHORT cy,
                               ULONG more = 0) {
  return {WC_BUTTON, kItem | WS_TABSTOP | BS_AUTORADIOBUTTON | more, id, text, x, y, cx, cy};
}
constexpr DLGCONTROL AutoCheck(USHORT id, PCSZ text, SHORT x, SHORT y, SHORT cx, SHORT cy,
                               ULONG more = 0) {
  return {WC_BUTTON, kItem | WS_TABSTOP | BS_AUTOCHECKBOX | more, id, text, x, y, cx, cy};
}
constexpr DLGCONTROL EntryField(USHORT id, PCSZ text, SHORT x, SHORT y, SHORT cx, SHORT cy,
                                ULONG more = 0) {
  return {WC_ENTRYFIELD, kItem | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL | more, id, text,
          x, y, cx, cy};
}
// The list takes the focus too, so that its entries can be chosen from the keyboard.
constexpr DLGCONTROL ListBox(USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy, ULONG more = 0) {
  return {WC_LISTBOX, kItem | WS_TABSTOP | WS_GROUP | LS_HORZSCROLL | more, id, "", x, y,
          cx, cy};
}

template <size_t N>
constexpr DLGTEMPLATE Dialog(USHORT id, PCSZ title, SHORT x, SHORT y, SHORT cx, SHORT cy,
                             const DLGCONTROL (&controls)[N]) {
  return {id, title, kDialogStyle, kDialogFlags, x, y, cx, cy, controls, static_cast<USHORT>(N)};
}

}  // namespace resources
