// Message boxes: a modal dialog built from the text, wrapped to the screen: in character cells
// in a terminal, in pixels of the system font with a drawn icon in a window.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/dialog.h"
#include "platform/pm/metrics.h"
#include "platform/pm/msgicons.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixelpaint.h"

namespace pm {
namespace {

struct Button {
  const char* text;
  USHORT id;
};

struct MessageBox {
  HWND parent, owner;
  std::string text, caption;
  USHORT id;
  MessageIcon icon;
  std::vector<Button> buttons;
};

using Measure = int (*)(std::string_view);
int Cells(std::string_view text) { return TextCells(text); }
int Pixels(std::string_view text) { return TextPixels(text); }

// Splits the text into lines of at most width (as the measure counts), at blanks where it can.
std::vector<std::string> Wrap(const std::string& text, int width, Measure measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string para = text.substr(start, end - start);
    while (measure(para) > width) {
      size_t cut = para.size();
      while (cut > 0 && measure(std::string_view(para).substr(0, cut)) > width) --cut;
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

const char* IconText(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error: return "(X)";
    case MessageIcon::Warning: return "(!)";
    case MessageIcon::Query: return "(?)";
    case MessageIcon::Information: return "(i)";
    case MessageIcon::None: break;
  }
  return nullptr;
}

// A child of the box at (x, y) from its bottom-left, in the rendition's units.
void Control(HWND box, PCSZ cls, PCSZ text, ULONG style, int x, int y, int cx, int cy, USHORT id) {
  WinCreateWindow(box, cls, text, style, static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(cx),
                  static_cast<SHORT>(cy), box, HWND_BOTTOM, id, nullptr, nullptr);
}

ULONG ButtonStyle(size_t index) {
  return WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (index == 0 ? BS_DEFAULT | WS_GROUP : 0);
}

// Laid out in character cells; in a window the title bar above the top row is higher.
HWND BuildInCells(const MessageBox& mb) {
  const char* icon = IconText(mb.icon);
  const int screenW = ColumnsIn(ScreenWidth()), screenH = RowsIn(ScreenHeight());
  const int textX = icon ? 6 : 2;
  const int maxText = std::max(10, std::min(60, screenW - textX - 4));
  const std::vector<std::string> lines = Wrap(mb.text, maxText, Cells);
  int textW = 0;
  for (const std::string& l : lines) textW = std::max(textW, TextCells(l));
  int buttonsW = 0;
  for (const Button& b : mb.buttons) buttonsW += TextCells(b.text) + 6;
  const int cx = std::min(screenW, std::max({textX + textW + 2, TextCells(mb.caption) + 6, buttonsW + 3, 24}));
  const int shownLines = std::min(static_cast<int>(lines.size()), std::max(1, screenH - 4));
  const int cy = shownLines + 4;
  const HWND box = CreateDialogFrame(mb.parent, mb.owner, MessageBoxProc, mb.caption.c_str(), 0, FCF_TITLEBAR,
                                     (screenW - cx) / 2, (screenH - cy) / 2, cx, cy, mb.id);
  if (!box) return 0;
  if (icon) Control(box, WC_STATIC, icon, WS_VISIBLE | SS_TEXT, 2, cy - 2, 3, 1, 0xFFFF);
  for (int i = 0; i < shownLines; ++i) {
    Control(box, WC_STATIC, lines[i].c_str(), WS_VISIBLE | SS_TEXT | DT_LEFT, textX, cy - 2 - i, cx - textX - 1, 1,
            0xFFFF);
  }
  int x = (cx - buttonsW) / 2 + 1;
  for (size_t i = 0; i < mb.buttons.size(); ++i) {
    const int w = TextCells(mb.buttons[i].text) + 4;
    Control(box, WC_BUTTON, mb.buttons[i].text, ButtonStyle(i), x, 1, w, 1, mb.buttons[i].id);
    x += w + 2;
  }
  return box;
}

// Laid out in pixels: the icon at the top left, the text beside it, the push buttons centred
// along the bottom.
HWND BuildInPixels(const MessageBox& mb) {
  const SystemMetrics& m = SysMetrics();
  const int cw = m.charWidth, ch = m.charHeight, border = m.dialogBorder;
  const int chrome = 2 * border + m.titleBarHeight;
  const bool icon = mb.icon != MessageIcon::None;
  const int iconSize = icon ? MessageIconSize() : 0;
  const int pad = 2 * cw, textX = pad + (icon ? iconSize + pad : 0);
  const int maxText = std::max(10 * cw, std::min(60 * cw, ScreenWidth() - 2 * border - textX - pad));
  const std::vector<std::string> lines = Wrap(mb.text, maxText, Pixels);
  int textW = 0;
  for (const std::string& l : lines) textW = std::max(textW, TextPixels(l));
  const int buttonH = ch + 8, gap = 2 * cw;
  std::vector<int> buttonW;
  int buttonsW = 0;
  for (const Button& b : mb.buttons) {
    buttonW.push_back(std::max(TextPixels(b.text) + 4 * cw, 8 * cw));
    buttonsW += buttonW.back() + (buttonsW ? gap : 0);
  }
  // Above the text half a line, between it and the buttons one, below them half.
  const int fixedH = ch / 2 + ch + buttonH + ch / 2;
  const int roomLines = std::max(1, (ScreenHeight() - chrome - fixedH) / ch);
  const int shownLines = std::min(static_cast<int>(lines.size()), roomLines);
  const int bodyH = std::max(shownLines * ch, iconSize);
  const int clientW = std::max({textX + textW + pad, buttonsW + 2 * pad, TextPixels(mb.caption) + 6 * cw, 24 * cw});
  const int cx = std::min(ScreenWidth(), clientW + 2 * border), cy = fixedH + bodyH + chrome;
  const HWND box = CreateDialogFrame(mb.parent, mb.owner, MessageBoxProc, mb.caption.c_str(), 0, FCF_TITLEBAR,
                                     (ScreenWidth() - cx) / 2, (ScreenHeight() - cy) / 2, cx, cy, mb.id);
  if (!box) return 0;
  const int bodyTop = cy - border - m.titleBarHeight - ch / 2;
  if (icon) {
    RegisterMessageIconClass();
    Control(box, kMessageIconClass, "", WS_VISIBLE | static_cast<ULONG>(mb.icon), border + pad, bodyTop - iconSize,
            iconSize, iconSize, 0xFFFF);
  }
  // A text shorter than the icon stands beside its middle.
  const int textTop = bodyTop - (bodyH - shownLines * ch) / 2;
  for (int i = 0; i < shownLines; ++i) {
    Control(box, WC_STATIC, lines[i].c_str(), WS_VISIBLE | SS_TEXT | DT_LEFT, border + textX, textTop - (i + 1) * ch,
            cx - 2 * border - textX - pad / 2, ch, 0xFFFF);
  }
  int x = (cx - buttonsW) / 2;
  for (size_t i = 0; i < mb.buttons.size(); ++i) {
    Control(box, WC_BUTTON, mb.buttons[i].text, ButtonStyle(i), x, border + ch / 2, buttonW[i], buttonH,
            mb.buttons[i].id);
    x += buttonW[i] + gap;
  }
  return box;
}

}  // namespace
}  // namespace pm

using namespace pm;

USHORT WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, USHORT idWindow,
                     USHORT flStyle) {
  if (!S().initialized) return MBID_ERROR;
  MessageBox mb{hwndParent, hwndOwner, pszText ? pszText : "", pszCaption ? pszCaption : "Error", idWindow,
                MessageIconOf(flStyle), {{"OK", MBID_OK}}};
  if ((flStyle & 0x000F) == MB_OKCANCEL) mb.buttons.push_back({"Cancel", MBID_CANCEL});
  const HWND box = SysMetrics().pixels ? BuildInPixels(mb) : BuildInCells(mb);
  if (!box) return MBID_ERROR;
  KeepCentredOnScreen(box);
  StartDialog(box, nullptr);
  const USHORT result = WinProcessDlg(box);
  WinDestroyWindow(box);
  return result == DID_ERROR ? static_cast<USHORT>(MBID_ERROR) : result;
}
