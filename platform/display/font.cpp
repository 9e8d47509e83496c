/*
 * Reads bitmap fonts through FreeType and draws their characters into pixel surfaces. Load
 * measures the ASCII advances once, and their mean sets the width given to characters the face
 * lacks. Rendering goes through glyph(), which takes a character from the font's own face or else
 * fits one from the chain of fallbacks, and caches the outcome; advance, extent and draw build on
 * it. SystemFont assembles the whole once: the first system font that loads, then the fallbacks,
 * which need its height.
 */
#include "platform/display/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

#include "platform/display/text.h"

namespace display {
namespace {

// The header keeps the face as a void pointer, which spares its users the FreeType headers.
FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::Open(const std::string& path, std::string& error) {
  std::unique_ptr<BitmapFont> font(new BitmapFont);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType cannot start";
    return nullptr;
  }
  // Stored at once, so that the destructor releases the library when a later step returns null.
  // The face below is stored for the same reason.
  font->library_ = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  font->face_ = face;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  return font;
}

namespace {

// The advance of each ASCII character the face draws, -1 for those it lacks.
template <size_t N>
void ReadAdvances(FT_Face face, std::array<int16_t, N>& advances) {
  for (char32_t ch = 0; ch < N; ++ch) {
    const bool drawn = FT_Get_Char_Index(face, ch) != 0 && FT_Load_Char(face, ch, FT_LOAD_DEFAULT) == 0;
    // FreeType gives advances in 64ths of a pixel, so an advance of 512 becomes 8. The values
    // depend on the size selected in the face, which must be set before this runs.
    advances[ch] = static_cast<int16_t>(drawn ? face->glyph->advance.x >> 6 : -1);
  }
}

// The mean advance of the printable ASCII characters among advances, rounded; 0 when none is
// drawn.
template <size_t N>
int AverageAdvance(const std::array<int16_t, N>& advances) {
  int sum = 0, count = 0;
  for (char32_t ch = U' '; ch <= U'~'; ++ch) {
    if (advances[ch] < 0) continue;
    sum += advances[ch];
    ++count;
  }
  // Adding half the count before dividing rounds to the nearest pixel: a sum of 15 over 2
  // characters gives 32 / 4 = 8.
  return count ? (2 * sum + count) / (2 * count) : 0;
}

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::Load(const std::string& path, std::string& error) {
  std::unique_ptr<BitmapFont> font = Open(path, error);
  if (!font) return nullptr;
  const FT_Face face = Face(font->face_);
  if (!FT_HAS_FIXED_SIZES(face) || face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
    error = "the font " + path + " is not a bitmap font";
    return nullptr;
  }
  font->height_ = face->available_sizes[0].height;
  font->ascent_ = static_cast<int>(face->size->metrics.ascender >> 6);
  if (FT_Get_Char_Index(face, 'M') == 0) {
    error = "the font " + path + " has no Latin letters";
    return nullptr;
  }
  ReadAdvances(face, font->asciiAdvances_);
  // Taken while missing characters still hold -1, so that they stay out of the mean; only
  // afterwards are they given a width.
  font->averageWidth_ = AverageAdvance(font->asciiAdvances_);
  // Fallback glyphs advance by the average width for each cell, so the result must not drop below
  // that even if the face's own maximum is smaller.
  font->widestAdvance_ = std::max(font->averageWidth_, static_cast<int>(face->size->metrics.max_advance >> 6));
  if (font->averageWidth_ <= 0 || font->height_ <= 0) {
    error = "the font " + path + " has no size";
    return nullptr;
  }
  // What the face lacks is set an average width wide.
  for (int16_t& advance : font->asciiAdvances_) {
    if (advance < 0) advance = static_cast<int16_t>(font->averageWidth_);
  }
  return font;
}

// The ASCII advances are not measured here: the font in front calls render() on a fallback and
// then replaces the advance with its own.
std::unique_ptr<BitmapFont> BitmapFont::LoadFallback(const std::string& path, int height,
                                                     std::string& error) {
  std::unique_ptr<BitmapFont> font = Open(path, error);
  if (!font) return nullptr;
  const FT_Face face = Face(font->face_);
  // Unifont's outlines are its pixels: at its own height they come out as its bitmaps.
  const bool sized = FT_HAS_FIXED_SIZES(face) && face->num_fixed_sizes > 0
                         ? FT_Select_Size(face, 0) == 0
                         : FT_IS_SCALABLE(face) && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(height)) == 0;
  if (!sized) {
    error = "the font " + path + " has no size of " + std::to_string(height) + " pixels";
    return nullptr;
  }
  font->height_ = height;
  font->averageWidth_ = height / 2;
  font->ascent_ = static_cast<int>(face->size->metrics.ascender >> 6);
  return font;
}

// The face goes first, because closing the library also destroys the faces opened from it. Either
// pointer is null when Open failed part way.
BitmapFont::~BitmapFont() {
  if (face_) FT_Done_Face(Face(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void BitmapFont::addFallback(std::unique_ptr<BitmapFont> fallback) {
  // Appending at the end of the chain keeps the order of preference, since searches start at the
  // front.
  std::unique_ptr<BitmapFont>* end = &fallback_;
  while (*end) end = &(*end)->fallback_;
  *end = std::move(fallback);
  std::lock_guard lock(glyphsMutex_);
  // The cache also remembers characters that nobody could draw, and these must be looked up again
  // now. Clearing frees the glyphs, so no pointer from glyph() may be held across this call.
  glyphs_.clear();
}

// Index 0 is FreeType's answer for a character the face does not map.
bool BitmapFont::has(char32_t ch) const { return FT_Get_Char_Index(Face(face_), ch) != 0; }

bool BitmapFont::covers(char32_t ch) const {
  for (const BitmapFont* f = this; f; f = f->fallback_.get()) {
    if (f->has(ch)) return true;
  }
  return false;
}

// Copies the bitmap out of the face's glyph slot, which the next load overwrites. The cached glyph
// therefore owns its bits.
std::unique_ptr<BitmapFont::Glyph> BitmapFont::render(char32_t ch) const {
  if (!has(ch) || FT_Load_Char(Face(face_), ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
    return nullptr;
  const FT_GlyphSlot slot = Face(face_)->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  auto g = std::make_unique<Glyph>();
  g->left = slot->bitmap_left;
  // FreeType counts bitmap_top upwards from the baseline, while top counts down from the top of
  // the line: with an ascent of 13, a bitmap_top of 10 gives 3.
  g->top = ascent_ - slot->bitmap_top;
  g->width = static_cast<int>(bm.width);
  g->height = static_cast<int>(bm.rows);
  g->advance = static_cast<int>(slot->advance.x >> 6);
  g->bits.resize(static_cast<size_t>(g->width) * g->height);
  for (int y = 0; y < g->height; ++y) {
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < g->width; ++x) {
      // A mono bitmap packs eight pixels into a byte, the leftmost in the highest bit: x = 10
      // reads byte 1 shifted right by 5. Other modes are read as one byte a pixel, with ink from
      // half intensity.
      const bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (src[x / 8] >> (7 - x % 8)) & 1
                                                           : src[x] >= 128;
      g->bits[static_cast<size_t>(y) * g->width + x] = ink ? 1 : 0;
    }
  }
  return g;
}

// A glyph of the fallback in this font's average widths: on this font's baseline where it
// fits, moved to stay inside the line where it does not, and squeezed across when it is wider
// than the average widths its character takes.
std::unique_ptr<BitmapFont::Glyph> BitmapFont::fitted(char32_t ch) const {
  const BitmapFont* from = fallback_.get();
  while (from && !from->has(ch)) from = from->fallback_.get();
  if (!from) return nullptr;
  std::unique_ptr<Glyph> g = from->render(ch);
  if (!g) return nullptr;
  // Lines up the two baselines: with an ascent of 13 here and 14 in the fallback, the glyph moves
  // up by one pixel.
  g->top += ascent_ - from->ascent_;
  // The outer max wins for a glyph taller than the line, which then starts at 0 and overhangs at
  // the bottom.
  g->top = std::max(0, std::min(g->top, height_ - g->height));
  const int room = averageWidth_ * CharWidth(ch);
  g->advance = room;
  const int across = g->left + g->width;
  if (across > room && g->width > 0) {
    // The factor is whole and rounded up: ink reaching 18 pixels across a room of 8 gives 3, and a
    // width of 18 shrinks to 6.
    const int factor = (across + room - 1) / room;
    const int width = (g->width + factor - 1) / factor;
    // Source pixels that share a target pixel are combined with OR, so a thin stroke survives the
    // squeeze.
    std::vector<uint8_t> bits(static_cast<size_t>(width) * g->height, 0);
    for (int y = 0; y < g->height; ++y) {
      for (int x = 0; x < g->width; ++x)
        bits[static_cast<size_t>(y) * width + x / factor] |= g->bits[static_cast<size_t>(y) * g->width + x];
    }
    g->bits = std::move(bits);
    g->width = width;
    g->left = std::max(0, g->left / factor);
  }
  return g;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t ch) const {
  std::lock_guard lock(glyphsMutex_);
  if (auto it = glyphs_.find(ch); it != glyphs_.end()) return it->second.get();
  std::unique_ptr<Glyph> g = has(ch) ? render(ch) : fitted(ch);
  // A null result is stored too, so a character without a glyph is searched for only once between
  // changes of the fallbacks.
  return (glyphs_[ch] = std::move(g)).get();
}

int BitmapFont::advance(char32_t ch) const {
  // Load gives an average width to missing ASCII characters as well, so this path normally avoids
  // the lock. A zero entry, as in a fallback font, goes on to the glyph.
  if (ch < asciiAdvances_.size() && asciiAdvances_[ch] > 0) return asciiAdvances_[ch];
  const Glyph* g = glyph(ch);
  return g ? g->advance : averageWidth_ * CharWidth(ch);
}

PixelRect BitmapFont::extent(char32_t ch) const {
  const PixelRect line{0, 0, advance(ch), height_};
  const Glyph* g = glyph(ch);
  // Ink may start left of the pen: a glyph with left -1 and width 9 widens an advance of 8 to the
  // span from -1 to 8.
  return g ? line.unite({g->left, g->top, g->width, g->height}) : line;
}

void BitmapFont::draw(PixelSurface& surface, int x, int y, char32_t ch, Pixel colour,
                      const PixelRect& clip) const {
  // Cutting the clip to the surface lets plot() drop pixels of a glyph that lies partly outside
  // either.
  const PixelRect area = clip.intersect(surface.bounds());
  auto plot = [&](int px, int py) {
    if (px >= area.x && py >= area.y && px < area.x + area.cx && py < area.y + area.cy) {
      surface.set(px, py, colour);
    }
  };
  if (const Glyph* g = glyph(ch)) {
    for (int gy = 0; gy < g->height; ++gy) {
      for (int gx = 0; gx < g->width; ++gx) {
        if (g->bits[static_cast<size_t>(gy) * g->width + gx]) plot(x + g->left + gx, y + g->top + gy);
      }
    }
    return;
  }
  const int w = advance(ch);
  // The box is inset from the character's space: at (0, 0), with an advance of 8 and a height of
  // 16, it runs from column 1 to 6 and from row 2 to 13.
  const int x0 = x + 1, x1 = x + w - 2, y0 = y + 2, y1 = y + height_ - 3;
  for (int px = x0; px <= x1; ++px) {
    plot(px, y0);
    plot(px, y1);
  }
  for (int py = y0; py <= y1; ++py) {
    plot(x0, py);
    plot(x1, py);
  }
}

const std::vector<std::string>& SystemFontPaths() {
  static const std::vector<std::string> paths = {
      "/usr/share/fonts/X11/75dpi/helvB14.pcf.gz",
      "/usr/share/fonts/X11/misc/8x16.pcf.gz",
  };
  return paths;
}

const std::vector<std::string>& FallbackFontPaths() {
  static const std::vector<std::string> paths = {
      "/usr/share/fonts/X11/misc/unifont.pcf.gz",
      "/usr/share/fonts/opentype/unifont/unifont.otf",
      "/usr/share/fonts/opentype/unifont/unifont_upper.otf",
  };
  return paths;
}

const BitmapFont* SystemFont(std::string* error) {
  // Declared before font because the initializer below writes to it. Each failed path overwrites
  // the text, so the last failure is the one reported.
  static std::string reason;
  static const std::unique_ptr<BitmapFont> font = [] {
    auto first = [](const std::vector<std::string>& paths, std::string& why) {
      for (const std::string& path : paths) {
        if (auto f = BitmapFont::Load(path, why)) return f;
      }
      return std::unique_ptr<BitmapFont>();
    };
    std::unique_ptr<BitmapFont> system = first(SystemFontPaths(), reason);
    if (!system) return system;
    // Each of Unifont's files that is installed; without them the characters the system
    // font lacks stay hollow boxes.
    for (const std::string& path : FallbackFontPaths()) {
      // A fallback that cannot be loaded is no error, and its message is kept apart from reason.
      std::string ignored;
      if (auto f = BitmapFont::LoadFallback(path, system->height(), ignored)) system->addFallback(std::move(f));
    }
    return system;
  }();
  // A failed start is remembered as well: later calls return null with the same reason and do not
  // try the files again.
  if (!font && error) *error = reason;
  return font.get();
}

}  // namespace display
