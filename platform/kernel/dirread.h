// Reading a directory's names in the host's directory order.
#pragma once

#include <functional>
#include <string_view>

namespace kernel {

// Calls visit(name, d_type) for every entry, "." and ".." included, until it returns false.
// Returns 0, or the errno of a failed read.
int ForEachName(int readableDirFd, const std::function<bool(std::string_view, unsigned char)>& visit);

}  // namespace kernel
