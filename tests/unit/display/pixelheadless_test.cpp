/*
 * Tests the pixel backend that has no real display and keeps in memory what a window system would
 * show. Pictures go in through showSurfaces, which sets the windows and their order, and
 * presentSurface, which copies the damaged parts of one window; surface() gives back the composed
 * screen or a single window. Input goes the other way: injected events and size changes wait in a
 * queue that readEvent empties, with a descriptor to poll. The remaining calls are only recorded
 * for the tests to read.
 */
#include "platform/display/pixelheadless.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <thread>
#include <vector>

#include "platform/display/font.h"

using namespace display;

namespace {

constexpr Pixel kRed = Rgb(255, 0, 0);

// A timeout of 0 makes poll return at once, so this asks about the present moment and never waits.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

}  // namespace

TEST(HeadlessPixelBackend, IsEightyByTwentyFiveCellsOfTheSystemFontInPixels) {
  const BitmapFont* font = SystemFont();
  ASSERT_NE(font, nullptr);
  HeadlessPixelBackend backend;
  EXPECT_EQ(backend.metrics(), (Metrics{true, font->averageWidth(), font->height()}));
  EXPECT_EQ(backend.width(), 80 * font->averageWidth());
  EXPECT_EQ(backend.height(), 25 * font->height());
  // Equal to a new surface of that size, so the screen starts out all black.
  EXPECT_EQ(backend.surface(), PixelSurface(backend.width(), backend.height()));
  EXPECT_EQ(HeadlessPixelBackend(100, 60).surface().bounds(), (PixelRect{0, 0, 100, 60}));
}

SurfaceInfo Window(uint32_t id, PixelRect place) {
  SurfaceInfo info;
  info.id = id;
  info.place = place;
  return info;
}

