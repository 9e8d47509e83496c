// Test seam: a call from a read-ahead thread each time it has prepared a directory or examined
// a file, with its name.
#pragma once

#include <functional>
#include <string>

namespace kernel {

void SetReadAheadObserver(std::function<void(const std::string& name)> observer);
// Calls the observer, when one is set.
void Observe(const std::string& name);

}  // namespace kernel
