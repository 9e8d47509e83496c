// Message boxes: a modal dialog built from the text, laid out by the look: wrapped to the
// screen, with its icon and its push buttons.
#include <string>
#include <vector>

#include "platform/pm/dialog.h"
#include "platform/pm/look/look.h"
#include "platform/pm/msgicons.h"

namespace pm {
namespace {

struct Button {
  const char* text;
  USHORT id;
};

MRESULT MessageBoxProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    USHORT id = SHORT1FROMMP(mp1);
    // A cancel in a box without a Cancel button is reported as MBID_OK, so the answer names a
    // button that the box shows.
    if (id == DID_CANCEL) id = WinWindowFromID(hwnd, MBID_CANCEL) ? MBID_CANCEL : MBID_OK;
    // The id given here is what WinProcessDlg returns to WinMessageBox; the window itself stays
    // until WinMessageBox destroys it.
    WinDismissDlg(hwnd, id);
    return 0;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// A child of the box at a place from its bottom-left, in the rendition's units.
void Control(HWND box, PCSZ cls, PCSZ text, ULONG style, const look::Box& at, USHORT id) {
  WinCreateWindow(box, cls, text, style, static_cast<SHORT>(at.x), static_cast<SHORT>(at.y), static_cast<SHORT>(at.cx),
                  static_cast<SHORT>(at.cy), box, HWND_BOTTOM, id, nullptr, nullptr);
}

// The first button is the default and opens the group; later ones lack WS_GROUP and so belong to
// the group it starts.
ULONG ButtonStyle(size_t index) {
  return WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (index == 0 ? BS_DEFAULT | WS_GROUP : 0);
}

// The box as the look lays it out.
HWND Build(HWND parent, HWND owner, const look::MessageBoxLook& mb, const std::vector<Button>& buttons, USHORT id) {
  const look::MessageBoxLayout layout = look::Current().messageBoxLayout(mb);
  const look::Box& f = layout.frame;
  const HWND box = CreateDialogFrame(parent, owner, MessageBoxProc, mb.caption.c_str(), 0, FCF_TITLEBAR, f.x, f.y,
                                     f.cx, f.cy, id);
  // WinMessageBox turns this 0 into MBID_ERROR.
  if (!box) return 0;
  using IconForm = look::MessageBoxLayout::IconForm;
  if (layout.iconForm == IconForm::Text) {
    Control(box, WC_STATIC, layout.icon.text.c_str(), WS_VISIBLE | SS_TEXT, layout.icon.place, 0xFFFF);
  } else if (layout.iconForm == IconForm::Drawn) {
    // The class has to exist before the window below is created from it.
    RegisterMessageIconClass();
    // The icon travels as the low bits of the window style, where IconProc reads it back when it
    // paints.
    Control(box, kMessageIconClass, "", WS_VISIBLE | static_cast<ULONG>(mb.icon), layout.icon.place, 0xFFFF);
  }
  for (const look::MessageBoxPart& line : layout.lines) {
    Control(box, WC_STATIC, line.text.c_str(), WS_VISIBLE | SS_TEXT | DT_LEFT, line.place, 0xFFFF);
  }
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    // Text and id come from buttons, the place from the layout, matched by index: the layout must
    // keep the order of mb.buttons and return no more entries than it was given.
    Control(box, WC_BUTTON, buttons[i].text, ButtonStyle(i), layout.buttons[i].place, buttons[i].id);
  }
  return box;
}

}  // namespace
}  // namespace pm

using namespace pm;

USHORT WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, USHORT idWindow,
                     USHORT flStyle) {
  if (!S().initialized) return MBID_ERROR;
  std::vector<Button> buttons = {{"OK", MBID_OK}};
  if ((flStyle & 0x000F) == MB_OKCANCEL) buttons.push_back({"Cancel", MBID_CANCEL});
  // A null text gives an empty message, a null caption the title "Error".
  look::MessageBoxLook mb{pszText ? pszText : "", pszCaption ? pszCaption : "Error", MessageIconOf(flStyle), {},
                          ScreenWidth(), ScreenHeight()};
  // Filled in the order of buttons, on which the matching by index in Build depends.
  for (const Button& b : buttons) mb.buttons.push_back(b.text);
  const HWND box = Build(hwndParent, hwndOwner, mb, buttons, idWindow);
  if (!box) return MBID_ERROR;
  KeepCentredOnScreen(box);
  // The box is placed first and then started; WinProcessDlg blocks until MessageBoxProc dismisses
  // it.
  StartDialog(box, nullptr);
  const USHORT result = WinProcessDlg(box);
  // Dismissing ends only the modal loop, so the window is destroyed here, once its result has been
  // taken.
  WinDestroyWindow(box);
  return result == DID_ERROR ? static_cast<USHORT>(MBID_ERROR) : result;
}
