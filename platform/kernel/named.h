// One entry of a directory listing and what a search needs of it: the order searches hand
// entries out in, reading a listing, an entry's status, and whether a search takes it.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/drives.h"

namespace kernel {

// What a search record needs of an entry's status, kept small: a directory may hold millions.
struct Found {
  std::string name;
  time_t accessed = 0, written = 0;
  ULONGLONG size = 0, allocated = 0;
  USHORT attr = 0;
};

// How much of an entry a search reads.
enum class Depth : unsigned char {
  kType,        // of a regular file or a directory only the type the listing gives, else the status
  kStatus,      // the status, of the attribute word only the directory bit
  kAttributes,  // the status and the whole attribute word
};

// One entry of a directory as read, and what is known of it so far.
struct Named {
  // kTyped: only the listing's type is known, as the directory bit; the rest is 0.
  // kStatus: the status is read, of the attribute word only the directory bit.
  // kFailed: the status could not be read, though the entry is there.
  enum State : unsigned char { kUnread, kTyped, kStatus, kRead, kGone, kFailed };
  unsigned char type;  // d_type
  State state = kUnread;
  Found found;         // name always; the rest once read
};

// The order in which searches hand out entries: folded to upper case first, then byte by byte,
// a stable alphabetical order everywhere.
bool NameBefore(const std::string& a, const std::string& b);
// Puts entries in that order.
void SortByName(std::vector<Named*>* entries);

// Appends the entries of a readable directory, without "." and "..", unread; 0 or an errno.
int ReadNamed(int readableFd, std::vector<Named>* out);

// Whether the entry is unread, or read to less than depth.
bool Unlooked(const Named& e, Depth depth);
// Whether the entry was read (to any depth) and is there.
bool Looked(const Named& e);
// Reads what depth asks of an entry once per listing; an entry gone meanwhile, or a mount
// point (another file system, or a bind mount of the same), is marked gone.
void Look(const Drive& drive, int dirfd, Named* e, Depth depth);

// Whether a search of pattern under mask would return the entry: the type byte rules out the
// other entries when directories alone are asked for, and directories when none may be
// returned.
bool Matches(const std::string& pattern, USHORT mask, const Named& e);
// Whether the entry's name can be written in a path again: a backslash inside would make it
// name another entry.
bool Nameable(const Named& e);
// Whether a search examines the entry (needs its status): it matches and can be returned.
bool Examines(const std::string& pattern, USHORT mask, const Named& e);

}  // namespace kernel
