#include "platform/kernel/wildcard.h"

#include <bitset>

#include "platform/kernel/fold.h"

namespace kernel {
namespace {

constexpr size_t kMaxName = 256;

// The set of name positions reachable after each pattern character; the name matches when
// its end is reachable after the last.
bool MatchCore(std::string_view pattern, std::string_view name) {
  const size_t n = name.size();
  if (n >= kMaxName) return false;
  std::bitset<kMaxName + 1> reach;
  reach.set(0);
  for (char p : pattern) {
    std::bitset<kMaxName + 1> next;
    if (p == '*') {
      size_t first = 0;
      while (!reach.test(first)) ++first;
      for (size_t j = first; j <= n; ++j) next.set(j);
    } else {
      for (size_t j = 0; j <= n; ++j) {
        if (!reach.test(j)) continue;
        if (p == '?') {
          if (j < n) next.set(j + 1);
          if (j == n || name[j] == '.') next.set(j);
        } else if (j < n && FoldUpper(name[j]) == FoldUpper(p)) {
          next.set(j + 1);
        }
      }
    }
    if (next.none()) return false;
    reach = next;
  }
  return reach.test(n);
}

// "*" and "*.*", the patterns of every walk, match every name: no need to match each.
bool MatchesEveryName(std::string_view pattern) {
  if (pattern.ends_with(".*")) pattern.remove_suffix(2);
  return !pattern.empty() && pattern.find_first_not_of('*') == std::string_view::npos;
}

}  // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  if (MatchesEveryName(pattern)) return name.size() < kMaxName;
  if (pattern.find_first_of("*?") == std::string_view::npos) return FoldedEqual(pattern, name);
  if (MatchCore(pattern, name)) return true;
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         name.find('.') == std::string_view::npos &&
         MatchCore(pattern.substr(0, pattern.size() - 2), name);
}

}  // namespace kernel
