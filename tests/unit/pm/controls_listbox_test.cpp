/*
 * Drives list boxes with window messages, keys, mouse clicks and the clipboard, and checks what
 * the lists then answer. MakeList builds a filled list, the small helpers wrap one message each,
 * and SelectionChain and Entries read the whole state back for comparison with expected vectors.
 * Tests with few entries go through those helpers, while the tests with more than 65,535 entries
 * send messages directly wherever a 16-bit index would lose bits. The last test runs random
 * messages against a plain vector and compares both after each step.
 */
#include <random>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/pm/windows.h"

namespace controls_test {
namespace {

// Lists made by MakeList share this control id, so where a test has two of them a notice does not
// tell which one sent it.
constexpr USHORT kList = 2004;

// Insert answers with the full 32-bit result, but Query narrows its answer to SHORT, and Query,
// Select and ItemText are used with SHORT indexes. They suit only indexes and counts up to 32767.
class ListBoxTest : public ControlsTest {
 protected:
  // The entries are named by position, "e0", "e1" and so on, so a text read later tells where the
  // entry started. The notices are cleared last, so that what a test finds there comes from its
  // own actions and not from the setup. The width of 20 makes x 19 the last column, which the
  // scroll column test clicks.
  HWND MakeList(ULONG style, int entries, SHORT rows = 5) {
    const HWND list = Create(WC_LISTBOX, style, "", kList, 2, 2, 20, rows);
    for (int i = 0; i < entries; ++i) Insert(list, "e" + std::to_string(i));
    Notices().clear();
    return list;
  }
  static LONG Insert(HWND list, const std::string& text, SHORT at = LIT_END) {
    return static_cast<LONG>(LONGFROMMR(
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(at), MPFROMP(text.c_str()))));
  }
  static SHORT Query(HWND list, USHORT msg, MPARAM mp1 = MPVOID) {
    return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, msg, mp1, MPVOID)));
  }
  // With LIT_NONE as the index and on false, the message clears the whole selection instead of one
  // entry.
  static void Select(HWND list, SHORT index, bool on = true) {
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(on));
  }
  // Each answer is the starting point of the next query, and LIT_FIRST starts the walk. It ends
  // only at LIT_NONE, so a single selection list too must answer LIT_NONE when asked for what
  // follows its one selected entry.
  static std::vector<SHORT> SelectionChain(HWND list) {
    std::vector<SHORT> chain;
    for (SHORT i = Query(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST)); i != LIT_NONE;
         i = Query(list, LM_QUERYSELECTION, MPFROMSHORT(i)))
      chain.push_back(i);
    return chain;
  }
  // The size counts the terminating null: 81 leaves room for 80 characters. The buffer is 8 bytes
  // longer and filled with '#', so a write just past the stated size changes buffer[size] and
  // fails the check. The string is built from the returned length, not by looking for the null, so
  // that length is tested as well.
  static std::string ItemText(HWND list, SHORT index, SHORT size = 81) {
    std::vector<char> buffer(static_cast<size_t>(size) + 8, '#');
    const SHORT n = static_cast<SHORT>(SHORT1FROMMR(
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, size), MPFROMP(buffer.data()))));
    EXPECT_EQ(buffer[static_cast<size_t>(size)], '#') << "written past the buffer";
    return std::string(buffer.data(), static_cast<size_t>(n));
  }
  // Reads with the default size of ItemText, so an entry longer than 80 characters comes back cut.
  static std::vector<std::string> Entries(HWND list) {
    std::vector<std::string> entries;
    const SHORT count = Query(list, LM_QUERYITEMCOUNT);
    for (SHORT i = 0; i < count; ++i) entries.push_back(ItemText(list, i));
    return entries;
  }
};

