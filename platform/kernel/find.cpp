// Directory search: one search reads its directory once, sorts the matching names, and hands
// out one level-1 record per entry.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/attributes.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/held.h"
#include "platform/kernel/path.h"
#include "platform/kernel/status.h"
#include "platform/kernel/wildcard.h"

namespace kernel {
namespace {

constexpr HDIR kSystemHandle = 1;

// A record of a search, its name kept among the search's names.
struct Record {
  time_t accessed, written;
  ULONGLONG size, allocated;
  USHORT attr;
  UCHAR nameLength;
  size_t nameAt;
};

// The records are copied out of the listing once, their names into one block.
struct Search {
  std::vector<Record> records;
  std::string names;  // each followed by its NUL
  size_t next = 0;

  void Add(const Found& f) {
    records.push_back({f.accessed, f.written, f.size, f.allocated, f.attr,
                       static_cast<UCHAR>(f.name.size()), names.size()});
    names.append(f.name.c_str(), f.name.size() + 1);
  }
  const char* NameOf(const Record& r) const { return names.data() + r.nameAt; }
};

struct SearchTable {
  std::mutex mutex;
  std::map<HDIR, Search> open;
  HDIR last = kSystemHandle;
};

SearchTable& Searches() {
  static SearchTable* table = new SearchTable;
  return *table;
}

// The directory part and the pattern of a search specification.
void SplitSpec(const std::string& spec, std::string* dir, std::string* pattern) {
  size_t sep = spec.find_last_of("\\/");
  if (sep != std::string::npos) {
    *dir = spec.substr(0, sep + 1);
    *pattern = spec.substr(sep + 1);
  } else if (spec.size() >= 2 && spec[1] == ':') {
    *dir = spec.substr(0, 2);
    *pattern = spec.substr(2);
  } else {
    dir->clear();
    *pattern = spec;
  }
}

constexpr USHORT kAttrBits = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY | FILE_ARCHIVED;

// Read-only and archived entries always may be returned; hidden, system and directory entries
// when the mask allows them; and an entry must have every bit the mask requires.
bool Wanted(USHORT attr, USHORT mask) {
  USHORT required = (mask >> 8) & kAttrBits;
  USHORT allowed = (mask | required) & kAttrBits;
  return (attr & (FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY) & ~allowed) == 0 &&
         (attr & required) == required;
}

// The entries of the directory that a search examines, in the order it hands them out (sorted),
// and those it would examine but cannot name.
std::vector<Named*> MatchingEntries(HeldDir& dir, const std::string& pattern, USHORT mask,
                                    std::vector<Named*>* unnamable) {
  std::vector<Named*> out;
  for (Named& e : dir.entries) {
    if (!Matches(pattern, mask, e)) continue;
    (Nameable(e) ? out : *unnamable).push_back(&e);
  }
  // Only what the search returns is sorted; the read-ahead hands whole listings over in order.
  if (!dir.sorted) SortByName(&out);
  return out;
}

// The record of "." or "..": kept by the directory it names (keeper, when there is one) from
// its parent's search, else read now and kept there.
bool DotRecord(const Drive& drive, int dirfd, const char* dot, HeldDir* keeper, Found* out) {
  if (keeper && keeper->self) {
    *out = *keeper->self;
  } else {
    Named e{DT_DIR, Named::kUnread, {dot}};
    Look(drive, dirfd, &e, Depth::kAttributes);
    if (e.state != Named::kRead) return false;
    *out = e.found;
    if (keeper) keeper->self = std::make_unique<Found>(e.found);
  }
  out->name = dot;
  return true;
}

// How much of its entries a search must read: the attribute words where its caller uses them
// or the mask chooses entries by more than the directory bit; the status where its caller uses
// it or a mount may stand on an entry, which the listing's type does not tell.
Depth DepthOf(const HeldDir& dir, USHORT mask, ULONG flFind) {
  const USHORT required = (mask >> 8) & kAttrBits & ~FILE_DIRECTORY;
  if (!(flFind & FIND_NOATTRIBUTES) || required != 0 ||
      (mask & (FILE_HIDDEN | FILE_SYSTEM)) != (FILE_HIDDEN | FILE_SYSTEM)) {
    return Depth::kAttributes;
  }
  if (!(flFind & FIND_NOSTATUS) || HoldsMount(dir.fd->get(), dir.st)) return Depth::kStatus;
  return Depth::kType;
}

USHORT Collect(PCSZ spec, USHORT mask, ULONG flFind, Search* out) {
  if (!spec) return ERROR_INVALID_PARAMETER;
  std::string dirText, pattern;
  SplitSpec(spec, &dirText, &pattern);
  if (pattern.empty()) return ERROR_NO_MORE_FILES;
  OsPath path;
  // A bare pattern searches the current directory.
  if (USHORT rc = ParsePath(dirText.empty() ? "." : dirText.c_str(), &path)) return rc;
  DirRef ref;
  if (USHORT rc = ResolveDirectory(path.view.drive, path.parts, &ref)) return rc;
  HeldDir& dir = *ref.dir();
  const Depth depth = DepthOf(dir, mask, flFind);
  NoteSearch(pattern, mask, depth);
  if (int err = ListDirectory(&dir)) {
    if (err != ENOENT) NoteUnread(dir);
    return ErrorFromErrno(err);
  }
  const Drive& drive = *path.view.drive;
  auto take = [&](const Found& f) {
    if (Wanted(f.attr, mask)) out->Add(f);
  };
  // "." and ".." come first, never at a drive root.
  if (!path.parts.empty() && (mask & (FILE_DIRECTORY | MUST_HAVE_DIRECTORY))) {
    for (const char* dot : {".", ".."}) {
      Found f;
      if (MatchWildcard(pattern, dot) && DotRecord(drive, dir.fd->get(), dot, dot[1] ? ref.parent() : &dir, &f)) {
        take(f);
      }
    }
  }
  std::vector<std::string> below;
  std::vector<Named*> unnamable;
  const std::vector<Named*> matching = MatchingEntries(dir, pattern, mask, &unnamable);
  // Left out, but counted when the search would have returned them.
  for (Named* e : unnamable) {
    Look(drive, dir.fd->get(), e, depth);
    if (Looked(*e) && Wanted(e->found.attr, mask)) NoteUnnamable();
  }
  LookEntries(path.view.drive, dir.fd->get(), matching, depth);
  size_t bytes = out->names.size();
  for (const Named* e : matching) bytes += e->found.name.size() + 1;
  out->records.reserve(out->records.size() + matching.size());
  out->names.reserve(bytes);
  bool failed = false;
  for (Named* e : matching) {
    Look(drive, dir.fd->get(), e, depth);
    failed = failed || e->state == Named::kFailed;
    if (!Looked(*e) || !Wanted(e->found.attr, mask)) continue;
    out->Add(e->found);
    if (e->found.attr & FILE_DIRECTORY) below.push_back(e->found.name);
  }
  if (failed) NoteUnread(dir);
  // A search for directories alone is a walk's: it enters them next.
  if (mask & MUST_HAVE_DIRECTORY) ReadAheadBelow(&dir, below);
  return out->records.empty() ? ERROR_NO_MORE_FILES : NO_ERROR;
}

// The entries of one directory mostly share their times, and a record asks for two: the last
// two conversions are kept.
struct tm LocalTime(time_t t) {
  struct Converted {
    time_t t;
    struct tm tm;
  };
  thread_local Converted kept[2] = {{-1, {}}, {-1, {}}};
  thread_local unsigned older = 0;
  for (const Converted& c : kept) {
    if (c.t == t) return c.tm;
  }
  Converted& c = kept[older];
  older ^= 1;
  c.t = t;
  if (!localtime_r(&t, &c.tm)) c.tm = {};
  return c.tm;
}

void SetDateTime(time_t t, FDATE* date, FTIME* time) {
  struct tm tm = LocalTime(t);
  int year = std::clamp(tm.tm_year + 1900 - 1980, 0, 127);
  date->year = static_cast<USHORT>(year) & 0x7F;
  date->month = static_cast<USHORT>(tm.tm_mon + 1) & 0xF;
  date->day = static_cast<USHORT>(tm.tm_mday) & 0x1F;
  time->hours = static_cast<USHORT>(tm.tm_hour) & 0x1F;
  time->minutes = static_cast<USHORT>(tm.tm_min) & 0x3F;
  time->twosecs = static_cast<USHORT>(tm.tm_sec / 2) & 0x1F;
}

void FillRecord(const Record& f, const char* name, FILEFINDBUF* r) {
  std::memset(r, 0, offsetof(FILEFINDBUF, achName));
  SetDateTime(f.written, &r->fdateLastWrite, &r->ftimeLastWrite);
  // The host keeps no creation time in its status: the last write stands in for it.
  r->fdateCreation = r->fdateLastWrite;
  r->ftimeCreation = r->ftimeLastWrite;
  SetDateTime(f.accessed, &r->fdateLastAccess, &r->ftimeLastAccess);
  r->cbFile = f.size;
  r->cbFileAlloc = f.allocated;
  r->attrFile = f.attr;
  r->cchName = f.nameLength;
  std::memcpy(r->achName, name, size_t{f.nameLength} + 1);
}

// Hands out as many records as asked for and as fit; each takes a whole FILEFINDBUF stride,
// the last only up to its name's NUL.
USHORT HandOut(Search& s, PVOID buf, USHORT cbBuf, PUSHORT pcSearch) {
  USHORT want = pcSearch ? *pcSearch : 1;
  USHORT given = 0;
  auto* out = static_cast<char*>(buf);
  while (given < want && s.next < s.records.size()) {
    const Record& f = s.records[s.next];
    size_t at = size_t{given} * sizeof(FILEFINDBUF);
    if (at + offsetof(FILEFINDBUF, achName) + f.nameLength + 1 > cbBuf) break;
    FillRecord(f, s.NameOf(f), reinterpret_cast<FILEFINDBUF*>(out + at));
    ++s.next;
    ++given;
  }
  if (pcSearch) *pcSearch = given;
  if (given > 0) return NO_ERROR;
  return s.next < s.records.size() ? ERROR_BUFFER_OVERFLOW : ERROR_NO_MORE_FILES;
}

HDIR FreeHandle(SearchTable& t) {
  for (unsigned tries = 0; tries < 0xFFFD; ++tries) {
    t.last = t.last >= 0xFFFE ? 2 : static_cast<HDIR>(t.last + 1);
    if (!t.open.count(t.last)) return t.last;
  }
  return 0;
}

}  // namespace
}  // namespace kernel

