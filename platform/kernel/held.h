// Directories held open for one pass (DosBeginPass to DosEndPass) on the thread that runs it.
// A pass resolves each directory once, one component relative to its held parent, and keeps
// its entries for later searches only while nothing changes them: every held directory is
// watched, and a change of its entries (or of their status) is seen before the next call,
// which reads the directory again. A held directory that is moved or removed is let go before
// the next call, and its path is resolved again from the drive's root; nothing stays open when
// the pass ends.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/named.h"
#include "platform/kernel/path.h"
#include "platform/kernel/status.h"

#include <sys/stat.h>

namespace kernel {

struct HeldDir {
  // Readable where permitted, else O_PATH; shared with the read-ahead while it reads below.
  std::shared_ptr<UniqueFd> fd = std::make_shared<UniqueFd>();
  bool readable = false;
  std::string asked;  // the component as the caller named it; empty for the root
  std::vector<std::string> actual;  // host names of the components below the root
  struct stat st = {};  // taken when held
  dev_t parentDev = 0;  // the parent's, for the read-ahead's key
  ino_t parentIno = 0;
  int watch = -1;  // a user of the pass's watches
  bool entriesWatched = false;  // the watch sees changes of its entries, so a listing may be kept
  bool listed = false;
  bool sorted = false;  // entries are in the order searches hand them out (as read ahead)
  bool readAhead = false;  // its subdirectories were queued for the read-ahead
  std::vector<Named> entries;  // without "." and ".."
  std::unordered_map<std::string_view, const Named*> byName;  // of entries, made when first asked
  std::unique_ptr<Found> self;  // the directory's own record, as its parent's search gave it
};

// What a pass could not return, for the report at its end: a name that cannot be written as a
// path, and a directory that could not be read whole (counted once).
void NoteUnnamable();
void NoteUnread(const HeldDir& dir);

// A search of this pass, remembered for reading ahead.
void NoteSearch(const std::string& pattern, USHORT mask, Depth depth);
// The subdirectories names of a held directory that a walk will enter, for reading ahead
// (once per directory, in a pass only).
void ReadAheadBelow(HeldDir* dir, const std::vector<std::string>& names);

// A directory resolved for one call: held by the pass, or owned by the call outside one.
class DirRef {
 public:
  int get() const { return dir_ ? dir_->fd->get() : -1; }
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

// The directory that holds the entry a path names (held by the pass, if one runs); the drive's
// root for the root itself.
USHORT ResolveParent(const OsPath& path, DirRef* out);

// Whether this thread runs a pass, which alone lists directories for later calls.
bool InPass();

// Reads the entries of a resolved directory, or keeps those read before while its watch has
// seen no change since; 0 or an errno.
int ListDirectory(HeldDir* dir);

// Reads the status and attributes of the entries not read yet, at the caller's turn; a large
// directory's are shared out among the pass's read-ahead threads.
void LookEntries(const std::shared_ptr<const Drive>& drive, int dirfd, std::vector<Named*> entries,
                 Depth depth);

// The entry of a listed directory named exactly name, or null.
const Named* ListedEntry(HeldDir* dir, const std::string& name);

// An entry of dir is about to be changed or removed by this thread: the next search reads dir
// again, and until then its watch leaves out the changes of its entries (a delete pass would
// otherwise be told of each of its own).
void Touched(HeldDir* dir);

}  // namespace kernel
