// The printer device's test seam.
#pragma once

namespace kernel {

// Tests make every write to the printer fail with errno err (0: writes work again).
void FailPrinterWrites(int err);

}  // namespace kernel
