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

// One entry of a directory as read, and what is known of it so far.
struct Named {
  // kStatus: the status is read, of the attribute word only the directory bit.
  // kFailed: the status could not be read, though the entry is there.
  enum State : unsigned char { kUnread, kStatus, kRead, kGone, kFailed };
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

// Reads an entry's status and attributes once per listing; an entry gone meanwhile, or a mount
// point (another file system, or a bind mount of the same), is marked gone.
void Look(const Drive& drive, int dirfd, Named* e, bool attributes);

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
