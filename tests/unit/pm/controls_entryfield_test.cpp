/*
 * Checks the entry field's editing, selection, text limit, notices and clipboard use. Most tests
 * make a field on the fixture's owner window, feed it keys or messages and compare its text and
 * selection afterwards. Simple keys are sent straight to the field, while the clipboard and mouse
 * tests enter through the display backend and need Pump before the result is read. Offsets and
 * limits count bytes of UTF-8, yet cursor steps and cuts keep to whole characters.
 */
#include <functional>
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace controls_test {
namespace {

constexpr USHORT kField = 2005;

class EntryFieldTest : public ControlsTest {
 protected:
  // Clears the log last, so that notices from making the field are not counted as the test's own.
  HWND MakeField(const char* text = " ") {
    const HWND field = Create(WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP, text, kField,
                              2, 10, 20, 1);
    Notices().clear();
    return field;
  }
  // The lower offset comes first, whichever end the cursor is on; equal offsets mean no selection,
  // just the cursor.
  static std::pair<USHORT, USHORT> Selection(HWND field) {
    const MRESULT mr = WinSendMsg(field, EM_QUERYSEL, MPVOID, MPVOID);
    return {SHORT1FROMMR(mr), SHORT2FROMMR(mr)};
  }
  // Keys in braces ({L}, {sL} with Shift, {BS}, ...); every other character is typed.
  static void Type(HWND field, const std::string& keys) {
    static const std::pair<const char*, USHORT> names[] = {
        {"L", VK_LEFT}, {"R", VK_RIGHT}, {"H", VK_HOME},    {"E", VK_END},
        {"BS", VK_BACKSPACE}, {"DEL", VK_DELETE}, {"INS", VK_INSERT},
    };
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != '{') {
        EXPECT_TRUE(Char(field, static_cast<unsigned char>(keys[i])));
        continue;
      }
      // The scan relies on each opening brace having its closing one.
      const size_t close = keys.find('}', i);
      std::string name = keys.substr(i + 1, close - i - 1);
      i = close;
      USHORT flags = 0;
      // No key name starts with a small s, so the prefix is unambiguous: {sL} becomes L with
      // KC_SHIFT.
      if (name[0] == 's') {
        flags = KC_SHIFT;
        name.erase(0, 1);
      }
      // A misspelt key name fails the test instead of being skipped.
      bool known = false;
      for (auto [n, vk] : names) {
        if (name != n) continue;
        EXPECT_TRUE(Key(field, vk, flags)) << name;
        known = true;
      }
      EXPECT_TRUE(known) << name;
    }
  }
};

