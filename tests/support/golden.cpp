/*
 * Compares a drawn surface with a stored PNG and turns the outcome into a gtest result whose
 * message says what differs and where the drawn image went. ExpectMatchesGolden builds both paths
 * from the build's directories and reads the environment; MatchesGoldenFile then either rewrites
 * the golden image or reads it, checks the size and only after that compares pixels. A failed
 * comparison leaves the surface on disk, and a later match removes it again.
 */
#include "support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/display/png.h"

namespace fs = std::filesystem;

namespace {

std::string Hex(display::Pixel p) {
  // Seven characters and the terminator fill the buffer exactly; the mask below keeps the number
  // to six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(p & 0xFFFFFF));
  return text;
}

std::string Size(const display::PixelSurface& s) {
  return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// Creates the folder the file goes into; false with the reason when it cannot.
bool MakeParent(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error code decides, not the returned bool, which is also false when the folder already
  // exists.
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) error = "cannot create the folder of " + path + ": " + ec.message();
  return !ec;
}

// Where the actual image was left, or why it could not be.
std::string LeaveActual(const display::PixelSurface& surface, const std::string& actualPath) {
  std::string error;
  // The write is tried only once the folder is there, so the error holds the reason of the step
  // that failed.
  if (MakeParent(actualPath, error) && display::WritePng(actualPath, surface, error)) {
    return "the actual image is " + actualPath;
  }
  return "the actual image was not kept: " + error;
}

}  // namespace

PixelDifference ComparePixels(const display::PixelSurface& actual,
                              const display::PixelSurface& expected) {
  PixelDifference diff;
  // Both surfaces are read at the positions of the first, so the caller has to make sure that the
  // sizes are equal.
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      if (actual.at(x, y) == expected.at(x, y)) continue;
      // The old count is tested, so only the first difference sets the position: (25, 3) comes
      // before (4, 7) because rows go first.
      if (diff.count++ == 0) diff.x = x, diff.y = y;
    }
  }
  return diff;
}

testing::AssertionResult MatchesGoldenFile(const display::PixelSurface& surface,
                                           const std::string& goldenPath,
                                           const std::string& actualPath, bool update) {
  std::string error;
  // Updating returns before anything is read, so the golden image need not exist yet and may have
  // another size.
  if (update) {
    if (MakeParent(goldenPath, error) && display::WritePng(goldenPath, surface, error)) {
      std::cout << "rewrote the golden image " << goldenPath << "\n";
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << error;
  }
  display::PixelSurface golden;
  if (!display::ReadPng(goldenPath, golden, error)) {
    return testing::AssertionFailure() << "no golden image: " << error << "; "
                                       << LeaveActual(surface, actualPath)
                                       << "; KESTO_UPDATE_GOLDEN=1 writes the golden image";
  }
  if (golden.width() != surface.width() || golden.height() != surface.height()) {
    return testing::AssertionFailure() << goldenPath << ": the image is " << Size(surface)
                                       << ", the golden one " << Size(golden) << "; "
                                       << LeaveActual(surface, actualPath);
  }
  const PixelDifference diff = ComparePixels(surface, golden);
  if (diff.count == 0) {
    std::error_code ignored;
    // Usually there is nothing to remove; the error code keeps a failure from throwing or spoiling
    // the match.
    fs::remove(actualPath, ignored);
    return testing::AssertionSuccess();
  }
  // Widened before the multiplication, so that the product is computed as a long.
  const long all = static_cast<long>(surface.width()) * surface.height();
  return testing::AssertionFailure()
         << goldenPath << ": " << diff.count << " of " << all << " pixels differ, the first at ("
         << diff.x << ", " << diff.y << "): " << Hex(surface.at(diff.x, diff.y))
         << " where the golden image has " << Hex(golden.at(diff.x, diff.y)) << "; "
         << LeaveActual(surface, actualPath) << "; KESTO_UPDATE_GOLDEN=1 rewrites the golden image";
}

void ExpectMatchesGolden(const display::PixelSurface& surface, const std::string& name,
                         std::source_location where) {
  // Null when the variable is unset, hence the test before a string is made of it; only the exact
  // value "1" updates.
  const char* update = std::getenv("KESTO_UPDATE_GOLDEN");
  const std::string file = name + ".png";
  const testing::AssertionResult result =
      MatchesGoldenFile(surface, std::string(KESTO_GOLDEN_DIR) + "/" + file,
                        std::string(KESTO_GOLDEN_ACTUAL_DIR) + "/" + file,
                        update && std::string(update) == "1");
  if (!result) {
    // Reported at the caller's line instead of this one, and not fatal, so the test goes on.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << result.message();
  }
}
