/*
 * Checks how a string of drive entries becomes the map of drive roots, on host directories in a
 * sandbox. A test passes the string to SetDriveMap and reads the result through DriveRoot,
 * DosQCurDisk or CurDir; start-up takes its string from the environment instead. The environment
 * and working directory are shared by the whole process, so the tests that change them put them
 * back.
 */
#include "platform/kernel/drivemap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "kernel_helpers.h"
#include "support/sandbox.h"

namespace {

using DriveMap = SandboxTest;

TEST_F(DriveMap, MalformedValuesAreRefusedNamingTheEntry) {
  box.write("file");
  const std::string c = box.host("c");
  struct Case {
    std::string spec;
    std::string named;  // the entry the message must name
  } cases[] = {
      {"C" + c, "C" + c},
      {"CD=" + c, "CD=" + c},
      {"1=" + c, "1=" + c},
      {"C=relative/dir", "C=relative/dir"},
      {"C=", "C="},
      {"C=" + c + ";D=" + box.host("missing"), "D=" + box.host("missing")},
      {"C=" + box.host("file"), "C=" + box.host("file")},
      {"C=" + c + ";c=" + c, "c=" + c},
      {"", ""},
      {";", ""},
  };
  // Drives are numbered from 1 for A:, so 3 is C:. Several values start with a good C= entry;
  // comparing the root afterwards shows that such a value is not applied in part.
  const std::string before = kernel::DriveRoot(3);
  for (const auto& k : cases) {
    std::string error;
    EXPECT_FALSE(kernel::SetDriveMap(k.spec, &error)) << k.spec;
    // An empty name is found in any text, so for "" and ";" this line demands nothing of the
    // message.
    EXPECT_NE(error.find(k.named), std::string::npos) << k.spec << " -> " << error;
    EXPECT_EQ(kernel::DriveRoot(3), before) << "the map in force stays";
  }
}

TEST_F(DriveMap, RootsAreResolvedAndLettersFoldedAndUnmappedDrivesEmpty) {
  box.mkdir("real");
  ASSERT_EQ(symlink(box.host("real").c_str(), box.host("link").c_str()), 0);
  std::string error;
  ASSERT_TRUE(kernel::SetDriveMap("e=" + box.host("link") + ";;A=" + box.host("c") + ";", &error))
      << error;
  char real[PATH_MAX];
  ASSERT_TRUE(realpath(box.host("real").c_str(), real));
  EXPECT_EQ(kernel::DriveRoot(5), real);
  EXPECT_EQ(kernel::DriveRoot(3), "");
  USHORT disk = 0;
  ULONG drives = 0;
  DosQCurDisk(&disk, &drives);
  EXPECT_EQ(disk, 5);  // the first mapped from C:, before the floppies
  // Bit 0 is A: and bit 4 is E:, which gives 17. The empty entries between the semicolons add no
  // drive.
  EXPECT_EQ(drives, (1u << 4) | 1u);
}

// Start-up stops before anything is mapped: no sandbox needed (and none left behind by the
// child process).
TEST(DriveMapStartUp, MalformedValueStopsWithExitCodeTwo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* old = getenv("KESTO_DRIVES");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("KESTO_DRIVES", "C=/no/such/kesto/dir", 1);
  char name[] = "kesto";
  char* argv[] = {name, nullptr};
  EXPECT_EXIT(DosStartup(1, argv), testing::ExitedWithCode(2), "C=/no/such/kesto/dir");
  if (old) {
    setenv("KESTO_DRIVES", saved.c_str(), 1);
  } else {
    unsetenv("KESTO_DRIVES");
  }
}

TEST_F(DriveMap, WorkingDirectorySelectsDriveAndDirectory) {
  box.mkdir("d/work/deep");
  char saved[PATH_MAX];
  ASSERT_TRUE(getcwd(saved, sizeof saved));
  ASSERT_EQ(chdir(box.host("d/work/deep").c_str()), 0);
  // C: holds the whole sandbox, D: the deeper directory: the longest root wins.
  std::string error;
  bool mapped = kernel::SetDriveMap("C=" + box.root + ";D=" + box.host("d"), &error);
  // Go back before asserting: a failed assertion leaves the test at once, and later tests would
  // then run in the sandbox directory.
  ASSERT_EQ(chdir(saved), 0);
  ASSERT_TRUE(mapped) << error;
  USHORT disk = 0;
  DosQCurDisk(&disk, nullptr);
  EXPECT_EQ(disk, 4);
  EXPECT_EQ(CurDir(4), "work\\deep");
  EXPECT_EQ(CurDir(3), "");
}

TEST(DefaultDriveMap, RootFirstThenRealFileSystemsOnly) {
  std::string map = kernel::DefaultDriveMap();
  EXPECT_TRUE(map.rfind("C=/;", 0) == 0 || map == "C=/") << map;
  for (const char* excluded : {"=/proc", "=/sys", "=/dev", "=/run"}) {
    EXPECT_EQ(map.find(excluded), std::string::npos) << map;
  }
  // Entries are one more than the semicolons; C: to Z: gives at most 24.
  int entries = 1;
  for (char ch : map) entries += ch == ';';
  EXPECT_LE(entries, 24);
  EXPECT_EQ(map.find("A="), std::string::npos);
  EXPECT_EQ(map.find("B="), std::string::npos);
}

}  // namespace