TEST_F(EntryFieldTest, EditingKeys) {
  struct Case {
    const char* start;
    // Counted in bytes. With limit 2, an a followed by an e with a combining accent (4 bytes)
    // keeps only the a: the e would fit alone, but it is not parted from its accent.
    USHORT limit;  // 0: the default
    // Typing replaces a selection: in abcdef, {R}{R}{sR}{sR} selects bytes 2 to 4, and X then
    // gives abXef with the cursor at 3. {INS} switches to overtyping, which still works in a full
    // field as the length stays the same.
    const char* keys;
    const char* text;
    // Written as anchor, then cursor: {E}{sL}{sL} in abcdef gives 6, 4. The check sorts them, as
    // EM_QUERYSEL does not tell the direction.
    USHORT first, last;
  } cases[] = {
      {"", 0, "abc", "abc", 3, 3},
      {"abc", 0, "{E}{BS}", "ab", 2, 2},
      {"abc", 0, "{DEL}", "bc", 0, 0},
      {"abcdef", 0, "{R}{R}{sR}{sR}X", "abXef", 3, 3},
      {"abcdef", 0, "{E}{sH}Z", "Z", 1, 1},
      {"abcdef", 0, "{E}{sL}{sL}", "abcdef", 6, 4},
      {"abcdef", 0, "{E}{sL}{sL}{L}", "abcdef", 4, 4},
      {"abcdef", 0, "{sE}{R}", "abcdef", 6, 6},
      {"abcdef", 0, "{sE}{BS}", "", 0, 0},
      {"abc", 0, "{INS}XY", "XYc", 2, 2},
      {"abc", 0, "{INS}{E}XY", "abcXY", 5, 5},
      {"abc", 0, "{INS}{INS}X", "Xabc", 1, 1},
      {"h\xc3\xa9llo", 0, "{R}{R}{BS}", "hllo", 1, 1},
      {"h\xc3\xa9llo", 0, "{R}{DEL}", "hllo", 1, 1},
      {"e\xcc\x81x", 0, "{R}", "e\xcc\x81x", 3, 3},
      {"e\xcc\x81x", 0, "{E}{L}{L}{DEL}", "x", 0, 0},
      {"e\xcc\x81\xcc\xa3x", 0, "{E}{L}{BS}", "x", 0, 0},
      {"ae\xcc\x81", 2, "", "a", 0, 0},
      {"abc", 5, "{E}defg", "abcde", 5, 5},
      {"abcde", 5, "{E}{sL}X", "abcdX", 5, 5},
      {"abcde", 5, "{INS}Z", "Zbcde", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " + " + c.keys);
    // A new field for each row: a row with limit 0 sends no limit and would otherwise inherit the
    // one before.
    const HWND field = MakeField();
    // The limit goes first, so that it also cuts the start text.
    if (c.limit != 0) WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(c.limit), MPVOID);
    WinSetWindowText(field, c.start);
    Type(field, c.keys);
    EXPECT_EQ(Text(field), c.text);
    const MRESULT sel = WinSendMsg(field, EM_QUERYSEL, MPVOID, MPVOID);
    EXPECT_EQ(SHORT1FROMMR(sel), std::min(c.first, c.last));
    EXPECT_EQ(SHORT2FROMMR(sel), std::max(c.first, c.last));
    WinDestroyWindow(field);
  }
}

TEST_F(EntryFieldTest, TextIsCutAtTheLimitAndTheBuffer) {
  const HWND field = MakeField(std::string(90, 'c').c_str());
  EXPECT_EQ(Text(field), std::string(80, 'c')) << "the creation text is cut too";
  WinSetWindowText(field, std::string(100, 'a').c_str());
  EXPECT_EQ(WinQueryWindowTextLength(field), 80);
  std::vector<char> buffer(90, '#');
  // The size includes the terminating null: 81 gives 80 characters, the null lands in buffer[80],
  // and buffer[81] must stay as it was.
  EXPECT_EQ(WinQueryWindowText(field, 81, buffer.data()), 80);
  EXPECT_EQ(std::string(buffer.data()), std::string(80, 'a'));
  EXPECT_EQ(buffer[81], '#');
  EXPECT_EQ(Text(field, 10), std::string(9, 'a'));
  EXPECT_EQ(WinQueryWindowText(field, 0, buffer.data()), 0);

  std::string wide;
  // 41 characters of two bytes make 82; the limit of 80 bytes keeps 40 of them.
  for (int i = 0; i < 41; ++i) wide += "\xc3\xa9";
  WinSetWindowText(field, wide.c_str());
  EXPECT_EQ(Text(field), wide.substr(0, 80)) << "a character is never split";

  // A lower limit also cuts text already in the field, here to two characters of two bytes.
  WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(4), MPVOID);
  EXPECT_EQ(Text(field), wide.substr(0, 4));
}