USHORT DosFindFirst2(PCSZ pszFileSpec, PHDIR phdir, USHORT usAttribute, PVOID pBuf, USHORT cbBuf,
                     PUSHORT pcSearch, USHORT usInfoLevel, ULONG flFind) {
  using namespace kernel;
  if (!phdir || !pBuf) return ERROR_INVALID_PARAMETER;
  if (usInfoLevel != 1) return ERROR_INVALID_LEVEL;
  if (pcSearch && *pcSearch == 0) return ERROR_INVALID_PARAMETER;
  SearchTable& t = Searches();
  {
    std::lock_guard lock(t.mutex);
    if (*phdir != HDIR_CREATE && *phdir != kSystemHandle && !t.open.count(*phdir)) {
      return ERROR_INVALID_HANDLE;
    }
    if (*phdir != HDIR_CREATE) t.open.erase(*phdir);
  }
  Search search;
  USHORT rc = Collect(pszFileSpec, usAttribute, flFind, &search);
  if (rc == NO_ERROR) rc = HandOut(search, pBuf, cbBuf, pcSearch);
  if (rc != NO_ERROR) {
    if (pcSearch) *pcSearch = 0;
    return rc;
  }
  std::lock_guard lock(t.mutex);
  HDIR h = *phdir == HDIR_CREATE ? FreeHandle(t) : *phdir;
  if (h == 0) return ERROR_TOO_MANY_OPEN_FILES;
  t.open[h] = std::move(search);
  *phdir = h;
  return NO_ERROR;
}

USHORT DosFindNext(HDIR hdir, PVOID pBuf, USHORT cbBuf, PUSHORT pcSearch) {
  using namespace kernel;
  if (!pBuf) return ERROR_INVALID_PARAMETER;
  SearchTable& t = Searches();
  std::lock_guard lock(t.mutex);
  auto it = t.open.find(hdir);
  if (it == t.open.end()) {
    if (pcSearch) *pcSearch = 0;
    return ERROR_INVALID_HANDLE;
  }
  return HandOut(it->second, pBuf, cbBuf, pcSearch);
}

USHORT DosFindClose(HDIR hdir) {
  kernel::SearchTable& t = kernel::Searches();
  std::lock_guard lock(t.mutex);
  return t.open.erase(hdir) ? NO_ERROR : ERROR_INVALID_HANDLE;
}
