// The requests that go to the server at once (the bell, the pointer's shape, the clipboard), and
// the flush that sends them and every other request.
#include "platform/display/x11/x11_backend.h"

#include <unistd.h>

#include <cstdint>

namespace display::x11 {

void X11Backend::bell() {
  XBell(display_.get(), 0);
  flush();
}

void X11Backend::setPointer(PointerShape shape) {
  pointer_ = shape;
  for (const auto& w : windows_) w->setCursor(cursors_[static_cast<size_t>(shape)]);
  flush();
}

void X11Backend::setClipboard(const std::string& text) {
  clipboard_->set(text, lastTime_);
  flush();
}

void X11Backend::requestClipboard(Selection which) {
  clipboard_->request(which, lastTime_);
  flush();
}

void X11Backend::flush() {
  XFlush(display_.get());
  updateReadiness();
}

// Xlib reads events into its own queue while it talks to the server, and a loop may take one
// event at a time: while any wait here or in Xlib, the input descriptor stays readable, so no
// event waits for the next keystroke to be seen.
void X11Backend::updateReadiness() {
  const bool waiting = !queue_.empty() || XEventsQueued(display_.get(), QueuedAlready) > 0;
  if (waiting == wakeSet_) return;
  uint64_t count = 1;
  if (waiting) {
    (void)!write(wake_.get(), &count, sizeof count);
  } else {
    (void)!read(wake_.get(), &count, sizeof count);
  }
  wakeSet_ = waiting;
}

}  // namespace display::x11