TEST_F(EntryFieldTest, SelectionMessagesAndFocus) {
  const HWND field = MakeField();
  WinSetWindowText(field, "hello world");
  EXPECT_EQ(Selection(field), (std::pair<USHORT, USHORT>{0, 0}));
  // An end beyond the text is brought back to its length, 11.
  WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(0, 32767), MPVOID);
  EXPECT_EQ(Selection(field), (std::pair<USHORT, USHORT>{0, 11}));
  // Bytes 6 to 8 are "wo", which the typed W replaces.
  WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(6, 8), MPVOID);
  Type(field, "W");
  EXPECT_EQ(Text(field), "hello Wrld");

  const HWND other = MakeField("second");
  WinSetFocus(HWND_DESKTOP, other);
  EXPECT_EQ(Selection(other), (std::pair<USHORT, USHORT>{0, 6})) << "focus selects all";
  // The margin takes the first column, so column 3 is offset 2 in the text.
  SendClick(other, 3, 0);
  EXPECT_EQ(Selection(other), (std::pair<USHORT, USHORT>{2, 2})) << "a click places the cursor";
}

TEST_F(EntryFieldTest, NotifiesChangesAndLeavesDialogKeys) {
  const HWND field = MakeField("ab");
  Type(field, "{E}{L}");
  EXPECT_TRUE(Notices().empty()) << "moving the cursor changes nothing";
  Type(field, "x{BS}");
  EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_CONTROL, kField, EN_CHANGE},
                                            {WM_CONTROL, kField, EN_CHANGE}}));
  // Asking resets the changed flag, so the second query answers FALSE.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(field, EM_QUERYCHANGED, MPVOID, MPVOID)), TRUE);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(field, EM_QUERYCHANGED, MPVOID, MPVOID)), FALSE);
  // A FALSE answer leaves the key to the dialog.
  for (USHORT vk : {VK_TAB, VK_BACKTAB, VK_ENTER, VK_NEWLINE, VK_ESC, VK_UP, VK_DOWN, VK_F1}) {
    EXPECT_FALSE(Key(field, vk)) << vk;
  }
  EXPECT_FALSE(SHORT1FROMMR(WinSendMsg(field, WM_CHAR, MPFROM2SHORT(KC_CHAR | KC_ALT, 1),
                                       MPFROM2SHORT('o', 0))))
      << "Alt+letter is a mnemonic";
  WinEnableWindow(field, FALSE);
  EXPECT_FALSE(Char(field, 'z'));
  EXPECT_EQ(Text(field), "ab");
}

// The clipboard keys through the whole input path: the backend holds what another program
// would find on the clipboard.
TEST_F(EntryFieldTest, ClipboardKeysCutCopyAndPaste) {
  using display::Key;
  using display::Selection;
  auto& backend = pm_->backend();
  // The steps build on one another: each starts with the text, cursor and clipboard that the one
  // before left, so their order matters.
  struct Step {
    const char* name;
    std::function<void()> press;
    const char* text;       // the field's text after it
    const char* clipboard;  // what the clipboard holds after it
  };
  const Step steps[] = {
      {"Ctrl+Ins copies the selection", [] { pm_->key(Key::Insert, false, true); }, "C:\\WORK", "C:\\WORK"},
      {"Shift+Del cuts it", [] { pm_->key(Key::Delete, true); }, "", "C:\\WORK"},
      {"Shift+Ins pastes", [] { pm_->key(Key::Insert, true); }, "C:\\WORK", "C:\\WORK"},
      {"Ctrl+V pastes again at the cursor", [] { pm_->charKey(U'v', false, true); }, "C:\\WORKC:\\WORK", "C:\\WORK"},
      {"Ctrl+C without a selection copies nothing", [] { pm_->charKey(U'c', false, true); }, "C:\\WORKC:\\WORK", "C:\\WORK"},
      {"Ctrl+X cuts the selection", [] {
         // The cursor stands at the end after the paste, so Shift+Home selects the whole text for
         // the cut.
         pm_->key(Key::Home, true);
         pm_->charKey(U'x', false, true);
       }, "", "C:\\WORKC:\\WORK"},
  };
  const HWND field = MakeField("C:\\WORK");
  // Taking the focus selects all the text, which is what the first step copies.
  WinSetFocus(HWND_DESKTOP, field);
  for (const Step& step : steps) {
    step.press();
    Pump();
    EXPECT_EQ(Text(field), step.text) << step.name;
    EXPECT_EQ(backend.selectionText(Selection::Clipboard), step.clipboard) << step.name;
    EXPECT_EQ(backend.selectionText(Selection::Primary), step.clipboard) << step.name;
  }
}

