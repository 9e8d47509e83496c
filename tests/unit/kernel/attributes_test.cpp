#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "kernel_helpers.h"
#include "platform/kernel/attributes.h"
#include "platform/kernel/drivemap.h"
#include "support/sandbox.h"

namespace {

// Every case runs with the recent attribute calls and with the ways through /proc.
class Attributes : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    kernel::UseRecentAttributeCalls(GetParam());
    box.write("c/file.txt", "data");
    box.mkdir("c/dir");
  }
  void TearDown() override { kernel::UseRecentAttributeCalls(true); }
  USHORT Query(const char* path) {
    USHORT attr = 0xFFFF;
    EXPECT_EQ(DosQFileMode(path, &attr, 0), NO_ERROR) << path;
    return attr;
  }
  Sandbox box;
  std::string Xattr(const std::string& rel) {
    char buf[64];
    ssize_t n = getxattr(box.host(rel).c_str(), "user.DOSATTRIB", buf, sizeof buf);
    return n < 0 ? "<none>" : std::string(buf, static_cast<size_t>(n));
  }
};

TEST_P(Attributes, EveryCombinationRoundTrips) {
  for (USHORT attr = 0; attr < 0x40; ++attr) {
    if (attr & (FILE_DIRECTORY | 0x08)) continue;
    ASSERT_EQ(DosSetFileMode("C:\\file.txt", attr, 0), NO_ERROR) << attr;
    EXPECT_EQ(Query("C:\\file.txt"), attr);
  }
  ASSERT_EQ(DosSetFileMode("C:\\dir", FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM, 0), NO_ERROR);
  EXPECT_EQ(Query("C:\\dir"), FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM);
}

TEST_P(Attributes, StoredAsPermissionsAndTheDosAttribText) {
  EXPECT_EQ(Xattr("c/file.txt"), "<none>");
  EXPECT_EQ(Query("C:\\file.txt"), FILE_ARCHIVED);  // a file never marked reads as archived
  EXPECT_EQ(Query("C:\\dir"), FILE_DIRECTORY);
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_HIDDEN | FILE_READONLY, 0), NO_ERROR);
  EXPECT_EQ(Xattr("c/file.txt"), "0x2");
  EXPECT_EQ(Mode(box.host("c/file.txt")) & 0222, 0u);
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_NORMAL, 0), NO_ERROR);
  EXPECT_EQ(Xattr("c/file.txt"), "0x0");
  EXPECT_NE(Mode(box.host("c/file.txt")) & S_IWUSR, 0u);

  // Read-only is the absence of every write permission; a name's period hides nothing.
  box.write("c/.profile");
  EXPECT_EQ(Query("C:\\.profile"), FILE_ARCHIVED);
  chmod(box.host("c/.profile").c_str(), 0444);
  EXPECT_EQ(Query("C:\\.profile"), FILE_READONLY | FILE_ARCHIVED);
  chmod(box.host("c/.profile").c_str(), 0440 | S_IWGRP);
  EXPECT_EQ(Query("C:\\.profile"), FILE_ARCHIVED);

  // Samba's form: the text, a NUL, then its own data.
  const char samba[] = "0x24\0\x03\x00\x04";
  ASSERT_EQ(setxattr(box.host("c/.profile").c_str(), "user.DOSATTRIB", samba, sizeof samba - 1, 0), 0);
  EXPECT_EQ(Query("C:\\.profile"), FILE_SYSTEM | FILE_ARCHIVED);
  std::string longer = std::string("0x22") + '\0' + std::string(300, '\x07');
  ASSERT_EQ(setxattr(box.host("c/.profile").c_str(), "user.DOSATTRIB", longer.data(), longer.size(), 0), 0);
  EXPECT_EQ(Query("C:\\.profile"), FILE_HIDDEN | FILE_ARCHIVED);
}

