// An entry's status with the mount it lies on: a bind mount of the same file system keeps the
// device number, so only the mount id tells it from a plain directory.
#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace kernel {

struct Status {
  struct stat st;
  uint64_t mount = 0;
  bool hasMount = false;  // the kernel told the mount id
};

// The status of name in dirfd without following a link; "" for dirfd itself. 0 or an errno.
int StatusAt(int dirfd, const char* name, Status* out);

// Whether two statuses lie on the same mount: by mount id where both have one, else by device.
bool SameMount(const Status& a, const Status& b);

// Whether a mount may stand on an entry of the directory dirfd (of status st, or st_ino 0 when
// not known): by the process's mount table, read again whenever it has changed.
bool HoldsMount(int dirfd, const struct stat& st);

}  // namespace kernel
