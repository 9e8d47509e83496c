// What a file handle stands for: a file opened for reading, the printer, a drive probe.
#pragma once

#include <memory>

#include "platform/doscalls.h"

namespace kernel {

class OpenObject {
 public:
  virtual ~OpenObject() = default;
  virtual USHORT Read(void* buf, USHORT count, USHORT* got) = 0;
  virtual USHORT Write(const void* buf, USHORT count, USHORT* written) = 0;
  virtual USHORT Flush() { return NO_ERROR; }
  // Ends what the object does (a print job); the object is discarded afterwards.
  virtual USHORT Close() { return NO_ERROR; }
  // Who is told how a print job ended; other objects are no printer.
  virtual USHORT Notify(PFNPRINTEND, ULONG) { return ERROR_INVALID_HANDLE; }
};

// A handle for an object of the platform's own, as DosOpen gives one; DosClose ends it.
USHORT AddFileHandle(std::unique_ptr<OpenObject> object, PHFILE phf);

}  // namespace kernel
