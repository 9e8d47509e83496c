// Objects that DosOpen hands out besides regular files and drive probes: the printer.
#pragma once

#include <memory>

#include "platform/doscalls.h"
#include "platform/kernel/handles.h"

namespace kernel {

// The printer device "prn" as KESTO_PRINTER says: a path appends to that file, "|command"
// pipes into the command; unset, the bytes go to lp when it is on PATH. Fails only when there
// is no printer or no thread to print with; everything else the job tells at its end.
USHORT OpenPrinter(std::unique_ptr<OpenObject>* out);

}  // namespace kernel