// Pasted text is text only: control characters are dropped, it is cut at the limit without
// splitting a character, and an Enter inside it presses nothing.
TEST_F(EntryFieldTest, PastedTextIsFilteredAndCutAtTheLimit) {
  struct Case {
    const char* start;
    USHORT limit;  // 0: the default
    USHORT first, last;
    // A std::string, so that a row can hold a null byte; the paste ends there.
    std::string pasted;
    // Null stands for 80 times p, what the default limit leaves of 200.
    const char* text;
    // The bell rings when nothing fits, as with a three-byte character and two bytes of room; a
    // paste that is merely shortened is silent.
    bool alarm;
  } cases[] = {
      {"", 0, 0, 0, "C:\\A\\B.TXT\n", "C:\\A\\B.TXT", false},
      {"", 0, 0, 0, "a\tb\x1b[2J\rc\x7f", "ab[2Jc", false},
      {"", 0, 0, 0, "x\xc2\x9by\xc3\xa9", "xy\xc3\xa9", false},
      {"", 0, 0, 0, std::string("a\0b", 3), "a", false},
      {"", 0, 0, 0, "a\xc2\x9b\xcc\x81", "a\xcc\x81", false},
      {"abcdef", 0, 1, 5, "XY", "aXYf", false},
      {"abc", 5, 3, 3, "defgh", "abcde", false},
      {"ab", 4, 2, 2, "\xe4\xb8\xad", "ab", true},
      {"ab", 5, 2, 2, "\xe4\xb8\xad\xe6\x96\x87", "ab\xe4\xb8\xad", false},
      {"abc", 3, 3, 3, "d", "abc", true},
      {"", 0, 0, 0, std::string(200, 'p'), nullptr, false},
  };
  const HWND field = MakeField();
  WinSetFocus(HWND_DESKTOP, field);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    // All rows share one field, so the default of 80 has to be put back explicitly.
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(c.limit != 0 ? c.limit : 80), MPVOID);
    WinSetWindowText(field, c.start);
    // Comes after the text, since setting the text moves the cursor to 0.
    WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(c.first, c.last), MPVOID);
    Notices().clear();
    const int bells = pm_->backend().bellCount();
    pm_->backend().injectPaste(c.pasted);
    Pump();
    EXPECT_EQ(Text(field), c.text ? std::string(c.text) : std::string(80, 'p'));
    EXPECT_EQ(pm_->backend().bellCount() - bells, c.alarm ? 1 : 0);
    for (const Notice& n : Notices()) EXPECT_EQ(n.msg, WM_CONTROL) << "a paste commands nothing";
  }
}

TEST_F(EntryFieldTest, TheMiddleButtonPastesThePrimarySelectionWhereItIsPressed) {
  const HWND field = MakeField("C:\\");
  // The two selections differ, so the result shows which one was pasted.
  pm_->backend().setSelectionText(display::Selection::Primary, "WORK");
  pm_->backend().setSelectionText(display::Selection::Clipboard, "other");
  // The field's text starts one column in, at column 3 of row 14 of the screen.
  display::MouseEvent middle;
  middle.button = display::MouseButton::Middle;
  // Three characters into the text is its end. If the press left everything selected, as gaining
  // the focus does, the paste would replace "C:\" instead of following it.
  middle.x = 3 + 3;
  middle.y = 14;
  pm_->backend().injectMouse(middle);
  Pump();
  EXPECT_EQ(Text(field), "C:\\WORK");
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), field);
}

}  // namespace
}  // namespace controls_test
