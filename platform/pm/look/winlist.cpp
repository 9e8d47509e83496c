/*
 * Turns a distance from the list's top edge into an entry index.
 */
#include "platform/pm/look/winlist.h"

namespace pm::look {

int WindowListLayout::entryAt(int fromTop, int count) const {
  // Tested before dividing, because division truncates towards zero and would put a point just
  // above the entries in entry 0.
  if (fromTop < entriesTop || entryHeight <= 0) return -1;
  const int index = (fromTop - entriesTop) / entryHeight;
  return index < count ? index : -1;
}

}  // namespace pm::look
