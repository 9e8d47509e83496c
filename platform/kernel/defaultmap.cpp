// The default drive map: C: is the root file system, D: onwards the other real file systems
// in the order they were mounted.
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/drivemap.h"

namespace kernel {
namespace {

// A tmpfs at /tmp gets a letter, as tmpfs is not listed; one at /run is dropped by its path.
bool IsPseudoFileSystem(const std::string& type) {
  static const std::set<std::string> pseudo = {
      "autofs",    "binfmt_misc", "bpf",      "cgroup",      "cgroup2",   "configfs",
      "debugfs",   "devpts",      "devtmpfs", "efivarfs",    "fusectl",   "hugetlbfs",
      "mqueue",    "nsfs",        "proc",     "pstore",      "rpc_pipefs", "securityfs",
      "selinuxfs", "sysfs",       "tracefs",  "fuse.gvfsd-fuse", "fuse.portal"};
  return pseudo.count(type) > 0;
}

bool IsUnderSystemTree(const std::string& mount) {
  // The slash is part of the comparison, so /dev/shm is left out but a mount at /devices is kept.
  for (const char* top : {"/proc", "/sys", "/dev", "/run"}) {
    std::string t = top;
    if (mount == t || mount.compare(0, t.size() + 1, t + "/") == 0) return true;
  }
  return false;
}

// Mount points in the table have blanks, tabs, newlines and backslashes as octal escapes.
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // A first digit of at most 3 keeps an octal value within a byte. For \040 the sum is 0 * 64 +
    // 4 * 8 + 0 = 32, a blank.
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

}  // namespace

std::string DefaultDriveMap() {
  std::string map = "C=/";
  std::ifstream table("/proc/self/mountinfo");
  // C: has the root already.
  std::set<std::string> seen = {"/"};
  char letter = 'D';
  std::string line;
  while (letter <= 'Z' && std::getline(table, line)) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    // The optional fields before the lone dash vary in number, so the type is found from the dash,
    // not by a fixed index.
    size_t dash = 0;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    if (fields.size() < 5 || dash + 1 >= fields.size()) continue;
    std::string mount = Unescape(fields[4]);
    const std::string& type = fields[dash + 1];
    struct stat st;
    // SetDriveMap splits its text at semicolons, so a mount point holding one cannot be named in
    // the map. Of mounts on the same point only the first counts.
    if (IsPseudoFileSystem(type) || IsUnderSystemTree(mount) || !seen.insert(mount).second ||
        mount.find(';') != std::string::npos || ::stat(mount.c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode)) {
      continue;
    }
    map += std::string(";") + letter++ + "=" + mount;
  }
  return map;
}

}  // namespace kernel
