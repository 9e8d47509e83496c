// How the window system's parts are drawn. There is one look for each rendition (cells in a
// terminal, pixels in a window); each is a set of painters that take plain look values (what a
// control shows: pressed, focused, checked, ...) and the geometry its hit tests need. Controls
// keep their state and input and ask the current look to draw; they never test the rendition.
//
// Places are in the window's units (cells or pixels). A Box counts from the window's top-left
// corner, y down; a caret position counts from its bottom-left, as WinCreateCursor takes it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pmwin.h"

namespace pm::look {

// What a painter draws on: the window, and the presentation space WinBeginPaint gave for it.
struct Canvas {
  HWND hwnd;
  HPS hps;
};

struct Box {
  int x = 0, y = 0, cx = 0, cy = 0;
  bool Contains(int px, int py) const { return px >= x && px < x + cx && py >= y && py < y + cy; }
  bool Empty() const { return cx <= 0 || cy <= 0; }
};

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

struct ButtonLook {
  bool isDefault = false;
  bool pressed = false;  // held down by the mouse, or hilited
  bool focused = false;
  bool enabled = true;
  USHORT check = 0;  // 0 clear, 1 checked, 2 indeterminate
};

// A static text; style holds its DT_ placing flags (centre, right, vertical centre, mnemonic).
struct StaticLook {
  std::string_view text;
  LONG fore;  // its own colour, greyed by the look while disabled
  bool enabled;
  ULONG style;
};

// A group box; items are the siblings beneath it, which paint themselves.
struct GroupLook {
  std::string_view title;
  LONG fore;
  bool enabled;
  const std::vector<RECTL>& items;
};

// Where an entry field's text line stands: from x0 up to x1, its bottom at y (from the
// window's bottom, where the caret goes), each character cell unit wide.
struct FieldLine {
  LONG x0, x1, y;
  LONG unit;
  size_t Columns() const { return x1 > x0 ? static_cast<size_t>((x1 - x0) / unit) : 0; }
};

struct FieldLook {
  std::string_view text;
  // The text shown, cut before, inside and after the selection: [cuts[0], cuts[1]) before it,
  // and so on.
  std::array<size_t, 4> cuts;
  bool enabled;
  bool margin;
};

// A scroll bar over a run of lines: how many there are, how many show, and the first in view.
struct ScrollRange {
  size_t total = 0, shown = 1, first = 0;
  size_t MaxFirst() const { return total > shown ? total - shown : 0; }
};

// kJump: a track that takes the view to the place clicked, rather than a page at a time.
enum class ScrollPart { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb, kJump };

struct ScrollBarParts {
  Box up, down, trough;
  Box thumb;  // empty when every line shows or the trough has no room for it
};

struct ScrollBarLook {
  ScrollRange range;
  ScrollPart held = ScrollPart::kNone;  // the part the mouse holds
  bool enabled = true;
};

// Where a list box's rows and scroll bar stand (the bar is empty where the look shows none).
struct ListGeometry {
  Box items;
  Box bar;
  int rowHeight = 1;
  int textInset = 0;  // from the left of a row to its text
  LONG rows = 1;      // whole rows that show
  LONG columns = 1;   // character cells a row shows
};

struct ListRowLook {
  std::string_view text;  // from the first character shown
  bool selected;
};

struct ListLook {
  std::vector<ListRowLook> rows;  // the entries in view, from the top row
  LONG cursorRow = -1;            // the row of the cursor entry, -1 when it is out of view
  bool focused = false;
  bool enabled = true;
  ScrollBarLook scroll;
};

// Where the help panel's text, its row of buttons and its scroll bar stand.
struct HelpGeometry {
  int margin = 0;  // left of the text, and right
  int textTop = 0;
  int lineHeight = 1;
  int textWidth = 1;
  int rows = 1;  // whole lines that show
  int barTop = 0;
  Box scroll;  // empty where the look shows none
};

// The buttons of the help panel's bottom row.
enum HelpButton { kHelpBack, kHelpIndex, kHelpClose };

enum class HelpStyle { kText, kTitle, kHeading, kLink };

struct HelpRun {
  std::string_view text;
  int col, width;
  HelpStyle style;
  int link;  // -1 for none
};

struct HelpLook {
  std::vector<std::vector<HelpRun>> lines;  // the lines in view, from the top
  int selected = -1;                        // the selected link
  bool canGoBack = false;
  std::string position;  // which lines show of how many, empty when all do
  ScrollBarLook scroll;
};

class Look {
 public:
  virtual ~Look() = default;

  // Text: how wide it is in the window's units ('~' left out when mnemonic).
  virtual int TextWidth(std::string_view text, bool mnemonic = false) const = 0;

  // Push buttons, check boxes and radio buttons; the caret's place when it marks the focus.
  virtual void PaintPushButton(const Canvas& c, const ButtonLook& look, const std::string& text,
                               const Palette& palette) const = 0;
  virtual void PaintCheckBox(const Canvas& c, const ButtonLook& look, const std::string& text,
                             const Palette& palette) const = 0;
  virtual void PaintRadioButton(const Canvas& c, const ButtonLook& look, const std::string& text,
                                const Palette& palette) const = 0;
  virtual std::optional<POINTL> ButtonCaret(bool push, int cx, int cy,
                                            std::string_view text) const = 0;

  // Static texts, group boxes and icons (icon null when the window names none).
  virtual void PaintStaticText(const Canvas& c, const StaticLook& look,
                               const Palette& palette) const = 0;
  virtual void PaintGroupBox(const Canvas& c, const GroupLook& look,
                             const Palette& palette) const = 0;
  virtual void PaintIcon(const Canvas& c, const ICONTEMPLATE* icon,
                         const Palette& palette) const = 0;

  // Entry fields.
  virtual FieldLine FieldLineOf(int cx, int cy, bool margin) const = 0;
  virtual void PaintEntryField(const Canvas& c, const FieldLook& look,
                               const Palette& palette) const = 0;

  // List boxes: rows holds entries entries; the caret's place when it marks the cursor's row.
  virtual ListGeometry ListGeometryOf(int cx, int cy, size_t entries) const = 0;
  virtual void PaintListBox(const Canvas& c, const ListGeometry& g, const ListLook& look,
                            const Palette& palette) const = 0;
  virtual std::optional<POINTL> ListCaret(const ListGeometry& g, LONG row) const = 0;

  // Scroll bars, in the box the control gives them.
  virtual ScrollBarParts ScrollBarPartsOf(const Box& bar, const ScrollRange& range) const = 0;
  virtual ScrollPart ScrollPartAt(const Box& bar, const ScrollRange& range, int x,
                                  int y) const = 0;
  // The first line in view when the thumb's top is taken to y.
  virtual size_t FirstForThumb(const Box& bar, const ScrollRange& range, int y) const = 0;

  // The help viewer's panel; HelpButtonAt is -1 where no button stands.
  virtual HelpGeometry HelpGeometryOf(int cx, int cy) const = 0;
  virtual int HelpButtonAt(const HelpGeometry& g, int x, int y) const = 0;
  virtual void PaintHelp(const Canvas& c, const HelpGeometry& g, const HelpLook& look) const = 0;
};

// The look of the rendition the window system started in; chosen once, when it starts.
const Look& Current();
void Choose(bool pixels);

}  // namespace pm::look
