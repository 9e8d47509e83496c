/*
 * Shows one help panel at a time in a desktop window, wrapped to the client's width. Window
 * messages reach a Viewer through a link stored with the client window, and Handle turns them into
 * scrolling, link selection or a change of panel. Go only records the new panel and marks the
 * layout stale; Relayout rebuilds it later, so code that reads the layout's lines or links must
 * call Relayout first. Changes of the first line in view pass through ScrollTo, which keeps it in
 * range, except that Go resets it to 0. Closing hides the window, and a later Show uses it again.
 */
#include "platform/help/viewer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pm/controls.h"
#include "platform/pm/look/look.h"
#include "platform/pm/system.h"

namespace help {

namespace {

constexpr PCSZ kClientClass = "KestoHelpPanel";
namespace look = pm::look;

// The client window's tie to the viewer that made it; it goes with the window.
struct ViewerLink : pm::WindowExtra {
  explicit ViewerLink(Viewer* v) : viewer(v) {}
  Viewer* viewer;
};

ViewerLink* LinkOf(HWND hwnd) { return dynamic_cast<ViewerLink*>(pm::GetWindowExtra(hwnd)); }

MRESULT ClientProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  ViewerLink* link = LinkOf(hwnd);
  // No link exists while WinCreateStdWindow is still running, nor after the Viewer's destructor
  // has removed it, so messages at those times get default handling.
  if (!link) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  return link->viewer->Handle(msg, mp1, mp2);
}

// Widths in the look's units.
Measure LookMeasure() {
  return {[](std::string_view text) { return look::Current().textWidth(text, false); },
          look::Current().textWidth(" ", false)};
}

// "first-last/all" of the lines that show, empty when all do.
std::string ScrollPosition(int lines, int top, int rows) {
  // With 40 lines and 18 rows, top 10 gives "11-28/40" and top 22 gives "23-40/40".
  if (lines <= rows) return {};
  return std::to_string(top + 1) + "-" + std::to_string(std::min(lines, top + rows)) + "/" +
         std::to_string(lines);
}

// The line of the layout at y (top is the first line in view), -1 above or below the text.
int LineAt(const look::HelpGeometry& g, int top, int y) {
  // Needed before the division, which rounds toward zero: with textTop 8 and lineHeight 16, y = 3
  // would otherwise count as row 0.
  if (y < g.textTop) return -1;
  const int row = (y - g.textTop) / g.lineHeight;
  return row < g.rows ? top + row : -1;
}

look::HelpStyle StyleOf(Style style) {
  switch (style) {
    case Style::Title: return look::HelpStyle::kTitle;
    case Style::Heading: return look::HelpStyle::kHeading;
    case Style::Link: return look::HelpStyle::kLink;
    case Style::Text: break;
  }
  return look::HelpStyle::kText;
}

}  // namespace

// The library is held by reference and must outlive the viewer. indexPanel is not checked here; Go
// ignores a number the library lacks.
Viewer::Viewer(const Library& library, std::string title, int indexPanel)
    : library_(library), title_(std::move(title)), indexPanel_(indexPanel) {}

Viewer::~Viewer() {
  // The window's own destruction must not reach this viewer any more.
  if (ViewerLink* link = LinkOf(client_); link && link->viewer == this)
    pm::SetWindowExtra(client_, nullptr);
  // The frame may already have been destroyed by other means, so its handle is tested first.
  if (frame_ && WinIsWindow(0, frame_)) WinDestroyWindow(frame_);
}

bool Viewer::Create() {
  WinRegisterClass(0, kClientClass, ClientProc, CS_SIZEREDRAW, 0);
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_TASKLIST;
  HWND client = 0;
  frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClientClass, title_.c_str(), 0, 0, 0,
                              &client);
  // frame_ stays 0 on failure, so the next Show tries again.
  if (!frame_) return false;
  client_ = client;
  pm::SetWindowExtra(client_, std::make_unique<ViewerLink>(this));
  RECTL desktop{};
  WinQueryWindowRect(HWND_DESKTOP, &desktop);
  // A panel of 70 x 18 characters of the system font.
  POINTL size{70 * 4, 18 * 8};
  // Dialog units are a quarter of a character wide and an eighth high, hence the factors 4 and 8;
  // the call turns them into pixels.
  WinMapDlgPoints(HWND_DESKTOP, &size, 1, TRUE);
  RECTL frame{0, 0, size.x, size.y};
  // FALSE asks for the frame that surrounds a client of this size, so the 70 x 18 characters are
  // left for the client.
  WinCalcFrameRect(frame_, &frame, FALSE);
  int cx = std::min<int>(frame.xRight - frame.xLeft, desktop.xRight);
  int cy = std::min<int>(frame.yTop - frame.yBottom, desktop.yTop);
  WinSetWindowPos(frame_, HWND_TOP, SHORT((desktop.xRight - cx) / 2),
                  SHORT((desktop.yTop - cy) / 2), SHORT(cx), SHORT(cy), SWP_SIZE | SWP_MOVE);
  pm::KeepCentredOnScreen(frame_);
  return true;
}

