// The file handle table: what each handle stands for, and the calls that act on a handle.
#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/handles.h"

namespace kernel {
namespace {

// Slot i answers to handle i + 3, so 0 to 2 are never given out here and Slot refuses them.
constexpr HFILE kFirstHandle = 3;

struct HandleTable {
  std::mutex mutex;
  std::vector<std::shared_ptr<OpenObject>> slots;  // slot i is handle kFirstHandle + i
};

// The table is never deleted, so calls made during static destruction still find it.
HandleTable& Handles() {
  static auto* table = new HandleTable;
  return *table;
}

// The slot of hf, or null when hf names none; the caller holds t.mutex.
std::shared_ptr<OpenObject>* Slot(HandleTable& t, HFILE hf) {
  if (hf < kFirstHandle || hf - kFirstHandle >= static_cast<int>(t.slots.size())) return nullptr;
  return &t.slots[hf - kFirstHandle];
}

// Returns a shared copy, so the caller uses the object without the mutex, and a DosClose on
// another thread cannot destroy it mid-call.
std::shared_ptr<OpenObject> Lookup(HFILE hf) {
  HandleTable& t = Handles();
  std::lock_guard lock(t.mutex);
  auto* slot = Slot(t, hf);
  return slot ? *slot : nullptr;
}

}  // namespace

// Takes the lowest free slot: with 3, 4 and 5 given out and 4 closed, the next handle is 4. A null
// slot means free, so object must not be null.
USHORT AddFileHandle(std::unique_ptr<OpenObject> object, PHFILE phf) {
  HandleTable& t = Handles();
  std::lock_guard lock(t.mutex);
  auto free = std::find(t.slots.begin(), t.slots.end(), nullptr);
  size_t index = static_cast<size_t>(free - t.slots.begin());
  // Index 65531 gives the last handle, 0xFFFE; beyond it the table stays as it was and object is
  // destroyed.
  if (index + kFirstHandle > 0xFFFE) return ERROR_TOO_MANY_OPEN_FILES;
  if (free == t.slots.end()) t.slots.emplace_back();
  t.slots[index] = std::move(object);
  *phf = static_cast<HFILE>(index + kFirstHandle);
  return NO_ERROR;
}

}  // namespace kernel

USHORT DosRead(HFILE hf, PVOID pBuf, USHORT cbBuf, PUSHORT pcbBytesRead) {
  auto object = kernel::Lookup(hf);
  if (!object) return ERROR_INVALID_HANDLE;
  // Starts at 0 so the caller gets a defined count even if Read fails without setting one.
  USHORT got = 0;
  USHORT rc = object->Read(pBuf, cbBuf, &got);
  if (pcbBytesRead) *pcbBytesRead = got;
  return rc;
}

USHORT DosWrite(HFILE hf, const void* pBuf, USHORT cbBuf, PUSHORT pcbBytesWritten) {
  auto object = kernel::Lookup(hf);
  if (!object) return ERROR_INVALID_HANDLE;
  USHORT written = 0;
  USHORT rc = object->Write(pBuf, cbBuf, &written);
  if (pcbBytesWritten) *pcbBytesWritten = written;
  return rc;
}

USHORT DosBufReset(HFILE hf) {
  auto object = kernel::Lookup(hf);
  if (!object) return ERROR_INVALID_HANDLE;
  return object->Flush();
}

USHORT DosPrintNotify(HFILE hf, PFNPRINTEND pfnEnd, ULONG ulOwner) {
  auto object = kernel::Lookup(hf);
  if (!object || !pfnEnd) return ERROR_INVALID_HANDLE;
  return object->Notify(pfnEnd, ulOwner);
}

USHORT DosClose(HFILE hf) {
  // Declared outside the block so that Close and any destructor run after the mutex is released.
  // The move empties the slot first, so a second DosClose finds null.
  std::shared_ptr<kernel::OpenObject> object;
  {
    kernel::HandleTable& t = kernel::Handles();
    std::lock_guard lock(t.mutex);
    if (auto* slot = kernel::Slot(t, hf)) object = std::move(*slot);
  }
  if (!object) return ERROR_INVALID_HANDLE;
  return object->Close();
}
