// The system font of the pixel rendition: a proportional bitmap font that a Debian font package
// installs, read at start with FreeType, with GNU Unifont behind it for the characters it
// lacks. Its characters take their own advances; those it lacks take one average character
// width each, two for a wide character.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/pixels.h"

namespace display {

// Safe to use from several threads: the window system's and those of tests that measure text.
class BitmapFont {
 public:
  // Reads a bitmap font file (PCF, gzip-compressed or not); null with the reason when it cannot.
  static std::unique_ptr<BitmapFont> Load(const std::string& path, std::string& error);
  ~BitmapFont();
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // A font for characters this one lacks, drawn at height pixels: a bitmap font, or an outline
  // font whose outlines are pixels (Unifont's OpenType files).
  static std::unique_ptr<BitmapFont> LoadFallback(const std::string& path, int height,
                                                  std::string& error);
  // The fallbacks draw what this font lacks, fitted into the average widths its character takes;
  // the first that has a character draws it.
  void addFallback(std::unique_ptr<BitmapFont> fallback);
  const BitmapFont* fallback() const { return fallback_.get(); }

  // The mean advance of the printable ASCII characters, rounded: the width dialog units and
  // the window system's spacing are measured in.
  int averageWidth() const { return averageWidth_; }
  int height() const { return height_; }
  // The widest advance of any character, those of the fallbacks too (at most one average width a
  // cell).
  int widestAdvance() const { return widestAdvance_; }
  int ascent() const { return ascent_; }
  // How far the character moves the pen: its own advance, or average widths for one this font
  // lacks.
  int advance(char32_t ch) const;
  // The pixels drawing the character at (0, 0) may touch: its advance by the font's height,
  // and any ink that stands out of it.
  PixelRect extent(char32_t ch) const;
  // Whether this font itself has the character (not its fallback).
  bool has(char32_t ch) const;
  // Whether this font or its fallback has it.
  bool covers(char32_t ch) const;
  // Draws the glyph with the top-left of its advance at (x, y), inside the clip. A character
  // neither font has is drawn as a hollow box, so it stays visible. A combining mark is drawn
  // as the fonts place it from (x, y).
  void draw(PixelSurface& surface, int x, int y, char32_t ch, Pixel colour,
            const PixelRect& clip) const;

 private:
  struct Glyph {
    int left = 0, top = 0, width = 0, height = 0, advance = 0;
    std::vector<uint8_t> bits;  // one byte a pixel, 1 where ink
  };
  BitmapFont() = default;
  static std::unique_ptr<BitmapFont> Open(const std::string& path, std::string& error);
  const Glyph* glyph(char32_t ch) const;
  std::unique_ptr<Glyph> render(char32_t ch) const;
  std::unique_ptr<Glyph> fitted(char32_t ch) const;

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int averageWidth_ = 0, height_ = 0, ascent_ = 0, widestAdvance_ = 0;
  std::array<int16_t, 128> asciiAdvances_{};  // measured without the lock: nearly every text
  std::unique_ptr<BitmapFont> fallback_;
  // The face and the rendered glyphs; a glyph, once rendered, stays where it is.
  mutable std::mutex glyphsMutex_;
  mutable std::unordered_map<char32_t, std::unique_ptr<Glyph>> glyphs_;
};

// Where the system font is looked for, in order of preference: the bold Helvetica of 14 pixels
// (average width 8, height 16: the dialogs keep the size an 8 x 16 cell gives them), else the
// monospaced 8 x 16 font of the base fonts.
const std::vector<std::string>& SystemFontPaths();
// GNU Unifont's files, each of them used when it is installed: the bitmap font of the Basic
// Multilingual Plane, else its OpenType form, and the planes above it.
const std::vector<std::string>& FallbackFontPaths();
// The system font with its fallback when one is installed, read once; null with the reason
// when no system font could be read.
const BitmapFont* SystemFont(std::string* error = nullptr);

}  // namespace display