bool Viewer::IsOpen() const { return frame_ && WinIsWindowVisible(frame_); }

bool Viewer::Show(int panel) {
  // Tested before anything else, so an unknown panel neither creates a window nor disturbs an open
  // one.
  if (!library_.Find(panel)) return false;
  if (!frame_ && !Create()) return false;
  bool wasOpen = IsOpen();
  if (!wasOpen) {
    HWND focus = WinQueryFocus(HWND_DESKTOP, FALSE);
    // Recorded only when the window was not open: a Show from within help must keep the window
    // that had the focus before. 0 means there is nothing to give it back to.
    returnFocus_ = Owns(focus) ? 0 : focus;
    history_.clear();
    current_ = 0;
  }
  Go(panel, wasOpen);
  WinSetWindowPos(frame_, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
  WinSetFocus(HWND_DESKTOP, client_);
  return true;
}

// A window that is shown and enabled with all its parents.
static bool CanTakeFocus(HWND hwnd) {
  if (!hwnd || !WinIsWindow(0, hwnd) || !WinIsWindowVisible(hwnd)) return false;
  // A control can be enabled itself while its frame is disabled, so each window up to the desktop
  // is asked.
  for (HWND w = hwnd; w && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT, FALSE)) {
    if (!WinIsWindowEnabled(w)) return false;
  }
  return true;
}

// The focus goes back before the window hides, and only when the help window has it: a window
// that went or is disabled meanwhile (behind a modal dialog) is passed over.
void Viewer::Close() {
  if (!IsOpen()) return;
  EndDrag();
  const HWND back = returnFocus_;
  returnFocus_ = 0;
  history_.clear();
  if (Owns(WinQueryFocus(HWND_DESKTOP, FALSE)) && CanTakeFocus(back)) WinSetFocus(HWND_DESKTOP, back);
  WinShowWindow(frame_, FALSE);
}

void Viewer::Go(int panel, bool remember) {
  if (!library_.Find(panel)) return;
  // current_ is 0 when nothing has been shown since opening. Asking for the panel already in view
  // adds no entry, so Back never leads to the same panel.
  if (remember && current_ && current_ != panel) history_.push_back(current_);
  current_ = panel;
  // No width equals -1, so the next Relayout rebuilds; until then layout_ still holds the previous
  // panel.
  layoutWidth_ = -1;
  top_ = 0;
  selected_ = -1;
  WinInvalidateRect(client_, nullptr, FALSE);
}

void Viewer::Back() {
  if (history_.empty()) return;
  int panel = history_.back();
  history_.pop_back();
  // Passing false keeps the panel being left out of the history. After 5, 7, 9 the history is {5,
  // 7}; Back shows 7 and leaves {5}, where remembering 9 would make Back swing between 7 and 9.
  Go(panel, false);
}

look::HelpGeometry Viewer::Geometry() const {
  RECTL r{};
  WinQueryWindowRect(client_, &r);
  return look::Current().helpGeometry(r.xRight - r.xLeft, r.yTop - r.yBottom);
}

look::ScrollRange Viewer::Range() const {
  return {layout_.lines.size(), static_cast<size_t>(TextRows()), static_cast<size_t>(top_)};
}

int Viewer::TextRows() const { return Geometry().rows; }

void Viewer::Relayout() {
  const int width = Geometry().textWidth;
  // The width stands for the whole layout's validity, so a change of panel or size must reset
  // layoutWidth_.
  if (width == layoutWidth_) return;
  const Panel* panel = library_.Find(current_);
  layout_ = panel ? LayoutPanel(*panel, width, LookMeasure()) : PanelLayout{};
  layoutWidth_ = width;
  if (selected_ >= int(layout_.links.size())) selected_ = -1;
  ScrollTo(top_);
}

