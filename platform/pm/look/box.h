// A rectangle of the look's geometry.
#pragma once

namespace pm::look {

// A rectangle; each use says which way its y counts.
struct Box {
  int x = 0, y = 0, cx = 0, cy = 0;
  bool Contains(int px, int py) const { return px >= x && px < x + cx && py >= y && py < y + cy; }
  bool Empty() const { return cx <= 0 || cy <= 0; }
};

}  // namespace pm::look
