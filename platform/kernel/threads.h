// Thread starts, as the run-time library's _beginthread gives them.
#pragma once

namespace kernel {

// Tests make every thread start fail, as when the system has no room for another thread.
void FailThreadStarts(bool fail);

}  // namespace kernel
