// Whether a directory is the host's root, told by device and inode, so that a drive mapped
// through another name of "/" is caught too.
#include "platform/kernel/hostroot.h"

#include <sys/stat.h>

#include <mutex>

#include "platform/doscalls.h"
#include "platform/kernel/path.h"

namespace kernel {
namespace {

struct HostRoot {
  std::mutex mutex;
  std::string path = "/";
};

HostRoot& TheHostRoot() {
  static auto* root = new HostRoot;
  return *root;
}

std::string HostRootPath() {
  HostRoot& r = TheHostRoot();
  std::lock_guard lock(r.mutex);
  return r.path;
}

}  // namespace

void SetHostRoot(const std::string& hostPath) {
  HostRoot& r = TheHostRoot();
  std::lock_guard lock(r.mutex);
  r.path = hostPath.empty() ? "/" : hostPath;
}

}  // namespace kernel

BOOL DosIsHostRoot(PCSZ pszDirPath) {
  kernel::OsPath path;
  if (kernel::ParsePath(pszDirPath, &path) != NO_ERROR) return FALSE;
  kernel::UniqueFd dir;
  if (kernel::OpenDirectory(*path.view.drive, path.parts, &dir) != NO_ERROR) return FALSE;
  struct stat here, root;
  if (::fstat(dir.get(), &here) != 0) return FALSE;
  if (::stat(kernel::HostRootPath().c_str(), &root) != 0) return FALSE;
  return here.st_dev == root.st_dev && here.st_ino == root.st_ino;
}
