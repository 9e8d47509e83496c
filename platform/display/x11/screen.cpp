/*
 * Answers questions about the screen by asking the X server and keeps no state between calls. The
 * window manager's answers are root window properties, all read through one helper that turns a
 * missing or mistyped property into an empty list, so callers test only sizes and values. The
 * resolution comes from resource text first and physical size second, and is then rounded to a
 * whole scale.
 */
#include "platform/display/x11/screen.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace display::x11 {
namespace {

// A property of 32-bit items (CARDINAL, WINDOW, ATOM): longs on the client's side.
std::vector<long> LongsOf(Display* d, ::Window w, const char* name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  // At most 1024 items are read. A property of another type comes back with no items.
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, type, &actual, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    const long* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  // Xlib can hand back a buffer even for zero items, so it is freed whatever the checks above
  // decided.
  if (data) XFree(data);
  return values;
}

}  // namespace

PixelRect PrimaryMonitor(Display* d) {
  const int screen = DefaultScreen(d);
  PixelRect whole{0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen)};
  int event = 0, error = 0, count = 0;
  if (!XRRQueryExtension(d, &event, &error)) return whole;
  // True leaves inactive monitors out of the list.
  XRRMonitorInfo* monitors = XRRGetMonitors(d, RootWindow(d, screen), True, &count);
  if (!monitors) return whole;
  const XRRMonitorInfo* chosen = count > 0 ? &monitors[0] : nullptr;
  for (int i = 0; i < count; ++i) {
    if (monitors[i].primary) chosen = &monitors[i];
  }
  if (chosen && chosen->width > 0 && chosen->height > 0) {
    whole = PixelRect{chosen->x, chosen->y, chosen->width, chosen->height};
  }
  XRRFreeMonitors(monitors);
  return whole;
}

std::optional<PixelRect> WorkArea(Display* d) {
  const ::Window root = DefaultRootWindow(d);
  const std::vector<long> area = LongsOf(d, root, "_NET_WORKAREA", XA_CARDINAL);
  const std::vector<long> current = LongsOf(d, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
  const size_t desktop = current.empty() ? 0 : static_cast<size_t>(std::max(0L, current[0]));
  // Each desktop has four values: x, y, width, height. Desktop 2 starts at index 8, so 12 values
  // must be there.
  if (area.size() < 4 * (desktop + 1)) return std::nullopt;
  const long* a = &area[4 * desktop];
  if (a[2] <= 0 || a[3] <= 0) return std::nullopt;
  return PixelRect{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
}

// Needs an error handler that returns: asking a destroyed window raises BadWindow, and Xlib's
// default handler ends the process.
bool ManagerRuns(Display* d) {
  const std::vector<long> check = LongsOf(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty() || check[0] == 0) return false;
  // A stale property of a manager gone: its window must name itself.
  const std::vector<long> self =
      LongsOf(d, static_cast<::Window>(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  return !self.empty() && self[0] == check[0];
}

bool ManagerSupports(Display* d, Atom atom) {
  const std::vector<long> supported = LongsOf(d, DefaultRootWindow(d), "_NET_SUPPORTED", XA_ATOM);
  return std::find(supported.begin(), supported.end(), static_cast<long>(atom)) != supported.end();
}

std::optional<double> XftDpi(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  for (size_t at = 0; at < resources.size();) {
    size_t end = resources.find('\n', at);
    if (end == std::string_view::npos) end = resources.size();
    std::string_view line = resources.substr(at, end - at);
    // After a last line without a newline this passes the end, which stops the loop.
    at = end + 1;
    if (!line.starts_with(kName)) continue;
    line.remove_prefix(kName.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    double dpi = 0;
    // from_chars skips no blanks, hence the trimming above; text after the number is ignored.
    const auto [rest, failed] = std::from_chars(line.data(), line.data() + line.size(), dpi);
    // An unreadable or non-positive value lets a later line answer.
    if (failed == std::errc() && dpi > 0) return dpi;
  }
  return std::nullopt;
}

double ScreenDpi(Display* d) {
  if (const char* resources = XResourceManagerString(d)) {
    if (const std::optional<double> dpi = XftDpi(resources)) return *dpi;
  }
  const int screen = DefaultScreen(d);
  const int millimetres = DisplayWidthMM(d, screen);
  // Some servers report no physical size; 96 gives scale 1.
  if (millimetres <= 0) return 96;
  // 1920 pixels over 508 mm give 96.
  return DisplayWidth(d, screen) * 25.4 / millimetres;
}

int ScaleForDpi(double dpi) {
  // 144 gives 2, 143 gives 1; 432 gives 5, clamped to 4.
  const int scale = static_cast<int>(std::floor(dpi / 96 + 0.5));
  return std::clamp(scale, 1, kMaxScale);
}

}  // namespace display::x11
