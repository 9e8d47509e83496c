/*
 * Turns two forms of mouse report into a MouseEvent with 0-based cells. SgrMouse reads three
 * decimal numbers and X10Mouse takes three raw bytes; each strips its form's offsets and hands the
 * bare button code to FromCode for modifiers, button and motion. The callers settle releases
 * afterwards, since each form marks them in its own way.
 */
#include "platform/display/terminal/mouse.h"

#include <charconv>

namespace display::terminal {
namespace {

constexpr int kShiftBit = 4, kAltBit = 8, kCtrlBit = 16, kMotionBit = 32, kWheelBit = 64;
constexpr int kExtraButtonsBit = 128;

// The button code of both forms, decoded apart from press or release.
std::optional<MouseEvent> FromCode(int code, int x, int y) {
  if (code < 0 || (code & kExtraButtonsBit)) return std::nullopt;
  MouseEvent event;
  event.x = x;
  event.y = y;
  event.shift = code & kShiftBit;
  event.alt = code & kAltBit;
  event.ctrl = code & kCtrlBit;
  const int low = code & 3;
  if (code & kWheelBit) {
    if (low > 1) return std::nullopt;  // sideways scrolling
    event.button = low == 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
    return event;
  }
  // Value 3 means no button: code 35 is 32 + 3, motion with nothing held.
  constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                      MouseButton::None};
  event.button = kButtons[low];
  if (code & kMotionBit) event.action = MouseAction::Move;
  return event;
}

}  // namespace

std::optional<MouseEvent> SgrMouse(std::string_view params, char final) {
  int values[3];
  const char* p = params.data();
  const char* end = params.data() + params.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, ec] = std::from_chars(p, end, values[i]);
    // An empty field, a leading space or a number too big for int ends the parse here.
    if (ec != std::errc() || next == p) return std::nullopt;
    p = next;
    if (i < 2) {
      if (p == end || *p != ';') return std::nullopt;
      ++p;
    }
  }
  if (p != end || (final != 'M' && final != 'm')) return std::nullopt;
  auto event = FromCode(values[0], values[1] - 1, values[2] - 1);
  // A reported cell of 0 has become -1 and is refused.
  if (!event || event->x < 0 || event->y < 0) return std::nullopt;
  if (final == 'm') {
    if (event->button == MouseButton::WheelUp || event->button == MouseButton::WheelDown)
      return std::nullopt;
    event->action = MouseAction::Release;
  }
  return event;
}

std::optional<MouseEvent> X10Mouse(unsigned char b, unsigned char x, unsigned char y) {
  if (b < 32 || x < 33 || y < 33) return std::nullopt;
  const int code = b - 32;
  auto event = FromCode(code, x - 33, y - 33);
  // Low bits 3 are a release only without the motion bit: byte 35 gives code 3, byte 67 gives code
  // 35.
  if (event && (code & 3) == 3 && !(code & (kWheelBit | kMotionBit)))
    event->action = MouseAction::Release;
  return event;
}

}  // namespace display::terminal
