#include "platform/pm/metrics.h"

namespace pm {
namespace {

SystemMetrics gMetrics;

}  // namespace

const SystemMetrics& SysMetrics() { return gMetrics; }

void SetSystemMetrics(const display::Metrics& backend) {
  gMetrics = SystemMetrics{};
  gMetrics.pixels = backend.pixels;
  gMetrics.charWidth = backend.charWidth;
  gMetrics.charHeight = backend.charHeight;
}

}  // namespace pm
