// Message boxes: a modal dialog built from the text, wrapped to the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/dialog.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"

namespace pm {
namespace {

struct Button {
  const char* text;
  USHORT id;
};

// Splits the text into lines of at most width cells, at blanks where it can.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string para = text.substr(start, end - start);
    while (TextCells(para) > width) {
      size_t cut = para.size();
      while (cut > 0 && TextCells(std::string_view(para).substr(0, cut)) > width) --cut;
      const size_t blank = para.rfind(' ', cut);
      const size_t at = blank != std::string::npos && blank > 0 ? blank : std::max<size_t>(cut, 1);
      lines.push_back(para.substr(0, at));
      para.erase(0, at);
      if (!para.empty() && para[0] == ' ') para.erase(0, 1);
    }
    lines.push_back(para);
    start = end + 1;
  }
  return lines;
}

MRESULT MessageBoxProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    USHORT id = SHORT1FROMMP(mp1);
    if (id == DID_CANCEL) id = WinWindowFromID(hwnd, MBID_CANCEL) ? MBID_CANCEL : MBID_OK;
    WinDismissDlg(hwnd, id);
    return 0;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

const char* IconOf(USHORT style) {
  if (style & MB_ICONHAND) return "(X)";
  if (style & MB_ICONEXCLAMATION) return "(!)";
  if (style & MB_ICONQUESTION) return "(?)";
  return nullptr;
}

}  // namespace
}  // namespace pm

using namespace pm;

USHORT WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, USHORT idWindow,
                     USHORT flStyle) {
  if (!S().initialized) return MBID_ERROR;
  std::vector<Button> buttons = {{"OK", MBID_OK}};
  if ((flStyle & 0x000F) == MB_OKCANCEL) buttons.push_back({"Cancel", MBID_CANCEL});
  const char* icon = IconOf(flStyle);
  const std::string caption = pszCaption ? pszCaption : "Error";
  // Laid out in character cells; in a window the title bar above the top row is higher.
  const int screenW = ColumnsIn(ScreenWidth()), screenH = RowsIn(ScreenHeight());
  const int textX = icon ? 6 : 2;
  const int maxText = std::max(10, std::min(60, screenW - textX - 4));
  const std::vector<std::string> lines = Wrap(pszText ? pszText : "", maxText);
  int textW = 0;
  for (const std::string& l : lines) textW = std::max(textW, TextCells(l));
  int buttonsW = 0;
  for (const Button& b : buttons) buttonsW += TextCells(b.text) + 6;
  const int cx = std::min(screenW, std::max({textX + textW + 2, TextCells(caption) + 6, buttonsW + 3, 24}));
  const int shownLines = std::min(static_cast<int>(lines.size()), std::max(1, screenH - 4));
  const int cy = shownLines + 4;
  const SystemMetrics& m = SysMetrics();
  const int titleExtra = m.titleInBorder ? 0 : m.dialogBorder + m.titleBarHeight - CellsHigh(1);
  const HWND box = CreateDialogFrame(hwndParent, hwndOwner, MessageBoxProc, caption.c_str(), 0, FCF_TITLEBAR,
                                     CellsWide((screenW - cx) / 2), CellsHigh((screenH - cy) / 2) - titleExtra,
                                     CellsWide(cx), CellsHigh(cy) + titleExtra, idWindow);
  if (!box) return MBID_ERROR;
  auto control = [box](PCSZ cls, PCSZ text, ULONG style, int x, int y, int w, USHORT id) {
    WinCreateWindow(box, cls, text, style, static_cast<SHORT>(CellsWide(x)), static_cast<SHORT>(CellsHigh(y)),
                    static_cast<SHORT>(CellsWide(w)), static_cast<SHORT>(CellsHigh(1)), box, HWND_BOTTOM, id, nullptr,
                    nullptr);
  };
  if (icon) control(WC_STATIC, icon, WS_VISIBLE | SS_TEXT, 2, cy - 2, 3, 0xFFFF);
  for (int i = 0; i < shownLines; ++i) {
    control(WC_STATIC, lines[i].c_str(), WS_VISIBLE | SS_TEXT | DT_LEFT, textX, cy - 2 - i, cx - textX - 1, 0xFFFF);
  }
  int x = (cx - buttonsW) / 2 + 1;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int w = TextCells(buttons[i].text) + 4;
    ULONG style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (i == 0 ? BS_DEFAULT | WS_GROUP : 0);
    control(WC_BUTTON, buttons[i].text, style, x, 1, w, buttons[i].id);
    x += w + 2;
  }
  StartDialog(box, nullptr);
  const USHORT result = WinProcessDlg(box);
  WinDestroyWindow(box);
  return result == DID_ERROR ? static_cast<USHORT>(MBID_ERROR) : result;
}
