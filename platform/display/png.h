// Pixel surfaces as PNG files (8-bit RGB), for screenshots and for comparing with stored images.
#pragma once

#include <string>

#include "platform/display/pixels.h"

namespace display {

// False with the reason when the file cannot be written; no partial file is left behind.
bool WritePng(const std::string& path, const PixelSurface& surface, std::string& error);
// Replaces the surface with the image; false with the reason, and the surface unchanged, when
// the file cannot be read or is no PNG.
bool ReadPng(const std::string& path, PixelSurface& surface, std::string& error);

}  // namespace display
