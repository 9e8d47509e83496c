#include "platform/display/headless.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace display {

HeadlessBackend::HeadlessBackend(int width, int height)
    : width_(width), height_(height), shown_(width, height),
      wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

HeadlessBackend::~HeadlessBackend() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

int HeadlessBackend::width() const {
  std::lock_guard lock(mutex_);
  return width_;
}

int HeadlessBackend::height() const {
  std::lock_guard lock(mutex_);
  return height_;
}

void HeadlessBackend::present(const CellBuffer& buffer) {
  std::lock_guard lock(mutex_);
  shown_ = buffer;
  ++presents_;
}

bool HeadlessBackend::readEvent(InputEvent& event) {
  std::lock_guard lock(mutex_);
  if (events_.empty()) {
    uint64_t count;
    if (wakeFd_ >= 0) (void)!read(wakeFd_, &count, sizeof count);
    return false;
  }
  event = events_.front();
  events_.pop_front();
  return true;
}

void HeadlessBackend::push(const InputEvent& event) {
  std::lock_guard lock(mutex_);
  events_.push_back(event);
  const uint64_t one = 1;
  if (wakeFd_ >= 0) (void)!write(wakeFd_, &one, sizeof one);
}

void HeadlessBackend::injectKey(const KeyEvent& key) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.key = key;
  push(event);
}

void HeadlessBackend::injectMouse(const MouseEvent& mouse) {
  InputEvent event;
  event.kind = InputEvent::Kind::Mouse;
  event.mouse = mouse;
  push(event);
}

void HeadlessBackend::setSize(int width, int height) {
  {
    std::lock_guard lock(mutex_);
    width_ = width;
    height_ = height;
  }
  InputEvent event;
  event.kind = InputEvent::Kind::Resize;
  push(event);
}

void HeadlessBackend::bell() {
  std::lock_guard lock(mutex_);
  ++bells_;
}

void HeadlessBackend::setPointer(PointerShape shape) {
  std::lock_guard lock(mutex_);
  pointer_ = shape;
}

void HeadlessBackend::setCursor(bool visible, int x, int y) {
  std::lock_guard lock(mutex_);
  cursorVisible_ = visible;
  cursorX_ = x;
  cursorY_ = y;
}

std::vector<std::string> HeadlessBackend::screenLines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (int y = 0; y < shown_.height(); ++y) lines.push_back(shown_.rowText(y));
  return lines;
}

std::string HeadlessBackend::line(int y) const {
  std::lock_guard lock(mutex_);
  return shown_.rowText(y);
}

Cell HeadlessBackend::cell(int x, int y) const {
  std::lock_guard lock(mutex_);
  return shown_.contains(x, y) ? shown_.at(x, y) : Cell{};
}

PointerShape HeadlessBackend::pointer() const {
  std::lock_guard lock(mutex_);
  return pointer_;
}

int HeadlessBackend::bellCount() const {
  std::lock_guard lock(mutex_);
  return bells_;
}

bool HeadlessBackend::cursorVisible() const {
  std::lock_guard lock(mutex_);
  return cursorVisible_;
}

int HeadlessBackend::cursorX() const {
  std::lock_guard lock(mutex_);
  return cursorX_;
}

int HeadlessBackend::cursorY() const {
  std::lock_guard lock(mutex_);
  return cursorY_;
}

int HeadlessBackend::presentCount() const {
  std::lock_guard lock(mutex_);
  return presents_;
}

}  // namespace display
