// What a static text and a group box show.
#pragma once

#include <string_view>
#include <vector>

#include "platform/pmwin.h"

namespace pm::look {

// style holds the text's DT_ placing flags (centre, right, vertical centre, mnemonic).
struct StaticLook {
  std::string_view text;
  LONG fore;  // its own colour, greyed by the look while disabled
  bool enabled;
  ULONG style;
};

// items: the siblings beneath the group box, which paint themselves.
struct GroupLook {
  std::string_view title;
  LONG fore;
  bool enabled;
  const std::vector<RECTL>& items;
};

}  // namespace pm::look
