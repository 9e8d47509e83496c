/*
 * Converts between surfaces of packed pixels and PNG files through libpng's simplified interface,
 * with a tightly packed RGB byte buffer in between. Writing goes to a temporary file that replaces
 * the target only once it is complete; reading builds a separate surface and hands it over only at
 * the end. Failures come back as false with a message that names the path.
 */
#include "platform/display/png.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace display {
namespace {

constexpr int kBytesPerPixel = 3;
// Far beyond any screen; a header that claims more is refused before memory is taken for it.
constexpr png_uint_32 kMaxSide = 16384;

// The simplified libpng interface's state, freed however the work ends.
struct PngImage {
  // libpng needs the structure zeroed and its version set before the first call.
  png_image image{};
  PngImage() {
    image.version = PNG_IMAGE_VERSION;
    image.format = PNG_FORMAT_RGB;
  }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

// Call it straight after the failing call, before anything else can change errno.
std::string Reason() { return std::strerror(errno); }

// Writes the image to a new file beside the path and renames it over the path, so that a file
// already there survives a failed write whole. Returns the reason of a failure, else nothing.
std::string WriteBesideAndRename(const std::string& path, PngImage& png,
                                 const std::vector<uint8_t>& bytes) {
  const std::string partial = path + ".partial." + std::to_string(getpid());
  // O_EXCL makes a leftover file of the same name an error instead of overwriting it.
  const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Reason();
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    // The reason is taken before close and unlink, which may set errno themselves. The descriptor
    // is closed by hand because only a successful fdopen passes it to the FILE.
    const std::string reason = Reason();
    close(fd);
    unlink(partial.c_str());
    return reason;
  }
  std::string reason;
  if (!png_image_write_to_stdio(&png.image, file, 0, bytes.data(), 0, nullptr)) {
    reason = png.image.message;
  }
  // fclose runs in either case and flushes what is still buffered, so a full disk may show up only
  // here. An earlier reason is kept, as it is nearer the cause.
  if (std::fclose(file) != 0 && reason.empty()) reason = Reason();
  if (reason.empty() && std::rename(partial.c_str(), path.c_str()) != 0) reason = Reason();
  if (!reason.empty()) unlink(partial.c_str());
  return reason;
}

}  // namespace

bool WritePng(const std::string& path, const PixelSurface& surface, std::string& error) {
  if (surface.width() <= 0 || surface.height() <= 0) {
    error = "cannot write " + path + ": the image is empty";
    return false;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(surface.width()) * surface.height() * kBytesPerPixel);
  for (int y = 0; y < surface.height(); ++y) {
    // The pixel 0x00112233 becomes the bytes 11, 22, 33 in hexadecimal.
    for (const Pixel* p = surface.row(y); p != surface.row(y) + surface.width(); ++p) {
      bytes.push_back(static_cast<uint8_t>(*p >> 16));
      bytes.push_back(static_cast<uint8_t>(*p >> 8));
      bytes.push_back(static_cast<uint8_t>(*p));
    }
  }
  PngImage png;
  png.image.width = static_cast<png_uint_32>(surface.width());
  png.image.height = static_cast<png_uint_32>(surface.height());
  const std::string reason = WriteBesideAndRename(path, png, bytes);
  if (reason.empty()) return true;
  error = "cannot write " + path + ": " + reason;
  return false;
}

bool ReadPng(const std::string& path, PixelSurface& surface, std::string& error) {
  PngImage png;
  if (!png_image_begin_read_from_file(&png.image, path.c_str())) {
    error = "cannot read " + path + ": " + png.image.message;
    return false;
  }
  if (png.image.width > kMaxSide || png.image.height > kMaxSide) {
    error = "cannot read " + path + ": the image is larger than " + std::to_string(kMaxSide) +
            " pixels a side";
    return false;
  }
  // Reading the header replaced the format with the file's own, so RGB has to be asked for again
  // before PNG_IMAGE_SIZE uses it. At the largest allowed size the buffer takes 16384 * 16384 * 3
  // = 805306368 bytes.
  png.image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png.image));
  // With no background colour given, libpng blends transparent pixels onto the buffer, which the
  // vector has zeroed, so they turn towards black.
  if (!png_image_finish_read(&png.image, nullptr, bytes.data(), 0, nullptr)) {
    error = "cannot read " + path + ": " + png.image.message;
    return false;
  }
  PixelSurface image(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
  const uint8_t* b = bytes.data();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x, b += kBytesPerPixel) {
      image.set(x, y, Rgb(b[0], b[1], b[2]));
    }
  }
  surface = std::move(image);
  return true;
}

}  // namespace display
