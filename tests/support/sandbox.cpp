/*
 * Gives a test its own directory tree with the drives mapped into it, and deletes the tree at the
 * end. The root has to be set before anything else is called, because directories, files and drive
 * specs all get their host paths from it through host(). A sandbox that cannot be set up aborts
 * the process, so no test runs on with drives that point elsewhere.
 */
#include "support/sandbox.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kernel/drivemap.h"

namespace fs = std::filesystem;

namespace {

bool HoldsUserXattrs(const fs::path& dir) {
  std::string probe = (dir / "kesto-xattr-XXXXXX").string();
  // Replaces the X's in place, so the string then holds the real name that unlink needs.
  int fd = mkstemp(probe.data());
  if (fd < 0) return false;
  bool ok = fsetxattr(fd, "user.kesto", "1", 1, 0) == 0;
  close(fd);
  unlink(probe.c_str());
  return ok;
}

// Attribute tests need user extended attributes, which some temporary file systems lack:
// $KESTO_TEST_TMP when set, else the temporary directory if it holds them, else /var/tmp.
const fs::path& BaseDirectory() {
  // Static, so the probing is done once per process and later changes to the variable have no
  // effect.
  static const fs::path base = [] {
    if (const char* chosen = std::getenv("KESTO_TEST_TMP"); chosen && *chosen) return fs::path(chosen);
    fs::path tmp = fs::temp_directory_path();
    // /var/tmp is chosen only if it has what the temporary directory lacks; when neither does, the
    // latter stays.
    if (HoldsUserXattrs(tmp) || !HoldsUserXattrs("/var/tmp")) return tmp;
    return fs::path("/var/tmp");
  }();
  return base;
}

}  // namespace

Sandbox::Sandbox() {
  std::string tmpl = (BaseDirectory() / "kesto-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  root = tmpl;
  mkdir("c");
  mkdir("d");
  map("C=c;D=d");
}

Sandbox::~Sandbox() {
  std::error_code ec;
  // Make everything writable again first: tests leave read-only files and directories.
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Done before the iterator steps on, so a locked directory can be entered next. Links are
    // skipped because the change would reach their target, perhaps outside the root.
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(root, ec);
}

std::string Sandbox::host(const std::string& relative) const { return root + "/" + relative; }

void Sandbox::mkdir(const std::string& relative) const { fs::create_directories(host(relative)); }

void Sandbox::write(const std::string& relative, const std::string& contents) const {
  fs::create_directories(fs::path(host(relative)).parent_path());
  std::ofstream(host(relative), std::ios::binary) << contents;
}

bool Sandbox::exists(const std::string& relative) const {
  std::error_code ec;
  // Looks at the link itself, so a dangling link counts as existing.
  return fs::exists(fs::symlink_status(host(relative), ec));
}

void Sandbox::map(const std::string& relativeSpec) const {
  std::stringstream in(relativeSpec);
  std::string entry, spec;
  while (std::getline(in, entry, ';')) {
    auto eq = entry.find('=');
    if (!spec.empty()) spec += ';';
    // With the root /tmp/x, "C=c;D=d" becomes "C=/tmp/x/c;D=/tmp/x/d".
    spec += entry.substr(0, eq + 1) + host(entry.substr(eq + 1));
  }
  setenv("KESTO_DRIVES", spec.c_str(), 1);
  std::string error;
  if (!kernel::SetDriveMap(spec, &error)) {
    ADD_FAILURE() << "drive map refused: " << error;
    std::abort();
  }
}
