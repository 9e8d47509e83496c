// The program's resources, bound at start-up and looked up by type and id.
#include "platform/pmwin.h"

namespace {

const RESOURCEMODULE* gModule = nullptr;

}  // namespace

VOID WinBindResources(const RESOURCEMODULE* pModule) { gModule = pModule; }

const void* WinLoadResource(HMODULE hmod, USHORT type, USHORT id, PULONG pcb) {
  if (hmod != 0 || !gModule || !gModule->pResources) return nullptr;
  for (USHORT i = 0; i < gModule->cResources; ++i) {
    const RESOURCE& r = gModule->pResources[i];
    if (r.type == type && r.id == id) {
      if (pcb) *pcb = r.cb;
      return r.pData;
    }
  }
  return nullptr;
}
