/*
 * Turns a drive map text into a table of drives and puts it in force. SetDriveMap cuts the text at
 * semicolons, has ParseEntry resolve and probe each directory, then chooses the current drive from
 * the host's working directory. All of this happens on a local table; ReplaceDrives is called once
 * at the very end, so a refused text leaves the table in force untouched.
 */
#include "platform/kernel/drivemap.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <climits>
#include <cstdlib>

#include "platform/kernel/attributes.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/path.h"

namespace kernel {
namespace {

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// Only text is compared, so both paths must already be resolved. What follows the prefix must be a
// slash or the end: "/srv/data2" is not beneath "/srv/data". The root "/" is handled apart because
// it already ends in the slash that test looks for.
bool IsBeneath(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

std::vector<std::string> SplitHostPath(const std::string& rest) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t slash = rest.find('/', pos);
    if (slash == std::string::npos) slash = rest.size();
    if (slash > pos) parts.push_back(rest.substr(pos, slash - pos));
    pos = slash + 1;
  }
  return parts;
}

// Local file systems, whose every change is made through this kernel.
bool SeesEveryChange(int fd) {
  constexpr long kLocal[] = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC,
                             F2FS_SUPER_MAGIC, MSDOS_SUPER_MAGIC, EXFAT_SUPER_MAGIC, RAMFS_MAGIC,
                             OVERLAYFS_SUPER_MAGIC, SQUASHFS_MAGIC, UDF_SUPER_MAGIC, REISERFS_SUPER_MAGIC,
                             ISOFS_SUPER_MAGIC, 0x482b /* hfsplus */, 0x3153464a /* jfs */,
                             0x2fc12fc1 /* zfs */, 0xca451a4e /* bcachefs */, 0x7366746e /* ntfs3 */};
  struct statfs fs;
  if (::fstatfs(fd, &fs) != 0) return false;
  for (long type : kLocal) {
    if (fs.f_type == type) return true;
  }
  return false;
}

// Parses one "X=/path" entry; "" on success, else why it is refused.
std::string ParseEntry(const std::string& entry, int* letter, std::shared_ptr<Drive>* drive) {
  size_t eq = entry.find('=');
  // A missing '=' gives npos, which fails this test just as an empty or longer drive name does.
  if (eq != 1) return "expected a drive letter, '=' and a directory";
  char c = entry[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c < 'A' || c > 'Z') return "the drive letter must be A to Z";
  std::string path = entry.substr(2);
  if (path.empty() || path[0] != '/') return "the directory must be an absolute path";
  std::string real = RealPath(path);
  struct stat st;
  if (real.empty() || ::stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return "not an existing directory";
  }
  auto d = std::make_shared<Drive>();
  UniqueFd fd(::open(real.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // The root's status is kept because OpenRoot compares its mount on each later opening.
  if (!fd.valid() || StatusAt(fd.get(), "", &d->mount) != 0) return "the directory cannot be opened";
  d->root = real;
  d->fat = IsFatFileSystem(fd.get());
  d->watched = SeesEveryChange(fd.get());
  *letter = c - 'A' + 1;
  *drive = std::move(d);
  return "";
}

}  // namespace

bool SetDriveMap(const std::string& spec, std::string* error) {
  DriveTable drives;
  bool any = false;
  size_t pos = 0;
  while (pos <= spec.size()) {
    size_t semi = spec.find(';', pos);
    if (semi == std::string::npos) semi = spec.size();
    std::string entry = spec.substr(pos, semi - pos);
    pos = semi + 1;
    // Empty entries are skipped, so "C=/srv;" passes; a text of semicolons alone is refused below
    // for mapping nothing.
    if (entry.empty()) continue;
    int letter = 0;
    std::shared_ptr<Drive> drive;
    std::string why = ParseEntry(entry, &letter, &drive);
    if (why.empty() && drives[letter]) why = "the drive is mapped twice";
    if (!why.empty()) {
      if (error) *error = "bad entry '" + entry + "': " + why;
      return false;
    }
    drives[letter] = std::move(drive);
    any = true;
  }
  if (!any) {
    if (error) *error = "no drive is mapped";
    return false;
  }

  // The drive holding the working directory becomes current, at that directory.
  std::string here = RealPath(".");
  int current = 0;
  for (int d = 1; d <= kDriveCount; ++d) {
    // The longest root wins: with C=/ and D=/home, a working directory of /home/me selects D:. Of
    // two equal roots the lower letter stays, as the comparison is strict.
    if (drives[d] && IsBeneath(here, drives[d]->root) &&
        (!current || drives[d]->root.size() > drives[current]->root.size())) {
      current = d;
    }
  }
  std::vector<std::string> cwd;
  if (current) {
    const std::string& root = drives[current]->root;
    // With root "/srv/data", a working directory of "/srv/data/a/b" leaves "/a/b" and cwd becomes
    // {"a", "b"}.
    cwd = SplitHostPath(here.substr(root == "/" ? 0 : root.size()));
    UniqueFd dir;
    // When the directory cannot be opened through the drive, the drive still becomes current, but
    // at its root.
    if (OpenDirectory(*drives[current], cwd, &dir) != 0) cwd.clear();
  } else {
    for (int d = 3; d <= kDriveCount && !current; ++d) if (drives[d]) current = d;
    for (int d = 1; d <= 2 && !current; ++d) if (drives[d]) current = d;
  }

  ReplaceDrives(std::move(drives), current, std::move(cwd));
  return true;
}

}  // namespace kernel
