// The two renditions of the window system, for typed tests of the rules that hold in both:
// cells on the headless display and pixels of the system font on the headless pixel display.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "support/headless.h"
#include "support/pixelheadless.h"

namespace testing_pm {

using Renditions = ::testing::Types<HeadlessPm, HeadlessPixelPm>;

// Names the renditions in the test list: Suite/Cells.Test and Suite/Pixels.Test.
struct RenditionName {
  template <class Pm>
  static std::string GetName(int) {
    return std::is_same_v<Pm, HeadlessPm> ? "Cells" : "Pixels";
  }
};

}  // namespace testing_pm
