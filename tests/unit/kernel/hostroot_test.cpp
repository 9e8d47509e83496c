// The host's root is told by device and inode together: the roots of two file systems often
// share an inode number.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <string>

#include "kernel_helpers.h"
#include "platform/kernel/drivemap.h"
#include "platform/kernel/hostroot.h"
#include "support/sandbox.h"

namespace {

TEST(HostRoot, AnotherFileSystemsRootWithTheSameInodeIsNotIt) {
  Sandbox box;
  box.mkdir("host");
  box.mkdir("bind");
  // C: is the root of one tmpfs, the host's root that of another, and E: a bind mount of it.
  int failed = InMountNamespace("tmpfs", box.host("c"), [&box] {
    if (mount("tmpfs", box.host("host").c_str(), "tmpfs", 0, nullptr) != 0) return 77;
    if (mount(box.host("host").c_str(), box.host("bind").c_str(), nullptr, MS_BIND, nullptr) != 0) return 77;
    struct stat c, host;
    if (stat(box.host("c").c_str(), &c) != 0 || stat(box.host("host").c_str(), &host) != 0) return 10;
    if (c.st_ino != host.st_ino || c.st_dev == host.st_dev) return 11;
    std::string error;
    if (!kernel::SetDriveMap("C=" + box.host("c") + ";D=" + box.host("host") + ";E=" + box.host("bind"), &error)) {
      return 12;
    }
    kernel::SetHostRoot(box.host("host"));
    if (DosIsHostRoot("C:\\")) return 1;
    if (!DosIsHostRoot("D:\\")) return 2;
    if (!DosIsHostRoot("E:\\")) return 3;
    return 0;
  });
  if (failed == 77) GTEST_SKIP() << "no permission to mount here";
  EXPECT_NE(failed, 11) << "the two roots no longer share an inode number: the case tells nothing";
  EXPECT_EQ(failed, 0) << "the check that failed";
}

}  // namespace
