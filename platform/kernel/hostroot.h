// The host's root directory, which no delete pass may start at.
#pragma once

#include <string>

namespace kernel {

// Tests name a directory of their own as the host's root; "" gives "/" back.
void SetHostRoot(const std::string& hostPath);

}  // namespace kernel
