// Looks a resource up in the program's module table, without the window system.
#pragma once

#include "resources/resources.h"

inline const void* FindResource(USHORT type, USHORT id, ULONG* cb = nullptr) {
  for (USHORT i = 0; i < kestoResources.cResources; ++i) {
    const RESOURCE& r = kestoResources.pResources[i];
    if (r.type == type && r.id == id) {
      if (cb) *cb = r.cb;
      return r.pData;
    }
  }
  return nullptr;
}
