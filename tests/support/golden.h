// Pixel screens compared with the PNG images kept under tests/golden/.
#pragma once

#include <gtest/gtest.h>

#include <source_location>
#include <string>

#include "platform/display/pixels.h"

struct PixelDifference {
  long count = 0;      // pixels that differ
  int x = -1, y = -1;  // the first of them, row by row from the top
};

// The pixels where two surfaces of the same size differ.
PixelDifference ComparePixels(const display::PixelSurface& actual,
                              const display::PixelSurface& expected);

// The surface against the golden image; on a mismatch the surface is written to actualPath.
// With update the golden image is rewritten from the surface instead.
testing::AssertionResult MatchesGoldenFile(const display::PixelSurface& surface,
                                           const std::string& goldenPath,
                                           const std::string& actualPath, bool update);

// The surface against tests/golden/<name>.png: a mismatch fails the test with the number of
// differing pixels and the first, and leaves the actual image in <build>/tests/golden-actual/.
// With KESTO_UPDATE_GOLDEN=1 in the environment the golden image is rewritten instead.
void ExpectMatchesGolden(const display::PixelSurface& surface, const std::string& name,
                         std::source_location where = std::source_location::current());