TEST_P(Attributes, DeleteRefusesAReadOnlyFileUntilItIsNormal) {
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_READONLY, 0), NO_ERROR);
  EXPECT_EQ(DosDelete("C:\\file.txt", 0), ERROR_ACCESS_DENIED);  // also as root
  EXPECT_TRUE(box.exists("c/file.txt"));
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_NORMAL, 0), NO_ERROR);
  EXPECT_EQ(DosDelete("C:\\file.txt", 0), NO_ERROR);
  EXPECT_FALSE(box.exists("c/file.txt"));
  EXPECT_NE(DosDelete("C:\\file.txt", 0), NO_ERROR);
  EXPECT_NE(DosDelete("C:\\dir", 0), NO_ERROR);
  EXPECT_TRUE(box.exists("c/dir"));
}

TEST_P(Attributes, RemoveDirectory) {
  box.write("c/full/x");
  EXPECT_NE(DosRmDir("C:\\full", 0), NO_ERROR);
  EXPECT_NE(DosRmDir("C:\\full\\x", 0), NO_ERROR);
  EXPECT_NE(DosRmDir("C:\\", 0), NO_ERROR);
  ASSERT_EQ(DosChDir("C:\\dir", 0), NO_ERROR);
  EXPECT_EQ(DosRmDir("C:\\DIR", 0), ERROR_CURRENT_DIRECTORY);
  ASSERT_EQ(DosChDir("..", 0), NO_ERROR);
  EXPECT_EQ(DosRmDir("C:\\DIR", 0), NO_ERROR);
  EXPECT_FALSE(box.exists("c/dir"));
}

TEST_P(Attributes, LinksTakeNoDosAttrib) {
  ASSERT_EQ(symlink("file.txt", box.host("c/link").c_str()), 0);
  EXPECT_EQ(Query("C:\\link"), FILE_ARCHIVED);
  // Nothing to change: succeeds without the attribute; anything else cannot be stored.
  EXPECT_EQ(DosSetFileMode("C:\\link", FILE_ARCHIVED, 0), NO_ERROR);
  EXPECT_NE(DosSetFileMode("C:\\link", FILE_HIDDEN | FILE_ARCHIVED, 0), NO_ERROR);
  EXPECT_NE(DosSetFileMode("C:\\link", FILE_READONLY | FILE_ARCHIVED, 0), NO_ERROR);
  EXPECT_EQ(Query("C:\\file.txt"), FILE_ARCHIVED);  // the target untouched
  EXPECT_EQ(Xattr("c/file.txt"), "<none>");
  // A link is removed as the file it is listed as.
  EXPECT_EQ(DosDelete("C:\\link", 0), NO_ERROR);
  EXPECT_FALSE(box.exists("c/link"));
  EXPECT_TRUE(box.exists("c/file.txt"));
}

// ramfs keeps no user attributes: what needs one fails, read-only alone still works.
TEST_P(Attributes, WithoutExtendedAttributesOnlyTheirWritesFail) {
  int failed = InMountNamespace("ramfs", box.host("c/dir"), [this] {
    box.write("c/dir/f.txt", "x");
    std::string error;
    if (!kernel::SetDriveMap("C=" + box.host("c/dir"), &error)) return 10;
    USHORT attr = 0;
    if (DosQFileMode("C:\\f.txt", &attr, 0) != NO_ERROR || attr != FILE_ARCHIVED) return 1;
    if (DosSetFileMode("C:\\f.txt", FILE_ARCHIVED | FILE_HIDDEN, 0) == NO_ERROR) return 2;
    if (DosSetFileMode("C:\\f.txt", FILE_ARCHIVED | FILE_READONLY, 0) != NO_ERROR) return 3;
    if (DosQFileMode("C:\\f.txt", &attr, 0) != NO_ERROR || attr != (FILE_ARCHIVED | FILE_READONLY)) return 4;
    if (DosDelete("C:\\f.txt", 0) == NO_ERROR) return 5;
    // Normal needs the archived bit cleared, which cannot be stored; read-only goes all the same.
    DosSetFileMode("C:\\f.txt", FILE_NORMAL, 0);
    if (DosDelete("C:\\f.txt", 0) != NO_ERROR) return 6;
    return 0;
  });
  if (failed == 77) GTEST_SKIP() << "no permission to mount here";
  EXPECT_EQ(failed, 0) << "the check that failed";
}

INSTANTIATE_TEST_SUITE_P(Calls, Attributes, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RecentCalls" : "OlderKernel"; });

}  // namespace