void Viewer::ScrollTo(int top) {
  // 40 lines in 18 rows give a last top of 22, so End, which passes 40, lands there. A panel
  // shorter than the window gives 0.
  int last = std::max(0, int(layout_.lines.size()) - TextRows());
  int clamped = std::clamp(top, 0, last);
  if (clamped != top_) WinInvalidateRect(client_, nullptr, FALSE);
  top_ = clamped;
}

void Viewer::SelectLink(int delta) {
  int count = int(layout_.links.size());
  if (count == 0) return;
  if (selected_ < 0) {
    // Start from the first link in view, or the last one going backwards.
    selected_ = delta > 0 ? 0 : count - 1;
    for (int i = 0; i < count; ++i) {
      int k = delta > 0 ? i : count - 1 - i;
      int line = layout_.links[k].line;
      if (line >= top_ && line < top_ + TextRows()) {
        selected_ = k;
        break;
      }
    }
  } else {
    // Adding count keeps the remainder from going negative: with 3 links, going back from 0 gives
    // (0 - 1 + 3) % 3 = 2.
    selected_ = (selected_ + delta + count) % count;
  }
  int line = layout_.links[selected_].line;
  if (line < top_) ScrollTo(line);
  if (line >= top_ + TextRows()) ScrollTo(line - TextRows() + 1);
  WinInvalidateRect(client_, nullptr, FALSE);
}

void Viewer::FollowSelected() {
  if (selected_ < 0 || selected_ >= int(layout_.links.size())) return;
  Go(layout_.links[selected_].target, true);
}

bool Viewer::OnKey(MPARAM mp1, MPARAM mp2) {
  USHORT flags = SHORT1FROMMP(mp1);
  if (flags & KC_KEYUP) return false;
  USHORT ch = SHORT1FROMMP(mp2), vk = SHORT2FROMMP(mp2);
  // A key can arrive after a resize or a change of panel but before the repaint, when the lines
  // and links are still the old ones.
  Relayout();
  if ((flags & KC_ALT) && (flags & KC_CHAR) && (ch == 'i' || ch == 'I')) {
    Go(indexPanel_, true);
    return true;
  }
  // Other Alt combinations go on to the default window procedure.
  if (!(flags & KC_VIRTUALKEY) || (flags & KC_ALT)) return false;
  switch (vk) {
    case VK_ESC: Close(); return true;
    case VK_UP: ScrollTo(top_ - 1); return true;
    case VK_DOWN: ScrollTo(top_ + 1); return true;
    case VK_PAGEUP: ScrollTo(top_ - TextRows()); return true;
    case VK_PAGEDOWN: ScrollTo(top_ + TextRows()); return true;
    case VK_HOME: ScrollTo(0); return true;
    case VK_END: ScrollTo(int(layout_.lines.size())); return true;
    case VK_TAB: SelectLink(+1); return true;
    case VK_BACKTAB: SelectLink(-1); return true;
    case VK_ENTER: case VK_NEWLINE: FollowSelected(); return true;
    case VK_BACKSPACE: Back(); return true;
    default: return false;
  }
}

void Viewer::Press(int button) {
  if (button == look::kHelpBack) Back();
  if (button == look::kHelpIndex) Go(indexPanel_, true);
  if (button == look::kHelpClose) Close();
}

int Viewer::Down(int yFromBottom) const {
  RECTL r{};
  WinQueryWindowRect(client_, &r);
  // Presentation Manager counts y upward from the bottom edge, the layout downward from the top.
  // In a client 300 high, 0 becomes 299 and 299 becomes 0.
  return int(r.yTop - r.yBottom) - 1 - yFromBottom;
}

void Viewer::OnClick(int x, int yFromBottom) {
  Relayout();
  const int down = Down(yFromBottom);
  const look::HelpGeometry g = Geometry();
  if (down >= g.barTop) {
    Press(look::Current().helpButtonAt(g, x, down));
    return;
  }
  if (OnScrollBar(g, x, down)) return;
  // Layout columns start at the text's left edge, so the margin is taken off. A miss gives -1,
  // which Follow ignores.
  Follow(LinkAt(layout_, LineAt(g, top_, down), x - g.margin));
}

