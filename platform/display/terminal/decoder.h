// Terminal input bytes turned into key and mouse events, and bracketed pastes into one paste
// event each. The decoder is pure: it is given the
// bytes and the time they came, so that every terminal's sequences can be tested without one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/clicks.h"
#include "platform/display/terminal/mouse.h"
#include "platform/display/terminal/sequences.h"

namespace display::terminal {

// How long the start of a sequence (a lone ESC above all) waits for the rest before it is
// taken as it stands: ESC alone is the Esc key, ESC and a key is Alt and that key.
inline constexpr auto kEscDelay = std::chrono::milliseconds(25);

class InputDecoder {
 public:
  // terminal: the terminal's own sequences (from terminfo); they win over the general forms.
  explicit InputDecoder(std::vector<KeySequence> terminal = {});

  // Bytes read at now; appends the events they complete.
  void feed(std::string_view bytes, Clock::time_point now, std::vector<InputEvent>& out);
  // When the bytes held back as the start of a sequence are due to be taken as they stand.
  std::optional<Clock::time_point> deadline() const;
  // Takes the held-back bytes as they stand once their deadline has passed.
  void expire(Clock::time_point now, std::vector<InputEvent>& out);

 private:
  struct Step {
    size_t used = 0;  // 0: the bytes are the start of a sequence still coming
    std::optional<InputEvent> event;
  };

  void decode(bool complete, Clock::time_point now, std::vector<InputEvent>& out);
  Step next(std::string_view s, bool complete) const;
  Step escape(std::string_view s, bool complete) const;
  Step csi(std::string_view s, bool complete) const;
  Step ss3(std::string_view s, bool complete) const;
  Step plain(std::string_view s, bool complete) const;
  Step fromTable(std::string_view s, bool complete, bool& matched) const;

  // Inside a bracketed paste: the bytes up to its end are text, not keys.
  bool takePaste(size_t& pos, std::vector<InputEvent>& out);

  std::vector<KeySequence> table_;
  bool pasting_ = false;
  std::string pasted_;
  std::string pending_;
  Clock::time_point pendingSince_;
  ClickCounter clicks_{kDoubleClickSlopCells};
  MouseButton pressed_ = MouseButton::None;  // for the old form's releases
};

}  // namespace display::terminal
