// File-name wildcards, matched against the whole name with a to z folded: '*' matches any
// run, '?' one character or nothing at a '.' or at the end, a pattern ending in ".*" also
// matches a name without a dot ("*.*" matches every name). Without wildcards a pattern
// matches that one name.
#pragma once

#include <string_view>

namespace kernel {

bool MatchWildcard(std::string_view pattern, std::string_view name);

}  // namespace kernel
