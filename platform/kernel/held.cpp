#include "platform/kernel/held.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include "platform/kernel/errors.h"
#include "platform/kernel/path.h"
#include "platform/kernel/readahead.h"
#include "platform/kernel/watches.h"

namespace kernel {
namespace {

struct Pass {
  int depth = 0;
  std::shared_ptr<const Drive> drive;
  // The root first, each directory the parent of the next: every held directory's way up to
  // the root is watched, so a rename anywhere above it is seen.
  std::vector<std::unique_ptr<HeldDir>> chain;
  std::shared_ptr<Watches> watches;  // shared with the read-ahead
  SearchKinds kinds;
  std::unique_ptr<ReadAhead> ahead;  // started with the first work it can share
  PFNEXAMINE examine = nullptr;  // for the files of the directories read ahead
  // The parent of the directory listed last, to tell a pass that goes from one sibling to the
  // next (a Tree Delete) without searching their parent.
  dev_t lastParentDev = 0;
  ino_t lastParentIno = 0;
  // Left out of the searches since the last DosTakePassOmissions.
  ULONG unnamable = 0, unread = 0;
  std::set<std::pair<dev_t, ino_t>> unreadDirs;  // each counted once
};

thread_local std::unique_ptr<Pass> pass;

ReadAhead& Pool(Pass& p) {
  if (!p.ahead) {
    p.ahead = std::make_unique<ReadAhead>(p.drive, p.watches, ReadAheadThreads(!p.drive->watched));
    p.ahead->SetExaminer(p.examine);
  }
  return *p.ahead;
}

void Forget(HeldDir& dir) {
  dir.listed = false;
  dir.byName.clear();
  dir.entries.clear();
}

void Truncate(Pass& p, size_t keep) {
  while (p.chain.size() > keep) {
    p.watches->Release(p.chain.back()->watch);
    p.chain.pop_back();
  }
}

// Lets go of every held directory moved or removed since the last call, and of all below it;
// forgets the listings that changed meanwhile, or that no watch could vouch for.
void DropStale(Pass& p) {
  for (auto& held : p.chain) {
    if (!held->entriesWatched) Forget(*held);
  }
  p.watches->Poll();
  if (!p.watches->AnySeen()) return;
  for (size_t i = 0; i < p.chain.size(); ++i) {
    uint32_t seen = p.watches->TakeSeen(p.chain[i]->watch);
    if (seen & kLetGo) {
      Truncate(p, i);
      return;
    }
    if (seen) Forget(*p.chain[i]);
  }
}

// A held directory is watched for its own moves; for its entries' changes only from its first
// listing (ListDirectory), as a directory a delete pass merely deletes in needs no more.
bool Watch(Pass& p, HeldDir* dir) {
  dir->watch = p.watches->Add(dir->fd->get(), kIdentity);
  return dir->watch >= 0;
}

// The watch of a held directory told of its entries' changes again, or not; false when it
// cannot be.
bool WatchEntries(Pass& p, HeldDir* dir, bool entries) {
  if (!p.watches->Ask(dir->watch, dir->fd->get(), kIdentity | (entries ? kEntryChanges : 0))) return false;
  dir->entriesWatched = entries;
  return true;
}

USHORT OpenOwned(const Drive& drive, const std::vector<std::string>& parts, DirRef* out) {
  auto dir = std::make_unique<HeldDir>();
  if (USHORT rc = OpenDirectory(drive, parts, dir->fd.get(), &dir->actual)) return rc;
  out->Own(std::move(dir));
  return NO_ERROR;
}

// The record the parent's search gave the directory named name, when it gave one.
std::unique_ptr<Found> RecordIn(HeldDir& parent, const std::string& name) {
  const Named* e = ListedEntry(&parent, name);
  if (e && e->state == Named::kRead) return std::make_unique<Found>(e->found);
  return nullptr;
}

// Ties a directory held below parent to it: asked is how the path named it, name how the
// parent lists it.
void LinkBelow(HeldDir& dir, HeldDir& parent, const std::string& asked, const std::string& name) {
  dir.parentDev = parent.st.st_dev;
  dir.parentIno = parent.st.st_ino;
  dir.asked = asked;
  dir.actual = parent.actual;
  dir.actual.push_back(name);
  dir.self = RecordIn(parent, name);
}

// Opens the next component below the last held directory; readable where permitted.
USHORT OpenBelow(const Drive& drive, HeldDir& parent, const std::string& asked,
                 std::unique_ptr<HeldDir>* out) {
  auto dir = std::make_unique<HeldDir>();
  std::string name;
  int fd = OpenComponent(drive, parent.fd->get(), asked, O_RDONLY | O_DIRECTORY, &name);
  dir->readable = fd >= 0;
  if (fd == -EACCES) fd = OpenComponent(drive, parent.fd->get(), asked, O_PATH | O_DIRECTORY, &name);
  if (fd == -ENOENT) return ERROR_PATH_NOT_FOUND;
  if (fd < 0) return ErrorFromErrno(-fd);
  dir->fd->reset(fd);
  if (::fstat(fd, &dir->st) != 0) return ErrorFromErrno(errno);
  LinkBelow(*dir, parent, asked, name);
  *out = std::move(dir);
  return NO_ERROR;
}

// Whether a name still leads to the directory held: a rename between its opening and its
// watch would otherwise go unseen.
bool StillNamed(int dirfd, const char* name, const struct stat& st) {
  struct stat now;
  return ::fstatat(dirfd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
         now.st_ino == st.st_ino;
}

// The next component below the last held directory as the read-ahead opened and watched it,
// when nothing has been seen of it since its watch was set and the name leads to it now: then
// it is the directory an open would give, and its watch has seen every change since.
bool BorrowBelow(Pass& p, HeldDir& parent, const std::string& asked, std::unique_ptr<HeldDir>* out) {
  if (!p.ahead) return false;
  auto dir = std::make_unique<HeldDir>();
  dev_t dev;
  ino_t ino;
  if (!p.ahead->Lend({parent.st.st_dev, parent.st.st_ino, asked}, &dir->watch, &dir->fd, &dev, &ino)) return false;
  if (::fstatat(parent.fd->get(), asked.c_str(), &dir->st, AT_SYMLINK_NOFOLLOW) != 0 || dir->st.st_dev != dev ||
      dir->st.st_ino != ino) {
    p.watches->Release(dir->watch);
    return false;
  }
  dir->readable = true;
  dir->entriesWatched = true;
  LinkBelow(*dir, parent, asked, asked);
  *out = std::move(dir);
  return true;
}

USHORT HoldRoot(Pass& p, const Drive& drive) {
  auto root = std::make_unique<HeldDir>();
  *root->fd = OpenRoot(drive);
  if (!root->fd->valid() || ::fstat(root->fd->get(), &root->st) != 0) return ERROR_NOT_READY;
  if (!Watch(p, root.get())) return ERROR_TOO_MANY_OPEN_FILES;
  p.chain.push_back(std::move(root));
  if (!StillNamed(AT_FDCWD, drive.root.c_str(), p.chain.back()->st)) {
    Truncate(p, 0);
    return ERROR_NOT_READY;
  }
  return NO_ERROR;
}

USHORT Hold(Pass& p, const std::shared_ptr<const Drive>& drive, const std::vector<std::string>& parts,
            DirRef* out) {
  DropStale(p);
  if (p.drive != drive) {
    p.ahead.reset();
    Truncate(p, 0);
    p.drive = drive;
  }
  if (p.chain.empty()) {
    if (USHORT rc = HoldRoot(p, *drive)) return rc;
  }
  size_t same = 0;
  while (same < parts.size() && same + 1 < p.chain.size() && p.chain[same + 1]->asked == parts[same]) {
    ++same;
  }
  Truncate(p, same + 1);
  for (size_t i = same; i < parts.size(); ++i) {
    std::unique_ptr<HeldDir> dir;
    if (BorrowBelow(p, *p.chain.back(), parts[i], &dir)) {
      p.chain.push_back(std::move(dir));
      continue;
    }
    if (USHORT rc = OpenBelow(*drive, *p.chain.back(), parts[i], &dir)) return rc;
    if (!Watch(p, dir.get())) return ERROR_TOO_MANY_OPEN_FILES;
    p.chain.push_back(std::move(dir));
    const HeldDir& parent = *p.chain[p.chain.size() - 2];
    if (!StillNamed(parent.fd->get(), p.chain.back()->actual.back().c_str(), p.chain.back()->st)) {
      Truncate(p, p.chain.size() - 1);
      return ERROR_PATH_NOT_FOUND;
    }
  }
  size_t n = p.chain.size();
  out->Hold(p.chain[n - 1].get(), n > 1 ? p.chain[n - 2].get() : nullptr);
  return NO_ERROR;
}

}  // namespace

USHORT ResolveDirectory(const std::shared_ptr<const Drive>& drive, const std::vector<std::string>& parts,
                        DirRef* out) {
  Pass* p = pass.get();
  if (p && p->watches->valid()) {
    USHORT rc = Hold(*p, drive, parts, out);
    // Without a watch the directory cannot be held safely: this call resolves it alone.
    if (rc != ERROR_TOO_MANY_OPEN_FILES) return rc;
    Truncate(*p, 0);
  }
  return OpenOwned(*drive, parts, out);
}

USHORT ResolveParent(const OsPath& path, DirRef* out) {
  std::vector<std::string> dirParts(path.parts.begin(), path.parts.end() - (path.parts.empty() ? 0 : 1));
  return ResolveDirectory(path.view.drive, dirParts, out);
}

namespace {

int ReadEntries(HeldDir* dir) {
  UniqueFd reopened;
  int fd = dir->fd->get();
  if (!dir->readable) {
    reopened = ReopenDirectory(fd);
    if (!reopened.valid()) return errno;
    fd = reopened.get();
  } else if (::lseek(fd, 0, SEEK_SET) != 0) {
    return errno;
  }
  dir->entries.clear();
  dir->byName.clear();
  dir->sorted = false;
  int err = ReadNamed(fd, &dir->entries);
  dir->listed = err == 0;
  return err;
}

// A pass that searches files only, and has gone on from one directory to its sibling, reads
// the other subdirectories of their parent ahead: it is taking them one by one.
void ReadAheadSiblings(Pass& p, HeldDir* dir) {
  bool sibling = p.lastParentDev == dir->parentDev && p.lastParentIno == dir->parentIno;
  p.lastParentDev = dir->parentDev;
  p.lastParentIno = dir->parentIno;
  if (!sibling || p.kinds.dirs || dir->watch < 0) return;
  auto at = std::find_if(p.chain.begin(), p.chain.end(), [&](const auto& held) { return held.get() == dir; });
  if (at == p.chain.begin() || at == p.chain.end()) return;
  HeldDir* parent = (at - 1)->get();
  if (parent->readAhead || (!parent->listed && ReadEntries(parent) != 0)) return;
  std::vector<std::string> names;
  for (const Named& e : parent->entries) {
    if (e.type == DT_DIR && e.found.name != dir->actual.back()) names.push_back(e.found.name);
  }
  ReadAheadBelow(parent, names);
}

}  // namespace

bool InPass() { return pass != nullptr; }

int ListDirectory(HeldDir* dir) {
  if (dir->listed) return 0;
  dir->byName.clear();
  Pass* p = pass.get();
  if (p && dir->watch >= 0 && !dir->entriesWatched && p->drive->watched) WatchEntries(*p, dir, true);
  if (p && !dir->actual.empty()) ReadAheadSiblings(*p, dir);
  if (p && p->ahead && dir->watch >= 0 && !dir->actual.empty() &&
      p->ahead->Take({dir->parentDev, dir->parentIno, dir->actual.back()}, dir->st, &dir->entries)) {
    dir->listed = true;
    dir->sorted = true;
    return 0;
  }
  return ReadEntries(dir);
}

void NoteUnnamable() {
  if (pass) pass->unnamable++;
}

void NoteUnread(const HeldDir& dir) {
  if (!pass) return;
  // A directory resolved for one call alone was not looked at.
  struct stat st = dir.st;
  if (st.st_ino == 0 && ::fstat(dir.fd->get(), &st) != 0) return;
  if (pass->unreadDirs.insert({st.st_dev, st.st_ino}).second) pass->unread++;
}

void NoteSearch(const std::string& pattern, USHORT mask, Depth depth) {
  Pass* p = pass.get();
  if (!p) return;
  const SearchKinds before = p->kinds;
  if (mask & MUST_HAVE_DIRECTORY) {
    p->kinds.dirs = true;
    p->kinds.dirPattern = pattern;
    p->kinds.dirMask = mask;
  } else {
    p->kinds.files = true;
    p->kinds.filePattern = pattern;
    p->kinds.fileMask = mask;
    p->kinds.fileDepth = depth;
  }
  if (p->ahead && !(p->kinds == before)) p->ahead->SetKinds(p->kinds);
}

void ReadAheadBelow(HeldDir* dir, const std::vector<std::string>& names) {
  Pass* p = pass.get();
  // What a watch cannot vouch for would have to be read again at its turn.
  if (!p || !p->drive->watched || dir->watch < 0 || dir->readAhead || names.empty()) return;
  dir->readAhead = true;
  Pool(*p).Queue(dir->fd, dir->st.st_dev, dir->st.st_ino, names, p->kinds);
}

void LookEntries(const std::shared_ptr<const Drive>& drive, int dirfd, std::vector<Named*> entries,
                 Depth depth) {
  std::erase_if(entries, [&](const Named* e) { return !Unlooked(*e, depth); });
  Pass* p = pass.get();
  if (p && p->drive == drive && entries.size() > LookChunk(*drive)) {
    Pool(*p).LookAll(dirfd, entries, depth);
    return;
  }
  for (Named* e : entries) Look(*drive, dirfd, e, depth);
}

const Named* ListedEntry(HeldDir* dir, const std::string& name) {
  if (!dir->listed) return nullptr;
  if (dir->byName.empty()) {
    dir->byName.reserve(dir->entries.size());
    for (const Named& e : dir->entries) dir->byName.emplace(e.found.name, &e);
  }
  auto it = dir->byName.find(name);
  return it == dir->byName.end() ? nullptr : it->second;
}

void Touched(HeldDir* dir) {
  Forget(*dir);
  Pass* p = pass.get();
  if (p && dir->watch >= 0 && dir->entriesWatched) WatchEntries(*p, dir, false);
}

}  // namespace kernel

USHORT DosBeginPass() {
  using kernel::pass;
  if (!pass) {
    pass = std::make_unique<kernel::Pass>();
    pass->watches = std::make_shared<kernel::Watches>();
  }
  pass->depth++;
  return NO_ERROR;
}

USHORT DosTakePassOmissions(PULONG pcUnnamable, PULONG pcUnreadDirs) {
  using kernel::pass;
  if (!pcUnnamable || !pcUnreadDirs) return ERROR_INVALID_PARAMETER;
  *pcUnnamable = pass ? std::exchange(pass->unnamable, 0) : 0;
  *pcUnreadDirs = pass ? std::exchange(pass->unread, 0) : 0;
  return NO_ERROR;
}

USHORT DosExamineAhead(PFNEXAMINE pfnExamine) {
  using kernel::pass;
  if (!pass) return ERROR_INVALID_PARAMETER;
  pass->examine = pfnExamine;
  if (pass->ahead) pass->ahead->SetExaminer(pfnExamine);
  return NO_ERROR;
}

USHORT DosQueryExamined(PCSZ pszFname, PUSHORT pusAnswer) {
  using namespace kernel;
  if (!pszFname || !pusAnswer) return ERROR_INVALID_PARAMETER;
  Pass* p = pass.get();
  // Nothing is asked of the host where nothing can have been examined.
  if (!p || !p->ahead || !p->examine) return ERROR_FILE_NOT_FOUND;
  OsPath path;
  if (ParsePath(pszFname, &path) != NO_ERROR || path.parts.empty()) return ERROR_FILE_NOT_FOUND;
  DirRef parent;
  if (ResolveParent(path, &parent) != NO_ERROR || !parent.dir()) return ERROR_FILE_NOT_FOUND;
  HeldDir* dir = parent.dir();
  const Named* e = ListedEntry(dir, path.parts.back());
  if (!e || !p->ahead) return ERROR_FILE_NOT_FOUND;
  ReadAhead::Key key{dir->st.st_dev, dir->st.st_ino, e->found.name};
  return p->ahead->Answer(key, parent.get(), pusAnswer) ? NO_ERROR : ERROR_FILE_NOT_FOUND;
}

USHORT DosEndPass() {
  using kernel::pass;
  if (!pass) return ERROR_INVALID_PARAMETER;
  if (--pass->depth == 0) pass.reset();
  return NO_ERROR;
}
