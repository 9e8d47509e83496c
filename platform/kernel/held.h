// Directories held open for one pass (DosBeginPass to DosEndPass) on the thread that runs it.
// A pass resolves each directory once, one component relative to its held parent, and reads
// its entries once for every search of it. A held directory that is moved or removed is let go
// before the next call (the pass watches each one), and its path is resolved again from the
// drive's root; nothing stays open when the pass ends.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/status.h"

namespace kernel {

// What a search record needs of an entry's status, kept small: a directory may hold millions.
struct Found {
  std::string name;
  time_t accessed = 0, written = 0;
  ULONGLONG size = 0, allocated = 0;
  USHORT attr = 0;
};

// One entry of a directory as read, and what is known of it so far.
struct Named {
  enum State : unsigned char { kUnread, kRead, kGone };
  unsigned char type;  // d_type
  State state = kUnread;
  Found found;         // name always; the rest once read
};

struct HeldDir {
  UniqueFd fd;  // readable where permitted, else O_PATH
  bool readable = false;
  std::string asked;  // the component as the caller named it; empty for the root
  std::vector<std::string> actual;  // host names of the components below the root
  Status status;
  int watch = -1;
  bool listed = false;
  int listError = 0;
  std::vector<Named> entries;  // without "." and ".."
  std::unique_ptr<Found> self;  // the directory's own record, as its parent's search gave it
};

// A directory resolved for one call: held by the pass, or owned by the call outside one.
class DirRef {
 public:
  int get() const { return dir_ ? dir_->fd.get() : -1; }
  HeldDir* dir() const { return dir_; }
  HeldDir* parent() const { return parent_; }
  void Hold(HeldDir* dir, HeldDir* parent) { dir_ = dir, parent_ = parent; }
  void Own(std::unique_ptr<HeldDir> dir) {
    owned_ = std::move(dir);
    dir_ = owned_.get();
    parent_ = nullptr;
  }

 private:
  std::unique_ptr<HeldDir> owned_;
  HeldDir* dir_ = nullptr;
  HeldDir* parent_ = nullptr;
};

// The directory parts names below the drive's root.
USHORT ResolveDirectory(const std::shared_ptr<const Drive>& drive, const std::vector<std::string>& parts,
                        DirRef* out);

// Reads the entries of a resolved directory once; 0 or an errno.
int ListDirectory(HeldDir* dir);

// An entry of dir was changed or removed by this thread: the next search reads dir again.
void Touched(HeldDir* dir);

}  // namespace kernel
