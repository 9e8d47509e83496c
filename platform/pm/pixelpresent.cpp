// The present of the pixel rendition. The caret is laid over the surface only while the
// backend takes it, so the surface always holds what the windows painted, and the place of the
// last caret is sent again when it moves.
#include <algorithm>
#include <vector>

#include "platform/display/font.h"
#include "platform/display/text.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixelpaint.h"

namespace pm {
namespace {

constexpr int kFullColumns = 80, kFullRows = 25;
constexpr const char* kTooSmall = "The screen is smaller than 80 x 25";
constexpr int kCaretWidth = 2;

// On the surface (top-down); empty when the focus shows no cursor.
display::PixelRect CaretRect() {
  const State& s = S();
  const Window* f = Find(s.focus);
  if (!f || !f->cursor || !IsShown(*f)) return {};
  const SystemMetrics& m = SysMetrics();
  const Rect r = ScreenRect(*f);
  const int dx = r.x0 + f->cursorX, dy = r.y0 + f->cursorY;
  if (!VisibleClip(*f).allows(dx, dy)) return {};
  return display::PixelRect{dx, s.pixels.height() - dy - m.charHeight, kCaretWidth, m.charHeight}.intersect(
      s.pixels.bounds());
}

void Invert(display::PixelSurface& surface, const display::PixelRect& r) {
  for (int y = r.y; y < r.y + r.cy; ++y) {
    display::Pixel* row = surface.row(y);
    for (int x = r.x; x < r.x + r.cx; ++x) row[x] ^= 0xFFFFFF;
  }
}

// The program's windows need 80 x 25 characters of the system font: a notice on the bottom
// line, above all, at every present while the screen is smaller.
void NoticeIfTooSmall(display::PixelSurface& surface) {
  const SystemMetrics& m = SysMetrics();
  if (surface.width() >= kFullColumns * m.charWidth && surface.height() >= kFullRows * m.charHeight) return;
  const display::PixelRect line =
      display::PixelRect{0, surface.height() - m.charHeight, surface.width(), m.charHeight}.intersect(surface.bounds());
  if (line.empty()) return;
  surface.fill(line, PaletteColour(4));
  if (const display::BitmapFont* font = display::SystemFont()) {
    int x = 0;
    for (const display::Glyph& g : display::DecodeText(kTooSmall)) {
      font->draw(surface, x, line.y, g.ch, PaletteColour(15), line);
      x += g.width * font->cellWidth();
    }
  }
  AddPixelDamage(line);
}

}  // namespace

void PresentPixels(display::Backend& backend) {
  State& s = S();
  NoticeIfTooSmall(s.pixels);
  std::vector<display::PixelRect> damage = s.pixelDamage;
  const display::PixelRect old = s.caret.intersect(s.pixels.bounds());
  if (!old.empty()) damage.push_back(old);
  const display::PixelRect caret = CaretRect();
  if (!caret.empty()) {
    Invert(s.pixels, caret);
    damage.push_back(caret);
  }
  backend.presentPixels(s.pixels, damage);
  if (!caret.empty()) Invert(s.pixels, caret);
  s.caret = caret;
  s.pixelDamage.clear();
}

}  // namespace pm
