// The text of an entry field with its cursor, selection and limit, apart from the window.
// Offsets are bytes and always fall on text unit boundaries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pm::controls {

class EditText {
 public:
  static constexpr size_t kDefaultLimit = 80;

  const std::string& Text() const { return text_; }
  size_t Limit() const { return limit_; }
  size_t Cursor() const { return cursor_; }
  size_t SelFirst() const { return cursor_ < anchor_ ? cursor_ : anchor_; }
  size_t SelLast() const { return cursor_ < anchor_ ? anchor_ : cursor_; }
  bool HasSelection() const { return cursor_ != anchor_; }
  bool Overwrite() const { return overwrite_; }

  // Both cut the text at the limit. SetText puts the cursor at the start.
  void SetText(std::string_view text);
  void SetLimit(size_t limit);

  // Selects from first to past-last (clamped); the cursor goes to past-last.
  void Select(size_t first, size_t pastLast);
  void MoveTo(size_t offset, bool extend);
  void Left(bool extend);
  void Right(bool extend);
  void Home(bool extend) { MoveTo(0, extend); }
  void End(bool extend) { MoveTo(text_.size(), extend); }
  void ToggleOverwrite() { overwrite_ = !overwrite_; }

  // Each returns true when the text changed. Type refuses what would pass the limit.
  bool Type(std::string_view chars);
  bool Backspace();
  bool Delete();
  // Pasted text replaces the selection: without its control characters (C0, DEL, C1) and cut
  // where the limit leaves no more room.
  bool Paste(std::string_view text);
  // The selected text, and the same taken out of the text.
  std::string Selected() const { return text_.substr(SelFirst(), SelLast() - SelFirst()); }
  bool Cut() { return EraseSelection(); }

 private:
  size_t Snap(size_t offset) const;
  bool EraseSelection();

  std::string text_;
  size_t limit_ = kDefaultLimit;
  size_t cursor_ = 0;
  size_t anchor_ = 0;
  bool overwrite_ = false;
};

}  // namespace pm::controls
