// Build-time tool: draws icon resource 1 as the pixel rendition's icon control draws it, and
// writes it as the desktop's icons, one square PNG a size.
//
//   kesto_iconpng <directory> <size>...   writes <directory>/<size>x<size>/apps/kesto.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/pixelheadless.h"
#include "platform/display/png.h"
#include "platform/pm/system.h"
#include "platform/pmwin.h"
#include "resources/resources.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "kesto_iconpng: %s\n", message.c_str());
  return 1;
}

// The icon's cells in pixels: an icon row is one character line, a cell one character wide.
POINTL IconPixels(const ICONTEMPLATE& icon) {
  POINTL size{icon.cx * 4, icon.cy * 8};
  WinMapDlgPoints(HWND_DESKTOP, &size, 1, TRUE);
  return size;
}

// Icon resource 1 as an icon control on the headless pixel desktop shows it.
bool DrawProgramIcon(display::PixelSurface& image, std::string& error) {
  display::HeadlessPixelBackend* backend = nullptr;
  try {
    auto owned = std::make_unique<display::HeadlessPixelBackend>();
    backend = owned.get();
    display::InstallBackend(std::move(owned));
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  const HAB hab = WinInitialize(0);
  const HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinBindResources(&kestoResources);
  const auto* icon = static_cast<const ICONTEMPLATE*>(WinLoadResource(NULLHANDLE, RT_POINTER, 1, nullptr));
  bool drawn = false;
  if (icon == nullptr) {
    error = "the program has no icon resource 1";
  } else {
    const POINTL size = IconPixels(*icon);
    const HWND control = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "#1", SS_ICON | WS_VISIBLE, 0, 0,
                                         static_cast<SHORT>(size.x), static_cast<SHORT>(size.y),
                                         HWND_DESKTOP, HWND_TOP, 0, nullptr, nullptr);
    pm::UpdateScreen();
    const display::PixelSurface screen = backend->surface();
    // The control stands at the desktop's bottom-left corner; the surface counts rows from the top.
    const int top = screen.height() - static_cast<int>(size.y);
    image.resize(static_cast<int>(size.x), static_cast<int>(size.y));
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.set(x, y, screen.at(x, top + y));
    WinDestroyWindow(control);
    drawn = true;
  }
  WinBindResources(nullptr);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  display::InstallBackend(nullptr);
  return drawn;
}

// Each pixel of the square shows one pixel of the part of the source it covers, so a whole
// multiple repeats pixels and nothing is blended. Where it covers several, the colour rarest
// in the whole icon wins: the lines of the drawing, one pixel thin, survive a smaller size.
display::PixelSurface Scaled(const display::PixelSurface& source, int side) {
  std::map<display::Pixel, int> uses;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) ++uses[source.at(x, y)];
  const auto span = [side](int i, int length) {
    const int first = i * length / side;
    return std::pair{first, std::max(first + 1, (i + 1) * length / side)};
  };
  display::PixelSurface out(side, side);
  for (int y = 0; y < side; ++y) {
    const auto [y0, y1] = span(y, source.height());
    for (int x = 0; x < side; ++x) {
      const auto [x0, x1] = span(x, source.width());
      display::Pixel shown = source.at(x0, y0);
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          if (uses[source.at(sx, sy)] < uses[shown]) shown = source.at(sx, sy);
      out.set(x, y, shown);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: kesto_iconpng <directory> <size>...");
  std::vector<int> sides;
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long side = std::strtol(argv[i], &end, 10);
    if (end == argv[i] || *end != '\0' || side < 1 || side > 1024)
      return Fail(std::string("not an icon size: ") + argv[i]);
    sides.push_back(static_cast<int>(side));
  }
  display::PixelSurface icon;
  std::string error;
  if (!DrawProgramIcon(icon, error)) return Fail(error);
  for (const int side : sides) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / size / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return Fail(dir.string() + ": " + ec.message());
    const std::string path = (dir / "kesto.png").string();
    if (!display::WritePng(path, Scaled(icon, side), error)) return Fail(path + ": " + error);
  }
  return 0;
}
