// The window system on the headless display, for tests: 80 x 25 unless asked otherwise. Pump
// messages until nothing is left or until a condition holds, type keys, click, read the screen.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/headless.h"
#include "platform/display/text.h"
#include "platform/pm/clock.h"
#include "platform/pm/system.h"
#include "platform/pmwin.h"
#include "support/pmsession.h"

namespace testing_pm {

// The headless display that also hands each screen, as it is presented, to an observer.
class ObservedBackend : public display::HeadlessBackend {
 public:
  using Observer = std::function<void(const std::vector<std::string>&)>;
  using HeadlessBackend::HeadlessBackend;

  void present(const display::CellBuffer& buffer) override {
    HeadlessBackend::present(buffer);
    if (observer_) observer_(screenLines());
  }
  // Set and cleared on the user-interface thread, which is the one that presents.
  void observe(Observer observer) { observer_ = std::move(observer); }

 private:
  Observer observer_;
};

// The window system on the tests' clock while this lives (see pm::UseTestClock).
class TestClock {
 public:
  explicit TestClock(std::chrono::milliseconds tick = std::chrono::milliseconds(0)) { pm::UseTestClock(true, tick); }
  ~TestClock() { pm::UseTestClock(false); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;
  void advance(std::chrono::milliseconds by) { pm::AdvanceTestClock(by); }
};

// Cells, 80 x 25 unless asked otherwise; the screen is read as text.
class HeadlessPm : public PmSession<ObservedBackend> {
 public:
  explicit HeadlessPm(int width = 80, int height = 25) : PmSession(width, height) {}

  std::string line(int y) {
    pm::UpdateScreen();
    return backend().line(y);
  }
  std::vector<std::string> screen() {
    pm::UpdateScreen();
    return backend().screenLines();
  }
  std::string screenText() {
    std::string all;
    for (const std::string& l : screen()) all += l + "\n";
    return all;
  }
  // Row and column of the first cell where the text stands, or {-1, -1}.
  std::pair<int, int> find(std::string_view text) {
    const std::vector<std::string> lines = screen();
    for (int y = 0; y < static_cast<int>(lines.size()); ++y) {
      const size_t at = lines[y].find(text);
      if (at != std::string::npos) return {y, Column(lines[y], at)};
    }
    return {-1, -1};
  }

 private:
  // Cells before a byte offset of a screen line (a wide character takes two).
  static int Column(const std::string& line, size_t offset) {
    int cells = 0;
    for (const display::Glyph& g : display::DecodeText(std::string_view(line).substr(0, offset))) cells += g.width;
    return cells;
  }
};

}  // namespace testing_pm
