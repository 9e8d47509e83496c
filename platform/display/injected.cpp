/*
 * Every inject method ends in push, which appends to one queue and signals an eventfd; readEvent
 * takes events from the front, so they come out in the order they went in. The calls a real
 * display would act on only change recorded fields, which the getters read back. One non-recursive
 * mutex guards the queue and those fields, so a method that changes state and then pushes must let
 * go of the lock first.
 */
#include "platform/display/injected.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace display {

// When eventfd fails, wakeFd_ is negative; events are still queued and read, but nothing wakes a
// waiting loop.
InjectedBackend::InjectedBackend(int width, int height)
    : width_(width), height_(height), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

InjectedBackend::~InjectedBackend() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

int InjectedBackend::width() const {
  std::lock_guard lock(mutex_);
  return width_;
}

int InjectedBackend::height() const {
  std::lock_guard lock(mutex_);
  return height_;
}

bool InjectedBackend::readEvent(InputEvent& event) {
  std::lock_guard lock(mutex_);
  // The descriptor is reset only here, so it stays readable until a call returns false: after
  // three pushes, three calls return events and the fourth clears it. The lock spans the check and
  // the read; otherwise a push between them would have its wake-up swallowed.
  if (events_.empty()) {
    uint64_t count;
    if (wakeFd_ >= 0) (void)!read(wakeFd_, &count, sizeof count);
    return false;
  }
  event = events_.front();
  events_.pop_front();
  return true;
}

void InjectedBackend::push(const InputEvent& event) {
  std::lock_guard lock(mutex_);
  events_.push_back(event);
  const uint64_t one = 1;
  if (wakeFd_ >= 0) (void)!write(wakeFd_, &one, sizeof one);
}

void InjectedBackend::injectKey(const KeyEvent& key) { push(KeyInput(key)); }

void InjectedBackend::injectMouse(const MouseEvent& mouse) { push(MouseInput(mouse)); }

void InjectedBackend::injectPaste(const std::string& text) { push(PasteInput(text)); }

void InjectedBackend::setClipboard(const std::string& text) {
  std::lock_guard lock(mutex_);
  // Both entries take the text, so the primary selection is overwritten along with the clipboard.
  selections_ = {text, text};
}

void InjectedBackend::requestClipboard(Selection which) {
  // The text is copied out under the lock and pushed after it, as push locks the same mutex. An
  // empty selection sends no event.
  std::string text;
  {
    std::lock_guard lock(mutex_);
    text = selections_.at(static_cast<size_t>(which));
  }
  if (!text.empty()) push(PasteInput(std::move(text)));
}

std::string InjectedBackend::selectionText(Selection which) const {
  std::lock_guard lock(mutex_);
  return selections_.at(static_cast<size_t>(which));
}

void InjectedBackend::setSelectionText(Selection which, const std::string& text) {
  std::lock_guard lock(mutex_);
  selections_.at(static_cast<size_t>(which)) = text;
}

void InjectedBackend::injectWindow(const WindowEvent& window) { push(WindowInput(window)); }

void InjectedBackend::setSize(int width, int height) {
  {
    std::lock_guard lock(mutex_);
    width_ = width;
    height_ = height;
  }
  // The new size is stored before the event is queued, so whoever reads the resize finds it in
  // width() and height().
  InputEvent event;
  event.kind = InputEvent::Kind::Resize;
  push(event);
}

void InjectedBackend::bell() {
  std::lock_guard lock(mutex_);
  ++bells_;
}

void InjectedBackend::setPointer(PointerShape shape) {
  std::lock_guard lock(mutex_);
  pointer_ = shape;
  ++pointerCounts_.at(static_cast<size_t>(shape));
}

void InjectedBackend::setCursor(bool visible, int x, int y) {
  std::lock_guard lock(mutex_);
  cursorVisible_ = visible;
  cursorX_ = x;
  cursorY_ = y;
}

void InjectedBackend::countPresent() {
  std::lock_guard lock(mutex_);
  ++presents_;
}

PointerShape InjectedBackend::pointer() const {
  std::lock_guard lock(mutex_);
  return pointer_;
}

int InjectedBackend::pointerCount(PointerShape shape) const {
  std::lock_guard lock(mutex_);
  return pointerCounts_.at(static_cast<size_t>(shape));
}

int InjectedBackend::bellCount() const {
  std::lock_guard lock(mutex_);
  return bells_;
}

bool InjectedBackend::cursorVisible() const {
  std::lock_guard lock(mutex_);
  return cursorVisible_;
}

int InjectedBackend::cursorX() const {
  std::lock_guard lock(mutex_);
  return cursorX_;
}

int InjectedBackend::cursorY() const {
  std::lock_guard lock(mutex_);
  return cursorY_;
}

int InjectedBackend::presentCount() const {
  std::lock_guard lock(mutex_);
  return presents_;
}

}  // namespace display