// Arrows scroll a line, the trough a page; the thumb follows the mouse until the button is let go.
bool Viewer::OnScrollBar(const look::HelpGeometry& g, int x, int down) {
  const look::Look& look = look::Current();
  switch (look.scrollPartAt(g.scroll, Range(), x, down)) {
    // A point on the bar but on no active part still counts as handled, so the click does not go
    // on to the text.
    case look::ScrollPart::kNone: return g.scroll.Contains(x, down);
    case look::ScrollPart::kLineUp: ScrollTo(top_ - 1); break;
    case look::ScrollPart::kLineDown: ScrollTo(top_ + 1); break;
    case look::ScrollPart::kPageUp: ScrollTo(top_ - g.rows); break;
    case look::ScrollPart::kPageDown: ScrollTo(top_ + g.rows); break;
    case look::ScrollPart::kJump:
      ScrollTo(int(look.firstForThumb(g.scroll, Range(), down)));
      break;
    case look::ScrollPart::kThumb:
      // Keeps the grabbed point under the mouse: with the thumb's top at 100 and a press at 108
      // the offset is 8, and moving to 130 puts the top at 122.
      dragOffset_ = down - look.scrollBarParts(g.scroll, Range()).thumb.y;
      dragging_ = true;
      // With the capture, moves and the release arrive even when the mouse leaves the client.
      WinSetCapture(HWND_DESKTOP, client_);
      break;
  }
  return true;
}

void Viewer::DragThumb(int yFromBottom) {
  const look::HelpGeometry g = Geometry();
  ScrollTo(int(look::Current().firstForThumb(g.scroll, Range(), Down(yFromBottom) - dragOffset_)));
}

void Viewer::EndDrag() {
  // Without a drag of its own the viewer must not release the capture, which another window may
  // hold.
  if (!dragging_) return;
  dragging_ = false;
  WinSetCapture(HWND_DESKTOP, 0);
}

void Viewer::Follow(int link) {
  if (link < 0) return;
  selected_ = link;
  FollowSelected();
}

void Viewer::Paint() {
  // Relayout may invalidate the window through ScrollTo; done before WinBeginPaint, that is
  // covered by this same paint.
  Relayout();
  HPS hps = WinBeginPaint(client_, 0, nullptr);
  const look::HelpGeometry g = Geometry();
  const int lines = int(layout_.lines.size());
  look::HelpLook shown{.lines = {},
                       .selected = selected_,
                       .canGoBack = !history_.empty(),
                       .position = ScrollPosition(lines, top_, g.rows),
                       .scroll = {Range(), look::ScrollPart::kNone, true}};
  for (int row = 0; row < g.rows && top_ + row < lines; ++row) {
    std::vector<look::HelpRun>& runs = shown.lines.emplace_back();
    for (const Segment& seg : layout_.lines[top_ + row].segments)
      runs.push_back({seg.text, seg.col, seg.width, StyleOf(seg.style), seg.link});
  }
  look::Current().paintHelp(client_, g, shown);
  WinEndPaint(hps);
}

MRESULT Viewer::Handle(USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      // Reset even if only the height changed, since Relayout must also run to clamp top_ to the
      // new number of rows.
      layoutWidth_ = -1;
      WinInvalidateRect(client_, nullptr, FALSE);
      return 0;
    case WM_CHAR:
      if (OnKey(mp1, mp2)) return MRFROMSHORT(TRUE);
      break;
    case WM_BUTTON1DOWN:
      WinSetFocus(HWND_DESKTOP, client_);
      OnClick(SHORT(SHORT1FROMMP(mp1)), SHORT(SHORT2FROMMP(mp1)));
      return MRFROMSHORT(TRUE);
    case WM_BUTTON1DBLCLK:
      // A quick second click on the scroll bar scrolls again.
      Relayout();
      // Elsewhere a double click gets default handling, so its second half cannot follow a link in
      // the panel the first click just opened.
      if (OnScrollBar(Geometry(), SHORT(SHORT1FROMMP(mp1)), Down(SHORT(SHORT2FROMMP(mp1)))))
        return MRFROMSHORT(TRUE);
      break;
    case WM_MOUSEMOVE:
      if (!dragging_) break;
      // SHORT restores the sign: during a drag the mouse can be below the client, and -5 would
      // otherwise read as 65531.
      DragThumb(SHORT(SHORT2FROMMP(mp1)));
      return MRFROMSHORT(TRUE);
    case WM_BUTTON1UP:
      if (!dragging_) break;
      EndDrag();
      return MRFROMSHORT(TRUE);
    case pm::WM_MOUSEWHEEL:
      Relayout();
      // A positive count scrolls up: from top 10, a count of 1 gives 7 and -1 gives 13.
      ScrollTo(top_ - 3 * SHORT(SHORT1FROMMP(mp2)));
      return MRFROMSHORT(TRUE);
    case WM_CLOSE:
      // Closing the help window never ends the program.
      Close();
      return 0;
  }
  return WinDefWindowProc(client_, msg, mp1, mp2);
}

}  // namespace help
