// The list box window's procedure: the messages that change and query the entries, and
// what the others do to the list.
#include <new>

#include "platform/kernel/faults.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/controls/listbox.h"
#include "platform/pm/controls/listbox_input.h"

namespace pm::controls::listbox {
namespace {

// Answers the window messages of a list box. ListBoxWndProc takes the window's own events itself,
// hands keys and mouse to OnChar and OnMouse, and sends the LM_ messages to ListMessage. The
// handlers there turn message parameters into indexes, change or read the ListState that StateOf
// gives for the window, and call Refresh after a change. Entry, cursor and top indexes must move
// together, so inserting and erasing adjust all of them before that Refresh.
constexpr LONG kNone = -1;
constexpr LONG kError = -3;

// An index parameter: LIT_END / LIT_FIRST / LIT_NONE come as -1 in 16 or 32 bits.
LONG IndexArg(MPARAM mp) {
  const ULONG value = LONGFROMMP(mp);
  // Tested before the sign bit, since 0xFFFFFFFF has that bit set too and would otherwise come out
  // as kError.
  if (value == 0xFFFFu || value == 0xFFFFFFFFu) return kNone;
  if ((value & 0x80000000u) != 0) return kError;
  return static_cast<LONG>(value);
}

// An index that can only name an entry, never one of the LIT_ values: 0xFFFF is entry 65,535,
// as MPFROMLONG(65535) gives it.
LONG EntryIndexArg(MPARAM mp) {
  const ULONG value = LONGFROMMP(mp);
  // 0xFFFFFFFF lands here as well, so this function never returns kNone.
  if ((value & 0x80000000u) != 0) return kError;
  return static_cast<LONG>(value);
}

MRESULT IndexResult(LONG index) { return MRFROMLONG(static_cast<ULONG>(index)); }

// A negative index from IndexArg, kError included, appends. The answer is where the entry went, or
// LIT_MEMERROR with the cursor and top untouched.
MRESULT Insert(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  const LONG requested = IndexArg(mp1);
  const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
  const bool wasEmpty = state.items.Count() == 0;
  const size_t at = requested < 0 ? state.items.Count() : static_cast<size_t>(requested);
  size_t index;
  try {
    // Throws what a failed allocation would, so both take the same way out through the catch.
    if (kernel::FaultAt(kernel::FaultSite::kListGrow)) throw std::bad_alloc();
    index = state.items.Insert(at, text != nullptr ? text : "");
  } catch (const std::bad_alloc&) {
    return IndexResult(LIT_MEMERROR);
  }
  // The cursor stays with its entry: at 2, an insertion at 2 moves it to 3. In a list that was
  // empty it had no entry to follow, so it stays put.
  if (!wasEmpty && index <= state.cursor) ++state.cursor;
  // Strictly less, unlike the cursor: with top at 5, an insertion at 3 makes it 6 and the same
  // rows stay in view, while one at 5 shows the new entry in the first row.
  if (index < state.top) ++state.top;
  Refresh(hwnd, state);
  return IndexResult(static_cast<LONG>(index));
}

// Answers with the number of entries left; an invalid index changes nothing and gets the current
// count.
MRESULT Erase(HWND hwnd, MPARAM mp1) {
  ListState& state = StateOf(hwnd);
  const LONG index = EntryIndexArg(mp1);
  if (index >= 0 && state.items.Erase(static_cast<size_t>(index))) {
    const auto at = static_cast<size_t>(index);
    // When the cursor's own entry goes, the index stays and so names the entry that followed it.
    if (at < state.cursor) --state.cursor;
    if (at < state.top) --state.top;
    Refresh(hwnd, state);
  }
  return MRFROMLONG(state.items.Count());
}

MRESULT SelectItem(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  const bool on = SHORT1FROMMP(mp2) != 0;
  // Only a deselection can mean LIT_NONE (every entry).
  const LONG index = on ? EntryIndexArg(mp1) : IndexArg(mp1);
  if (index == kNone && !on) {
    state.items.ClearSelection();
  } else if (index < 0 || static_cast<size_t>(index) >= state.items.Count()) {
    return MRFROMSHORT(FALSE);
  } else if (on) {
    // Without multiple selection the old mark must go first, so that at most one entry is
    // selected.
    if (!state.multiple) state.items.ClearSelection();
    state.items.Select(static_cast<size_t>(index), true);
    state.cursor = static_cast<size_t>(index);
    ShowCursorEntry(hwnd, state);
  } else {
    state.items.Select(static_cast<size_t>(index), false);
  }
  Refresh(hwnd, state);
  // Sent last, when the marks and the cursor already hold their new values, and for a deselection
  // too.
  Notify(hwnd, LN_SELECT);
  return MRFROMSHORT(TRUE);
}

// The search starts just past the given entry, so a caller can walk the selection by passing each
// answer back. With 2 and 7 selected, LIT_FIRST gives 2, then 2 gives 7, and 7 gives kNone.
MRESULT QuerySelection(HWND hwnd, MPARAM mp1) {
  ListState& state = StateOf(hwnd);
  const LONG after = IndexArg(mp1);
  if (after == kError) return IndexResult(kNone);
  const auto found = state.items.NextSelected(after == kNone ? 0 : static_cast<size_t>(after) + 1);
  return IndexResult(found ? static_cast<LONG>(*found) : kNone);
}

MRESULT QueryItemText(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  // Past 65,535 the index cannot share 32 bits with the size: then it comes whole, the size
  // above it (MPFROMITEMTEXT).
  const auto raw = reinterpret_cast<uintptr_t>(mp1);
  // Index 70,000 with size 80 comes as 80 in the upper half and 70,000 in the lower. The short
  // form, index and size as two 16-bit halves, leaves the upper half zero.
  const bool whole = (raw >> 32) != 0;
  const size_t index = whole ? static_cast<ULONG>(raw) : SHORT1FROMMP(mp1);
  auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
  const auto size = static_cast<SHORT>(whole ? static_cast<USHORT>(raw >> 32) : SHORT2FROMMP(mp1));
  // The size is signed, so 0x8000 and above count as negative and leave the buffer unwritten.
  if (buffer == nullptr || size <= 0) return MRFROMSHORT(0);
  if (index >= state.items.Count()) {
    buffer[0] = '\0';
    return MRFROMSHORT(0);
  }
  return AnswerTextQuery(state.items.Text(index), MPFROMSHORT(size), mp2);
}

bool ValidIndex(const ListState& state, LONG index) {
  return index >= 0 && static_cast<size_t>(index) < state.items.Count();
}

// A message handled here must also be among the LM_ cases of ListBoxWndProc, or it never arrives.
MRESULT ListMessage(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  switch (msg) {
    case LM_QUERYITEMCOUNT:
      return MRFROMLONG(state.items.Count());
    case LM_INSERTITEM:
      return Insert(hwnd, mp1, mp2);
    case LM_DELETEITEM:
      return Erase(hwnd, mp1);
    case LM_DELETEALL:
      state.items.Clear();
      state.top = state.cursor = state.shift = 0;
      Refresh(hwnd, state);
      return MRFROMSHORT(TRUE);
    case LM_SELECTITEM:
      return SelectItem(hwnd, mp1, mp2);
    case LM_QUERYSELECTION:
      return QuerySelection(hwnd, mp1);
    case LM_SETTOPINDEX:
      if (!ValidIndex(state, EntryIndexArg(mp1))) return MRFROMSHORT(FALSE);
      ScrollTo(hwnd, state, EntryIndexArg(mp1));
      return MRFROMSHORT(TRUE);
    case LM_QUERYTOPINDEX:
      // An empty list answers kNone, because top is 0 there and would read as the first entry.
      return IndexResult(state.items.Count() == 0 ? kNone : static_cast<LONG>(state.top));
    case LM_SETITEMTEXT: {
      const LONG index = EntryIndexArg(mp1);
      if (!ValidIndex(state, index)) return MRFROMSHORT(FALSE);
      const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
      state.items.SetText(static_cast<size_t>(index), text != nullptr ? text : "");
      Refresh(hwnd, state);
      return MRFROMSHORT(TRUE);
    }
    case LM_QUERYITEMTEXTLENGTH: {
      const LONG index = EntryIndexArg(mp1);
      // kError rather than 0, which is the length of an empty text.
      if (!ValidIndex(state, index)) return IndexResult(kError);
      return MRFROMLONG(state.items.Text(static_cast<size_t>(index)).size());
    }
    case LM_QUERYITEMTEXT:
      return QueryItemText(hwnd, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace
}  // namespace pm::controls::listbox

namespace pm::controls {

MRESULT ListBoxWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      listbox::StateOf(hwnd);
      return MRFROMSHORT(FALSE);
    case WM_DESTROY:
      // Losing the focus has already destroyed the cursor, so only a window that dies focused
      // still has one to give up.
      if (listbox::StateOf(hwnd).focused) WinDestroyCursor(hwnd);
      return MRFROMSHORT(0);
    case WM_PAINT:
      listbox::Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_CHAR:
      return MRFROMSHORT(listbox::OnChar(hwnd, DecodeKey(mp1, mp2)));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
      return listbox::OnMouse(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS: {
      listbox::ListState& state = listbox::StateOf(hwnd);
      // The low half of mp2 is nonzero when the focus is gained and zero when it is lost.
      state.focused = SHORT1FROMMP(mp2) != 0;
      if (!state.focused) WinDestroyCursor(hwnd);
      listbox::Refresh(hwnd, state);
      return MRFROMSHORT(0);
    }
    case WM_ENABLE:
    case WM_SIZE:
      listbox::Refresh(hwnd, listbox::StateOf(hwnd));
      return MRFROMSHORT(0);
    case LM_QUERYITEMCOUNT:
    case LM_INSERTITEM:
    case LM_DELETEITEM:
    case LM_DELETEALL:
    case LM_SELECTITEM:
    case LM_QUERYSELECTION:
    case LM_SETTOPINDEX:
    case LM_QUERYTOPINDEX:
    case LM_SETITEMTEXT:
    case LM_QUERYITEMTEXTLENGTH:
    case LM_QUERYITEMTEXT:
      return listbox::ListMessage(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::controls
