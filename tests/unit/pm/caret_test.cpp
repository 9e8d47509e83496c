// The caret stands in the window with the focus: a frame shows it where the focus is now, also
// when nothing but the focus changed.
#include <gtest/gtest.h>

#include <chrono>
#include <tuple>
#include <type_traits>

#include "platform/pm/metrics.h"
#include "platform/pm/repaint.h"
#include "platform/pm/windows.h"
#include "unit/pm/recorder.h"
#include "unit/pm/renditions.h"

namespace testing_pm {
namespace {

template <class Pm>
class CaretTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLog(); }
  void TearDown() override { ResetLog(); }

  // What the display shows of the caret: the terminal's cursor, or the pixels.
  auto shown() {
    if constexpr (std::is_same_v<Pm, HeadlessPm>) {
      return std::tuple(pm.backend().cursorVisible(), pm.backend().cursorX(), pm.backend().cursorY());
    } else {
      return pm.backend().surface();
    }
  }

  Pm pm;
};
TYPED_TEST_SUITE(CaretTest, Renditions, RenditionName);

TYPED_TEST(CaretTest, AFocusChangeAloneMovesItAtTheNextFrame) {
  TestClock clock;
  const HWND first = MakeRecorder(HWND_DESKTOP, WS_VISIBLE, 1, pm::CellsWide(2), pm::CellsHigh(2), pm::CellsWide(10),
                                  pm::CellsHigh(3));
  const HWND second = MakeRecorder(HWND_DESKTOP, WS_VISIBLE, 2, pm::CellsWide(20), pm::CellsHigh(8),
                                   pm::CellsWide(10), pm::CellsHigh(3));
  for (const HWND hwnd : {first, second}) {
    WinSetFocus(HWND_DESKTOP, hwnd);
    WinCreateCursor(hwnd, static_cast<SHORT>(pm::CellsWide(1)), static_cast<SHORT>(pm::CellsHigh(1)));
  }
  WinSetFocus(HWND_DESKTOP, first);
  this->pm.pump();
  const auto atFirst = this->shown();

  WinSetFocus(HWND_DESKTOP, second);
  clock.advance(std::chrono::milliseconds(20));
  pm::PresentScreen(false);
  const auto afterFrame = this->shown();
  pm::UpdateScreen();
  EXPECT_NE(afterFrame, atFirst);
  EXPECT_EQ(afterFrame, this->shown());
}

}  // namespace
}  // namespace testing_pm
