// The comma format of the Disk Statistics figures.
#include <gtest/gtest.h>

#include "tools/diskstats.h"

namespace {

struct CommaCase {
  // Holds unsigned 64-bit values, so the table can run from 0 through both sides of the 32-bit
  // limit to the largest ULONGLONG.
  ULONGLONG value;
  const char* text;
};

TEST(DiskStatsFormat, CommasBeforeEveryGroupOfThreeDigits) {
  const CommaCase cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {999999, "999,999"},
      {1000000, "1,000,000"},
      {1000000000, "1,000,000,000"},
      {4294967295ull, "4,294,967,295"},
      {4294967296ull, "4,294,967,296"},
      {256060514304ull, "256,060,514,304"},
      {18446744073709551615ull, "18,446,744,073,709,551,615"},
  };
  for (const CommaCase& c : cases) {
    // The largest value has 20 digits and 6 commas, so with the closing null it fills exactly 27.
    CHAR text[27];
    FormatCommas(text, c.value);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

}  // namespace
