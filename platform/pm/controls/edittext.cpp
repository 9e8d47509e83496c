/*
 * Keeps UTF-8 text with a cursor and an anchor; the stretch between them is the selection, empty
 * when they meet. Requested positions pass through Snap, and an edit replaces or erases a range,
 * then puts both offsets where the change ended. The editing calls return whether the text
 * changed, which tells the window code whether to notify the owner.
 */
#include "platform/pm/controls/edittext.h"

#include <algorithm>

#include "platform/pm/controls/common.h"

namespace pm::controls {

void EditText::SetText(std::string_view text) {
  text_ = std::string(CutAt(text, limit_));
  cursor_ = anchor_ = 0;
}

void EditText::SetLimit(size_t limit) {
  limit_ = limit;
  if (text_.size() > limit_) text_ = std::string(CutAt(text_, limit_));
  cursor_ = std::min(cursor_, text_.size());
  anchor_ = std::min(anchor_, text_.size());
}

// Walks from the start, since NextUnit must begin on a boundary. For "e" plus a two-byte combining
// accent, offsets 1 and 2 give 0, and 3 stays 3.
size_t EditText::Snap(size_t offset) const {
  offset = std::min(offset, text_.size());
  size_t i = 0;
  while (i < offset) {
    const size_t next = NextUnit(text_, i);
    if (next > offset) break;
    i = next;
  }
  return i;
}

void EditText::Select(size_t first, size_t pastLast) {
  anchor_ = Snap(first);
  cursor_ = Snap(pastLast);
}

void EditText::MoveTo(size_t offset, bool extend) {
  cursor_ = Snap(offset);
  if (!extend) anchor_ = cursor_;
}

void EditText::Left(bool extend) {
  // A plain arrow collapses a selection without a further step: 2 to 5 becomes 2 here and 5 in
  // Right.
  if (!extend && HasSelection()) return MoveTo(SelFirst(), false);
  MoveTo(PrevUnit(text_, cursor_), extend);
}

void EditText::Right(bool extend) {
  if (!extend && HasSelection()) return MoveTo(SelLast(), false);
  MoveTo(NextUnit(text_, cursor_), extend);
}

bool EditText::EraseSelection() {
  if (!HasSelection()) return false;
  const size_t first = SelFirst();
  text_.erase(first, SelLast() - first);
  cursor_ = anchor_ = first;
  return true;
}

bool EditText::Type(std::string_view chars) {
  size_t first = SelFirst();
  size_t last = SelLast();
  if (!HasSelection() && overwrite_) last = NextUnit(text_, cursor_);
  if (text_.size() - (last - first) + chars.size() > limit_) return false;
  text_.replace(first, last - first, chars);
  cursor_ = anchor_ = first + chars.size();
  return true;
}

bool EditText::Paste(std::string_view text) {
  std::string clean;
  for (size_t i = 0; i < text.size();) {
    const size_t next = NextChar(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    // C1 controls are the sequences C2 80 to C2 9F; C2 A0, the no-break space, stays.
    const bool c1 = lead == 0xC2 && next == i + 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (lead >= 0x20 && lead != 0x7F && !c1) clean.append(text.substr(i, next - i));
    i = next;
  }
  const size_t kept = text_.size() - (SelLast() - SelFirst());
  // Controls are already gone and take no room. With limit 80, 75 bytes of text and 5 selected, 70
  // stay and 10 fit.
  const std::string_view fits = CutAt(clean, limit_ > kept ? limit_ - kept : 0);
  if (fits.empty()) return false;
  const size_t first = SelFirst();
  text_.replace(first, SelLast() - first, fits);
  cursor_ = anchor_ = first + fits.size();
  return true;
}

bool EditText::Backspace() {
  if (EraseSelection()) return true;
  if (cursor_ == 0) return false;
  const size_t start = PrevUnit(text_, cursor_);
  text_.erase(start, cursor_ - start);
  cursor_ = anchor_ = start;
  return true;
}

bool EditText::Delete() {
  if (EraseSelection()) return true;
  if (cursor_ >= text_.size()) return false;
  text_.erase(cursor_, NextUnit(text_, cursor_) - cursor_);
  anchor_ = cursor_;
  return true;
}

}  // namespace pm::controls