// Only what is named as damaged reaches the window: a present that forgets a rectangle leaves
// the old picture there, as a window would.
TEST(HeadlessPixelBackend, TakesOverOnlyTheDamagedRectanglesOfTheWindow) {
  struct Case {
    const char* name;
    std::vector<PixelRect> damage;
  };
  // Damage is in the window's own coordinates, not the screen's. The window is 20 x 10, so {17, 8,
  // 10, 10} reaches past its right and bottom edges and only 3 x 2 pixels of it count, and {40,
  // 40, 5, 5} misses it altogether.
  const Case cases[] = {
      {"no damage", {}},
      {"one rectangle", {{3, 2, 5, 4}}},
      {"two apart", {{0, 0, 2, 2}, {10, 7, 6, 3}}},
      {"overlapping", {{1, 1, 6, 6}, {4, 4, 6, 6}}},
      {"over the edges", {{-3, -2, 6, 5}, {17, 8, 10, 10}}},
      {"outside", {{40, 40, 5, 5}, {-9, 0, 4, 4}}},
      {"empty", {{5, 5, 0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessPixelBackend backend(64, 32);
    backend.showSurfaces({Window(7, {30, 10, 20, 10})});
    const PixelSurface red(20, 10, kRed);
    backend.presentSurface(7, red, c.damage);
    // A present without any damage still counts as one.
    EXPECT_EQ(backend.presentCount(), 1);
    const PixelSurface shown = backend.surface(7);
    ASSERT_EQ(shown.bounds(), red.bounds());
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        bool damaged = false;
        // A pixel is damaged if its 1 x 1 rectangle meets any of the listed ones. This works out
        // the expected picture apart from the backend's own clipping and copes with overlaps and
        // empty rectangles.
        for (const PixelRect& r : c.damage) damaged |= !r.intersect({x, y, 1, 1}).empty();
        ASSERT_EQ(shown.at(x, y), damaged ? kRed : 0) << "at " << x << "," << y;
      }
    }
  }
}

// The screen is the windows at their places, the first of the list on top, on black; a window
// left out of the list is gone, and one of a new size starts black.
TEST(HeadlessPixelBackend, TheScreenIsTheWindowsInTheirOrder) {
  constexpr Pixel kBlue = Rgb(0, 0, 255);
  HeadlessPixelBackend backend(8, 6);
  // Window 2 runs off the screen: from x 2 it is 10 wide on a screen of 8, so only 6 columns show.
  // The two overlap in x 2 to 3 and y 2 to 3, which is where the order can be seen.
  backend.showSurfaces({Window(1, {0, 0, 4, 4}), Window(2, {2, 2, 10, 3})});
  backend.presentSurface(1, PixelSurface(4, 4, kRed), {{0, 0, 4, 4}});
  backend.presentSurface(2, PixelSurface(10, 3, kBlue), {{0, 0, 10, 3}});
  // Painted from the back to the front, so the window listed first is filled last.
  PixelSurface expected(8, 6);
  expected.fill({2, 2, 6, 3}, kBlue);
  expected.fill({0, 0, 4, 4}, kRed);
  EXPECT_EQ(backend.surface(), expected);
  EXPECT_EQ(backend.windows().size(), 2u);

  // Only the order changes and nothing is presented again, so the backend must have kept the
  // contents of both windows.
  backend.showSurfaces({Window(2, {2, 2, 10, 3}), Window(1, {0, 0, 4, 4})});
  expected.fill({0, 0, 4, 4}, kRed);
  expected.fill({2, 2, 6, 3}, kBlue);
  EXPECT_EQ(backend.surface(), expected);

  // Window 1 is dropped and window 2 shrinks from 10 to 5 columns. Its blue is not carried over,
  // so the whole screen is black until the next present.
  backend.showSurfaces({Window(2, {2, 2, 5, 3})});
  EXPECT_EQ(backend.surface(), PixelSurface(8, 6));
  // A window that is gone gives an empty surface, not the last picture it had.
  EXPECT_EQ(backend.surface(1), PixelSurface());
  EXPECT_EQ(backend.surface(2), PixelSurface(5, 3));
}

TEST(HeadlessPixelBackend, ANewSizeQueuesAResize) {
  HeadlessPixelBackend backend(8, 6);
  backend.setSize(12, 4);
  EXPECT_EQ(backend.width(), 12);
  EXPECT_EQ(backend.height(), 4);
  EXPECT_EQ(backend.surface(), PixelSurface(12, 4));
  InputEvent event;
  ASSERT_TRUE(backend.readEvent(event));
  EXPECT_EQ(event.kind, InputEvent::Kind::Resize);
  // One change of size makes exactly one event.
  EXPECT_FALSE(backend.readEvent(event));
}

TEST(HeadlessPixelBackend, EventsInjectedFromAnotherThreadComeInOrderAndWakeTheDescriptor) {
  HeadlessPixelBackend backend(64, 32);
  ASSERT_GE(backend.inputFd(), 0);
  EXPECT_FALSE(Readable(backend.inputFd()));
  KeyEvent key;
  key.key = Key::F4;
  key.alt = true;
  MouseEvent mouse;
  mouse.x = 63, mouse.y = 31;
  mouse.clicks = 2;
  // The join makes sure both events are queued before the checks, so they do not depend on timing.
  std::thread([&] {
    backend.injectKey(key);
    backend.injectMouse(mouse);
  }).join();
  EXPECT_TRUE(Readable(backend.inputFd()));
  InputEvent event;
  ASSERT_TRUE(backend.readEvent(event));
  EXPECT_EQ(event.kind, InputEvent::Kind::Key);
  EXPECT_EQ(event.key, key);
  ASSERT_TRUE(backend.readEvent(event));
  EXPECT_EQ(event.kind, InputEvent::Kind::Mouse);
  EXPECT_EQ(event.mouse, mouse);
  EXPECT_FALSE(backend.readEvent(event));
  // The descriptor must fall quiet once the queue is empty, or a loop that polls it would spin.
  EXPECT_FALSE(Readable(backend.inputFd()));
}

TEST(HeadlessPixelBackend, KeepsThePointerTheBellAndTheCursor) {
  HeadlessPixelBackend backend(16, 16);
  backend.bell();
  backend.bell();
  backend.setPointer(PointerShape::Wait);
  backend.setCursor(true, 9, 5);
  EXPECT_EQ(backend.bellCount(), 2);
  EXPECT_EQ(backend.pointer(), PointerShape::Wait);
  EXPECT_TRUE(backend.cursorVisible());
  EXPECT_EQ(backend.cursorX(), 9);
  EXPECT_EQ(backend.cursorY(), 5);
  // The bell, the pointer and the cursor do not count as presents.
  EXPECT_EQ(backend.presentCount(), 0);
}