// Ctrl+Ins and Ctrl+C copy the selected entries one a line, every entry when none is
// selected; the list itself does not change and nothing is cut from it.
TEST_F(ListBoxTest, CopiesTheSelectedEntriesOrAll) {
  using display::Key;
  auto& backend = pm_->backend();
  const HWND list = MakeList(LS_MULTIPLESEL, 4);
  WinSetFocus(HWND_DESKTOP, list);
  pm_->charKey(U'c', false, true);
  EXPECT_EQ(backend.selectionText(display::Selection::Clipboard), "e0\ne1\ne2\ne3");
  Select(list, 1);
  Select(list, 3);
  pm_->key(Key::Insert, false, true);
  EXPECT_EQ(backend.selectionText(display::Selection::Clipboard), "e1\ne3");
  // The two cut keys come while entries 1 and 3 are still selected, so a list that did cut would
  // lose them.
  pm_->key(Key::Delete, true);
  pm_->charKey(U'x', false, true);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"e0", "e1", "e2", "e3"}));
  EXPECT_EQ(SelectionChain(list), (std::vector<SHORT>{1, 3}));
  backend.setClipboard("");
  const HWND empty = MakeList(0, 0);
  WinSetFocus(HWND_DESKTOP, empty);
  pm_->charKey(U'c', false, true);
  EXPECT_EQ(backend.selectionText(display::Selection::Clipboard), "") << "an empty list copies nothing";
  // A paste into a list selects nothing.
  backend.injectPaste("e2\n");
  Pump();
  EXPECT_EQ(SelectionChain(list), (std::vector<SHORT>{1, 3}));
}

TEST_F(ListBoxTest, SelectionChains) {
  struct Case {
    const char* name;
    ULONG style;
    std::vector<std::pair<SHORT, bool>> selects;
    // Ascending by index, whatever the order of the selects: 4, 1, 3 gives 1, 3, 4.
    std::vector<SHORT> chain;
  } cases[] = {
      {"single keeps the last", 0, {{2, true}, {4, true}}, {4}},
      {"single deselected", 0, {{2, true}, {2, false}}, {}},
      {"multiple keeps all in order", LS_MULTIPLESEL, {{4, true}, {1, true}, {3, true}}, {1, 3, 4}},
      {"multiple deselects one", LS_MULTIPLESEL, {{1, true}, {3, true}, {1, false}}, {3}},
      {"multiple deselects all", LS_MULTIPLESEL, {{1, true}, {3, true}, {LIT_NONE, false}}, {}},
      {"nothing selected", LS_MULTIPLESEL, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND list = MakeList(c.style, 6);
    for (auto [index, on] : c.selects) Select(list, index, on);
    EXPECT_EQ(SelectionChain(list), c.chain);
    WinDestroyWindow(list);
  }
}

TEST_F(ListBoxTest, ExcludeLoopDeletesSelectedAndKeepsOrder) {
  const HWND list = MakeList(LS_MULTIPLESEL | LS_HORZSCROLL, 10);
  for (SHORT i : {1, 3, 4, 9}) Select(list, i);
  std::vector<LONG> left;
  // The search restarts at LIT_FIRST after each delete because the later entries move down by one.
  // Selected 1, 3, 4, 9 are therefore deleted as 1, 2, 2, 6. Each delete answers with the number
  // of entries left, so ten entries give 9, 8, 7, 6.
  for (SHORT i; (i = Query(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))) != LIT_NONE;)
    left.push_back(static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(i), MPVOID))));
  EXPECT_EQ(left, (std::vector<LONG>{9, 8, 7, 6}));
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"e0", "e2", "e5", "e6", "e7", "e8"}));
  EXPECT_EQ(Query(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST)), LIT_NONE);
}

TEST_F(ListBoxTest, InsertDeleteAndTopIndex) {
  const HWND list = MakeList(0, 0);
  EXPECT_EQ(Query(list, LM_QUERYTOPINDEX), LIT_NONE);
  EXPECT_EQ(Insert(list, "b"), 0);
  EXPECT_EQ(Insert(list, "c"), 1);
  EXPECT_EQ(Insert(list, "a", 0), 0);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"a", "b", "c"}));
  WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(1), MPFROMP("B"));
  EXPECT_EQ(ItemText(list, 1), "B");
  EXPECT_EQ(Query(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(1)), 1);
  // The answer is the count after the message, here still 3, so a failed delete shows by an
  // unchanged count and not by an error value.
  EXPECT_EQ(Query(list, LM_DELETEITEM, MPFROMSHORT(7)), 3) << "a bad index deletes nothing";
  for (int i = 0; i < 20; ++i) Insert(list, "x");
  WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(10), MPVOID);
  EXPECT_EQ(Query(list, LM_QUERYTOPINDEX), 10);
  // There are 23 entries now, 3 and 20 more, in five rows. The largest top index is 23 - 5 = 18,
  // so 22 is held to 18, while the 10 before it was taken as given.
  WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(22), MPVOID);
  EXPECT_EQ(Query(list, LM_QUERYTOPINDEX), 18) << "the last page stays full";
  WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
  EXPECT_EQ(Query(list, LM_QUERYITEMCOUNT), 0);
}

