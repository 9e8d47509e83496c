#include "platform/kernel/named.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/kernel/attributes.h"
#include "platform/kernel/dirread.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/fold.h"
#include "platform/kernel/wildcard.h"

namespace kernel {

bool NameBefore(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    char fa = FoldUpper(a[i]), fb = FoldUpper(b[i]);
    if (fa != fb) return static_cast<unsigned char>(fa) < static_cast<unsigned char>(fb);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

namespace {

// The first eight bytes of a name folded, the first most significant, a shorter name padded
// with zeros (no name holds a NUL): names whose keys differ are in the order of their keys.
uint64_t NameKey(const std::string& name) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) {
    key = key << 8 | (i < name.size() ? static_cast<unsigned char>(FoldUpper(name[i])) : 0);
  }
  return key;
}

}  // namespace

// Most names differ within their first bytes: comparing keys spares nearly all the folding.
void SortByName(std::vector<Named*>* entries) {
  struct Keyed {
    uint64_t key;
    Named* e;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(entries->size());
  for (Named* e : *entries) keyed.push_back({NameKey(e->found.name), e});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : NameBefore(a.e->found.name, b.e->found.name);
  });
  for (size_t i = 0; i < keyed.size(); ++i) (*entries)[i] = keyed[i].e;
}

int ReadNamed(int readableFd, std::vector<Named>* out) {
  if (int err = FaultAt(FaultSite::kDirRead)) return err;
  return ForEachName(readableFd, [&](std::string_view name, unsigned char type) {
    if (name != "." && name != "..") out->push_back({type, Named::kUnread, {std::string(name)}});
    return true;
  });
}

bool Unlooked(const Named& e, Depth depth) {
  switch (e.state) {
    case Named::kUnread: return true;
    case Named::kTyped: return depth != Depth::kType;
    case Named::kStatus: return depth == Depth::kAttributes;
    default: return false;
  }
}

bool Looked(const Named& e) {
  return e.state == Named::kTyped || e.state == Named::kStatus || e.state == Named::kRead;
}

void Look(const Drive& drive, int dirfd, Named* e, Depth depth) {
  // Rare (an entry that two kinds of search examine): read again to the greater depth.
  if (!Unlooked(*e, depth)) return;
  // Only the two types that tell a file from a directory are taken from the listing; a link, and
  // an entry of a file system that gives no type, are read as before.
  if (depth == Depth::kType && (e->type == DT_REG || e->type == DT_DIR)) {
    e->found.attr = e->type == DT_DIR ? FILE_DIRECTORY : 0;
    e->state = Named::kTyped;
    return;
  }
  const bool attributes = depth == Depth::kAttributes;
  Status status;
  int err = FaultAt(FaultSite::kStatus);
  // Where each call waits for another machine or process, every use of a name costs a lookup
  // there: the entry is looked up once, and its status and attributes read through it.
  UniqueFd entry;
  if (!err && attributes && !drive.watched && !drive.fat) {
    entry.reset(::openat(dirfd, e->found.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.valid() && errno == ENOENT) err = ENOENT;  // other failures: by name, as elsewhere
  }
  const int at = entry.valid() ? entry.get() : dirfd;
  const std::string self;
  const std::string& name = entry.valid() ? self : e->found.name;
  if (!err) err = StatusAt(at, name.c_str(), &status);
  if (err) {
    e->state = err == ENOENT ? Named::kGone : Named::kFailed;
    return;
  }
  e->state = Named::kGone;
  if (!SameMount(status, drive.mount)) return;
  const struct stat& st = status.st;
  bool isDir = S_ISDIR(st.st_mode);
  e->found.accessed = st.st_atime;
  e->found.written = st.st_mtime;
  e->found.size = isDir ? 0 : static_cast<ULONGLONG>(st.st_size);
  e->found.allocated = isDir ? 0 : static_cast<ULONGLONG>(st.st_blocks) * 512;
  if (!attributes) {
    e->found.attr = isDir ? FILE_DIRECTORY : 0;
    e->state = Named::kStatus;
    return;
  }
  e->found.attr = ReadAttributes(at, name, st, drive.fat);
  e->state = Named::kRead;
}

bool Matches(const std::string& pattern, USHORT mask, const Named& e) {
  if ((mask & MUST_HAVE_DIRECTORY) && e.type != DT_DIR && e.type != DT_UNKNOWN) return false;
  if (!(mask & (FILE_DIRECTORY | MUST_HAVE_DIRECTORY)) && e.type == DT_DIR) return false;
  return MatchWildcard(pattern, e.found.name);
}

bool Nameable(const Named& e) { return e.found.name.find('\\') == std::string::npos; }

bool Examines(const std::string& pattern, USHORT mask, const Named& e) {
  return Nameable(e) && Matches(pattern, mask, e);
}

}  // namespace kernel
