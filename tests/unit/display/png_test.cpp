/*
 * Saves PixelSurface images as PNG files in the fixture's sandbox and reads them back. A round
 * trip must return equal pixels. Both WritePng and ReadPng report failure by returning false and
 * putting the path and a reason into the caller's error string. The failure tests also check the
 * side effects: a failed write adds no file to the directory, and a failed read leaves the
 * caller's surface as it was.
 */
#include "platform/display/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/sandbox.h"

using namespace display;
namespace fs = std::filesystem;

namespace {

// Every pixel different, every channel in use.
PixelSurface Pattern(int width, int height) {
  // Red depends only on x and green only on y. At 37 x 11 neither wraps, as they end at 36 * 7 =
  // 252 and 10 * 23 = 230, so swapped rows or columns would show. Blue does wrap: 36 * 10 + 1 =
  // 361 is stored as 105.
  PixelSurface surface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      surface.set(x, y, Rgb(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 23),
                            static_cast<uint8_t>(x * y + 1)));
    }
  }
  return surface;
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  // The iteration order is unspecified, so a caller expecting more than one name has to sort the
  // result.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

using PngTest = SandboxTest;

}  // namespace

TEST_F(PngTest, RoundTripKeepsEveryPixelAndReplacesAnOlderFile) {
  box.mkdir("out");
  const std::string path = box.host("out/screen.png");
  std::string error;
  // The older image has another size and colour, so reading it back by mistake could not pass for
  // the new one.
  ASSERT_TRUE(WritePng(path, PixelSurface(3, 3, Rgb(1, 2, 3)), error)) << error;
  const PixelSurface written = Pattern(37, 11);
  ASSERT_TRUE(WritePng(path, written, error)) << error;
  PixelSurface read;
  ASSERT_TRUE(ReadPng(path, read, error)) << error;
  EXPECT_EQ(read, written);
  // The listing also proves that no helper file stays beside the finished image.
  EXPECT_EQ(Names(box.host("out")), std::vector<std::string>{"screen.png"});
}

TEST_F(PngTest, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  // A directory takes the very name that one case below wants to write to.
  box.mkdir("out/taken.png");
  box.write("out/file");
  struct Case {
    const char* name;
    std::string path;
    PixelSurface surface;
  };
  const Case cases[] = {
      {"no such directory", box.host("out/missing/a.png"), Pattern(4, 4)},
      {"below a file", box.host("out/file/a.png"), Pattern(4, 4)},
      {"a directory there", box.host("out/taken.png"), Pattern(4, 4)},
      {"empty image", box.host("out/empty.png"), PixelSurface()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WritePng(c.path, c.surface, error));
    EXPECT_NE(error.find("cannot write " + c.path + ": "), std::string::npos) << error;
    // The message has to be longer than its prefix, so an empty reason after the colon fails.
    EXPECT_GT(error.size(), ("cannot write " + c.path + ": ").size()) << error;
  }
  std::vector<std::string> left = Names(box.host("out"));
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"file", "taken.png"}));
  // The name in the listing would look the same if a file had replaced the directory.
  EXPECT_TRUE(fs::is_directory(box.host("out/taken.png")));
}

TEST_F(PngTest, AFileThatIsNoWholePngIsRefusedAndTheSurfaceKept) {
  // A whole PNG of a 40000 x 30000 image but for its data.
  const unsigned char huge[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x9C, 0x40, 0x00, 0x00, 0x75, 0x30, 0x08, 0x02, 0x00, 0x00,
      0x00, 0x43, 0x74, 0x77, 0x57, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78,
      0x9C, 0x63, 0x60, 0x40, 0x05, 0x00, 0x00, 0x10, 0x00, 0x01, 0x39, 0xBD, 0x8F, 0x65,
      0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The size is passed because the bytes contain zeros, at which a plain C string would end.
  box.write("huge.png", std::string(reinterpret_cast<const char*>(huge), sizeof huge));
  std::string error;
  const std::string whole = box.host("whole.png");
  ASSERT_TRUE(WritePng(whole, Pattern(64, 64), error)) << error;
  fs::copy_file(whole, box.host("truncated.png"));
  fs::resize_file(box.host("truncated.png"), fs::file_size(whole) / 2);
  box.write("text.png", "not an image at all\n");
  box.write("empty.png");
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"text.png", "Not a PNG file"},
      {"empty.png", "Read Error"},
      {"truncated.png", "Read Error"},
      {"huge.png", "the image is larger than 16384 pixels a side"},
      {"missing.png", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelSurface before(2, 2, Rgb(9, 9, 9));
    // A known, non-empty content makes even a partial overwrite visible.
    PixelSurface surface = before;
    // A message left by the case before must not satisfy the checks below.
    error.clear();
    EXPECT_FALSE(ReadPng(box.host(c.name), surface, error));
    EXPECT_EQ(surface, before);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("cannot read " + box.host(c.name) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}