TEST_F(ListBoxTest, ItemTextIsCutToTheBuffer) {
  const HWND list = MakeList(LS_HORZSCROLL, 0);
  const std::string longText(100, 'n');
  Insert(list, longText);
  EXPECT_EQ(ItemText(list, 0, 81), std::string(80, 'n'));
  // A size of 1 holds just the terminating null, so no character is copied.
  EXPECT_EQ(ItemText(list, 0, 1), "");
  EXPECT_EQ(ItemText(list, 5, 81), "") << "no such entry";
  // The length is that of the stored text, not of what fitted into a buffer before.
  EXPECT_EQ(Query(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(0)), 100);
}

TEST_F(ListBoxTest, KeysAndClicks) {
  const HWND single = MakeList(0, 8);
  WinSetFocus(HWND_DESKTOP, single);
  // Nothing is selected at first, yet the keyboard position is already entry 0: two Downs end on
  // 2, not on 1.
  EXPECT_TRUE(Key(single, VK_DOWN));
  EXPECT_TRUE(Key(single, VK_DOWN));
  EXPECT_EQ(SelectionChain(single), (std::vector<SHORT>{2}));
  EXPECT_EQ(Notices().back(), (Notice{WM_CONTROL, kList, LN_SELECT}));
  EXPECT_TRUE(Key(single, VK_END));
  EXPECT_EQ(SelectionChain(single), (std::vector<SHORT>{7}));
  EXPECT_FALSE(Key(single, VK_LEFT)) << "no sideways scrolling without LS_HORZSCROLL";
  EXPECT_FALSE(Key(single, VK_TAB));
  // The key is reported as not handled although the list does send LN_ENTER, which the next check
  // finds. Both have to hold: the owner hears of it and the dialog still gets the key.
  EXPECT_FALSE(Key(single, VK_ENTER)) << "Enter stays for the dialog";
  EXPECT_EQ(Notices().back(), (Notice{WM_CONTROL, kList, LN_ENTER}));

  const HWND multiple = MakeList(LS_MULTIPLESEL | LS_HORZSCROLL, 8);
  WinSetFocus(HWND_DESKTOP, multiple);
  // In a multiple selection list the arrows move only the position and Space toggles the entry
  // there. Space on 0, two Downs and Space on 2 mark 0 and 2; a further Space takes the mark off 2
  // again.
  EXPECT_TRUE(Key(multiple, VK_SPACE));
  EXPECT_TRUE(Key(multiple, VK_DOWN));
  EXPECT_TRUE(Key(multiple, VK_DOWN));
  EXPECT_TRUE(Key(multiple, VK_SPACE));
  EXPECT_EQ(SelectionChain(multiple), (std::vector<SHORT>{0, 2}));
  EXPECT_TRUE(Key(multiple, VK_SPACE));
  EXPECT_EQ(SelectionChain(multiple), (std::vector<SHORT>{0}));
  EXPECT_TRUE(Key(multiple, VK_RIGHT));
  // Rows count from the top: y 4 is the first of five rows, y 1 the fourth.
  SendClick(multiple, 3, 1);
  EXPECT_EQ(SelectionChain(multiple), (std::vector<SHORT>{0, 3}));
  // A click toggles as Space does. The row is 4 - y, so y 4 is entry 0, which was marked and now
  // loses its mark, while entry 3 keeps the one from the click before.
  SendClick(multiple, 3, 4);
  EXPECT_EQ(SelectionChain(multiple), (std::vector<SHORT>{3}));
}

