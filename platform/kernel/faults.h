// Test seam: failures of host calls on demand, at the point where each call is made, so that
// tests can reach the error paths that a healthy machine never takes.
#pragma once

#include <cstddef>
#include <functional>

namespace kernel {

enum class FaultSite {
  kRead,      // read of an open file
  kUnlink,    // removal of a file's name
  kRmdir,     // removal of a directory
  kSetMode,   // change of a file's attributes
  kAttrDropped,  // a write of a mode, a stored value or a FAT attribute byte that the file
                 // system takes and drops: not made, reported done (any error arms it)
  kListGrow,  // a list box taking one more entry (the error is out of memory)
  kPrint,     // a write to the printer device
  kDirRead,   // the read of a directory's entries for a listing
  kStatus,    // the status of one entry of a listing
  kWatch,     // a watch of a directory, added after the directory was opened
};

struct Fault {
  FaultSite site;
  int nth = 1;     // the nth call at the site from now, 1 the next
  int error = 0;   // the errno the call fails with; 0 lets it run after before()
  int times = 1;   // how many calls from the nth on fail
  std::function<void()> before = {};  // run in place of the call's start, e.g. to swap an entry
  size_t most = 0;  // with error 0: the call gives at most this many bytes, as a FUSE or
                    // network file system may before the end (0: as many as asked)
};

void InjectFault(Fault fault);
void ClearFaults();

// Called at each site: 0 to make the call, else the errno to fail with. A call that moves
// bytes passes how many it would ask for in *most, which a fault may lower.
int FaultAt(FaultSite site, size_t* most = nullptr);

}  // namespace kernel
