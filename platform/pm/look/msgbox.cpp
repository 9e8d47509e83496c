/*
 * Wraps each paragraph by itself, cutting pieces off its front until the rest fits the measure.
 */
#include "platform/pm/look/msgbox.h"

#include <algorithm>

namespace pm::look {

std::vector<std::string> WrapText(const std::string& text, int width, Measure measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  // With <=, an empty text or a closing newline still gives an empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string para = text.substr(start, end - start);
    while (measure(para) > width) {
      size_t cut = para.size();
      while (cut > 0 && measure(std::string_view(para).substr(0, cut)) > width) --cut;
      const size_t blank = para.rfind(' ', cut);
      // Cuts at least one character, so the loop ends even when none fits the width.
      const size_t at = blank != std::string::npos && blank > 0 ? blank : std::max<size_t>(cut, 1);
      lines.push_back(para.substr(0, at));
      para.erase(0, at);
      if (!para.empty() && para[0] == ' ') para.erase(0, 1);
    }
    lines.push_back(para);
    start = end + 1;
  }
  return lines;
}

}  // namespace pm::look