// Each click on the scroll column of a list of 30 in five rows (the column at x 19, y up): the
// top entry afterwards. The arrows move a row, the track takes the view to the place clicked,
// and a drag on the track scrolls nothing.
TEST_F(ListBoxTest, ScrollColumnArrowsAndTrack) {
  const HWND list = MakeList(0, 30);
  // The clicks run in this order on one list, so an arrow's result depends on the row above it: 1,
  // 2, then back to 1. A click on the track sets the top by place alone, whatever the top was
  // before.
  const struct {
    const char* what;
    SHORT y;
    SHORT top;
  } clicks[] = {
      {"the down arrow", 0, 1},    {"the down arrow again", 0, 2}, {"the up arrow", 4, 1},
      {"the track's middle", 2, 12}, {"the track's top", 3, 6},    {"the track's bottom", 1, 18},
  };
  for (const auto& c : clicks) {
    SendClick(list, 19, c.y);
    EXPECT_EQ(Query(list, LM_QUERYTOPINDEX), c.top) << c.what;
    EXPECT_EQ(pm::S().capture, 0u) << c.what << ": the mouse is let go";
  }
  // The last click left the top at 18. The press at y 3 brings it to 6, and the drag ends at y 1,
  // where a press would give 18 again; a top of 6 shows that the movement was ignored.
  SendDrag(list, 19, 3, 19, 1);
  EXPECT_EQ(Query(list, LM_QUERYTOPINDEX), 6) << "the press on the track alone moved the view";
  EXPECT_TRUE(SelectionChain(list).empty()) << "no click on the column chose an entry";

  const HWND fits = MakeList(0, 3);
  SendClick(fits, 19, 2);
  EXPECT_EQ(SelectionChain(fits), (std::vector<SHORT>{2})) << "no column: the last cell is a row's";
}

TEST_F(ListBoxTest, WheelScrolls) {
  const HWND list = MakeList(0, 30);
  // Negative turns go down the list, three entries a notch: -2 moves the top from 0 to 6. Five
  // notches up would be 15 entries, so the view stops at 0.
  WinSendMsg(list, pm::WM_MOUSEWHEEL, MPFROM2SHORT(1, 1), MPFROMSHORT(-2));
  EXPECT_EQ(Query(list, LM_QUERYTOPINDEX), 6);
  WinSendMsg(list, pm::WM_MOUSEWHEEL, MPFROM2SHORT(1, 1), MPFROMSHORT(5));
  EXPECT_EQ(Query(list, LM_QUERYTOPINDEX), 0);
}

// Indexes past 32767 travel whole in MPFROMLONG / LONGFROMMR (65535 alone reads as LIT_NONE).
TEST_F(ListBoxTest, ALongListIsExcludedAndTakenFromTheTop) {
  const HWND list = MakeList(LS_MULTIPLESEL, 0);
  constexpr LONG kEntries = 100000;
  constexpr LONG kKept = 70000;
  for (LONG i = 0; i < kEntries; ++i) {
    ASSERT_EQ(Insert(list, std::to_string(i)), i);
  }
  for (LONG i = kKept; i < kEntries; ++i) {
    // Sent directly, since the SHORT index of Select cannot hold 70000 and above.
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(i), MPFROMSHORT(TRUE));
  }
  // The first selected index is 70000 on each pass, because a delete moves the next selected entry
  // into that place. The end is tested against all 32 bits of -1; the low 16 bits alone would also
  // match entry 65535.
  for (ULONG i; (i = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST),
                                             MPVOID))) != ULONG(-1);) {
    ASSERT_EQ(i, ULONG{kKept});
    WinSendMsg(list, LM_DELETEITEM, MPFROMLONG(i), MPVOID);
  }
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), ULONG{kKept});
  // The first entry, both sides of the 16-bit limit, and the last entry kept.
  for (LONG i : {LONG{0}, LONG{65535}, LONG{65536}, kKept - 1}) {
    char text[8] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROMITEMTEXT(i, sizeof text), MPFROMP(text));
    EXPECT_EQ(text, std::to_string(i)) << "read by an index of any size";
  }

  // Deletes from the front until nothing is left. The count is checked on each pass, from 69999
  // down to 0, and the text of the first entry only at multiples of 9973.
  for (LONG i = 0; i < kKept; ++i) {
    if (i % 9973 == 0) {
      ASSERT_EQ(ItemText(list, 0), std::to_string(i));
    }
    ASSERT_EQ(LONGFROMMR(WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), MPVOID)),
              ULONG(kKept - 1 - i));
  }
}

