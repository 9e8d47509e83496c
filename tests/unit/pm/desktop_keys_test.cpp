// The desktop's line of keys as each look lays it out: in cells its bottom row, the entries at
// the right end with a blank between them that takes no click; in pixels there is none.
#include <gtest/gtest.h>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/pixels/pixels.h"

namespace {

using pm::look::DesktopKey;

TEST(DesktopKeys, CellsTakeClicksOnTheEntriesOfTheBottomRowOnly) {
  // On 80 columns: 41 of pattern, " Alt+F4: Close " at 41, a blank at 56, the window list at 57.
  const struct {
    int x, y;
    DesktopKey key;
  } cases[] = {
      {40, 0, DesktopKey::None},  {41, 0, DesktopKey::Close},      {55, 0, DesktopKey::Close},
      {56, 0, DesktopKey::None},  {57, 0, DesktopKey::WindowList}, {79, 0, DesktopKey::WindowList},
      {60, 1, DesktopKey::None},  {45, 1, DesktopKey::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pm::look::CellsLook().desktopKeyAt(80, c.x, c.y), c.key) << "at " << c.x << ", " << c.y;
  }
}

TEST(DesktopKeys, PixelsHaveNoneForTheDesktopIsTheRealOne) {
  for (const int x : {0, 400, 639}) EXPECT_EQ(pm::look::PixelsLook().desktopKeyAt(640, x, 0), DesktopKey::None);
}

}  // namespace