// Entry 65,535 reads like LIT_NONE in 16 bits; the messages that take only entries delete and
// read it all the same, so that an Exclude never leaves it behind.
TEST_F(ListBoxTest, Entry65535IsAnEntryLikeAnyOther) {
  const HWND list = MakeList(LS_MULTIPLESEL, 0);
  for (LONG i = 0; i < 65540; ++i) Insert(list, std::to_string(i));
  WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(65535), MPFROMSHORT(TRUE));
  ASSERT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)), 65535u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMLONG(65535), MPVOID)), 5u);
  // 65540 entries less one. The entry after it moves into index 65535, which is why the text read
  // there at the end is "65536".
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_DELETEITEM, MPFROMLONG(65535), MPVOID)), 65539u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)), ULONG(-1));
  char text[8] = "";
  WinSendMsg(list, LM_QUERYITEMTEXT, MPFROMITEMTEXT(65535, sizeof text), MPFROMP(text));
  EXPECT_STREQ(text, "65536");
}

}  // namespace
}  // namespace controls_test

namespace controls_test {
namespace {

// Random message sequences against a vector of entries and marks, from every starting size up
// to past several growth steps of the storage.
TEST_F(ListBoxTest, MessagesMatchAModelAtEverySize) {
  struct Entry {
    std::string text;
    bool selected;
  };
  // The size also seeds the generator, so a failing size repeats the same sequence. With 40 steps
  // a list reaches at most 340 entries, well within the SHORT helpers.
  for (int size = 0; size <= 300; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    const HWND list = MakeList(LS_MULTIPLESEL | LS_HORZSCROLL, size);
    std::vector<Entry> model;
    for (int i = 0; i < size; ++i) model.push_back({"e" + std::to_string(i), false});
    std::mt19937 random(static_cast<unsigned>(size));
    for (int step = 0; step < 40; ++step) {
      const auto count = static_cast<SHORT>(model.size());
      // An empty list gives index 0 instead of a division by zero; an insert at 0 is still valid
      // then, and the cases that need an existing entry leave early.
      const auto index = static_cast<SHORT>(count == 0 ? 0 : random() % count);
      switch (random() % 10) {
        case 0:
        case 1:
          Insert(list, "end" + std::to_string(step));
          model.push_back({"end" + std::to_string(step), false});
          break;
        case 2:
          Insert(list, "at" + std::to_string(step), index);
          // The mark belongs to the entry, not the index: inserting or erasing in the vector moves
          // the marks along with the texts, and the list must do the same.
          model.insert(model.begin() + index, {"at" + std::to_string(step), false});
          break;
        case 3:
        case 4:
        case 5:
          if (count == 0) break;
          ASSERT_EQ(Query(list, LM_DELETEITEM, MPFROMSHORT(index)), count - 1);
          model.erase(model.begin() + index);
          break;
        case 6:
        case 7:
          if (count == 0) break;
          Select(list, index);
          model[static_cast<size_t>(index)].selected = true;
          break;
        case 8:
          // A second draw lets only one in eight through, so the list is emptied in about one step
          // of 80 and otherwise has time to grow.
          if (random() % 8 != 0) break;
          WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
          model.clear();
          break;
        default:
          if (count == 0) break;
          ASSERT_EQ(Query(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(index)),
                    static_cast<SHORT>(model[static_cast<size_t>(index)].text.size()));
      }
      // Runs after each step, also when a case left early, so a mismatch is found at the message
      // that caused it.
      std::vector<std::string> texts;
      std::vector<SHORT> chain;
      for (size_t i = 0; i < model.size(); ++i) {
        texts.push_back(model[i].text);
        if (model[i].selected) chain.push_back(static_cast<SHORT>(i));
      }
      ASSERT_EQ(Query(list, LM_QUERYITEMCOUNT), static_cast<SHORT>(model.size()));
      ASSERT_EQ(Entries(list), texts);
      ASSERT_EQ(SelectionChain(list), chain);
    }
    WinDestroyWindow(list);
  }
}

}  // namespace
}  // namespace controls_test
