#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "kernel_helpers.h"
#include "platform/kernel/attributes.h"
#include "platform/kernel/drivemap.h"
#include "platform/kernel/faults.h"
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
  void Store(const std::string& rel, const std::string& value) {
    ASSERT_EQ(setxattr(box.host(rel).c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
  }
  std::string Xattr(const std::string& rel) {
    char buf[256];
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
  EXPECT_EQ(Xattr("c/file.txt"), "0x3");  // read-only in the value it now keeps, for Samba's sake
  EXPECT_EQ(Mode(box.host("c/file.txt")) & 0777, 0644u);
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

// What the tools delete goes whatever its attributes, and nothing is written on the way: another
// link to the same file keeps them.
TEST_P(Attributes, DeleteAnyIgnoresAttributesAndWritesNone) {
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM, 0), NO_ERROR);
  ASSERT_EQ(link(box.host("c/file.txt").c_str(), box.host("c/other.txt").c_str()), 0);
  const std::string stored = Xattr("c/other.txt");
  EXPECT_EQ(DosDeleteAny("C:\\FILE.TXT", 0), NO_ERROR);
  EXPECT_FALSE(box.exists("c/file.txt"));
  EXPECT_EQ(Query("C:\\other.txt"), FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM);
  EXPECT_EQ(Xattr("c/other.txt"), stored);
  EXPECT_EQ(DosDeleteAny("C:\\file.txt", 0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosDeleteAny("C:\\dir", 0), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(box.exists("c/dir"));
  EXPECT_EQ(DosDeleteAny("C:\\", 0), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosDeleteAny("C:\\nowhere\\f.txt", 0), ERROR_PATH_NOT_FOUND);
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

// Samba's blob as it wrote it after setmode +hs: version 5, valid flags, the word, creation time.
const std::string kSambaBlob("\0\0\x05\0\x05\0\0\0\x11\0\0\0\x26\0\0\0\xca\x29\xb4\xad\xde\x91\xdd\x01", 24);

std::string WithWord(const std::string& blob, char word) {
  std::string v = blob;
  v[12] = word;
  return v;
}

TEST_P(Attributes, AChangeKeepsTheStoredFormAndItsOtherFields) {
  Store("c/file.txt", kSambaBlob);
  EXPECT_EQ(Query("C:\\file.txt"), FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED);
  // A search leaves Samba's hidden and system files out unless it asks for them.
  EXPECT_EQ(Search("C:\\*.*", FILE_NORMAL), std::vector<Listed>{});
  EXPECT_EQ(Search("C:\\*.*", FILE_HIDDEN | FILE_SYSTEM),
            (std::vector<Listed>{{"file.txt", FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED}}));
  // Archive cleared alone, as Attributes does it: hidden, system and the creation time stay.
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_HIDDEN | FILE_SYSTEM, 0), NO_ERROR);
  EXPECT_EQ(Xattr("c/file.txt"), WithWord(kSambaBlob, 0x06));
  EXPECT_EQ(Query("C:\\file.txt"), FILE_HIDDEN | FILE_SYSTEM);

  Store("c/file.txt", std::string("0x22\0", 5));
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_ARCHIVED, 0), NO_ERROR);
  EXPECT_EQ(Xattr("c/file.txt"), std::string("0x20\0", 5));

  // A text whose bytes after the NUL would read as a blob if the NUL moved: it stays text.
  const std::string fuzzed = std::string("0x1\0;\x05\0\x05\0", 9) + std::string(18, '\x11');
  Store("c/file.txt", fuzzed);
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_HIDDEN | FILE_ARCHIVED, 0), NO_ERROR);
  EXPECT_EQ(Query("C:\\file.txt"), FILE_HIDDEN | FILE_ARCHIVED);
  EXPECT_EQ(Xattr("c/file.txt"), "0x022" + fuzzed.substr(3));

  // Longer than the first read takes: read whole, and kept whole.
  const std::string tail(200, '\x07');
  Store("c/file.txt", kSambaBlob + tail);
  ASSERT_EQ(DosSetFileMode("C:\\file.txt", FILE_SYSTEM, 0), NO_ERROR);
  EXPECT_EQ(Xattr("c/file.txt"), WithWord(kSambaBlob, 0x04) + tail);
}

TEST_P(Attributes, ReadOnlyIsTheModeOrTheStoredBit) {
  Store("c/file.txt", WithWord(kSambaBlob, 0x21));  // Samba's read-only, the mode writable
  EXPECT_EQ(Query("C:\\file.txt"), FILE_READONLY | FILE_ARCHIVED);
  EXPECT_EQ(DosDelete("C:\\file.txt", 0), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Search("C:\\*.*", FILE_NORMAL), (std::vector<Listed>{{"file.txt", FILE_READONLY | FILE_ARCHIVED}}));
}

// Read-only goes where the entry keeps it: the stored bit where a value is kept (Samba keeps it
// there and needs write access to change it), the mode where none is. Clearing it always gives
// the owner write permission back.
TEST_P(Attributes, ReadOnlyChangesWhereItIsKept) {
  const std::string host = box.host("c/file.txt");
  const std::string none = "<none>";
  struct Case {
    const char* what;
    std::string stored;  // none: no value
    mode_t mode;
    USHORT attr;
    std::string storedAfter;
    mode_t modeAfter;
  } cases[] = {
      {"set, no value", none, 0644, FILE_READONLY | FILE_ARCHIVED, none, 0444},
      {"clear, no value", none, 0444, FILE_ARCHIVED, none, 0644},
      {"set in Samba's blob", WithWord(kSambaBlob, 0x20), 0644, FILE_READONLY | FILE_ARCHIVED,
       WithWord(kSambaBlob, 0x21), 0644},
      {"clear in Samba's blob", WithWord(kSambaBlob, 0x21), 0644, FILE_ARCHIVED, WithWord(kSambaBlob, 0x20), 0644},
      {"set in a text", "0x20", 0664, FILE_READONLY | FILE_ARCHIVED, "0x21", 0664},
      {"clear what the mode made", "0x20", 0444, FILE_ARCHIVED, "0x20", 0644},
      {"clear what both made", WithWord(kSambaBlob, 0x21), 0444, FILE_ARCHIVED, WithWord(kSambaBlob, 0x20), 0644},
      {"hidden on a file the mode made read-only", "0x20", 0444, FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED,
       "0x22", 0444},
      {"a value made now keeps the whole word", none, 0644, FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED, "0x23",
       0644},
  };
  for (const Case& c : cases) {
    removexattr(host.c_str(), "user.DOSATTRIB");
    if (c.stored != none) Store("c/file.txt", c.stored);
    chmod(host.c_str(), c.mode);
    ASSERT_EQ(DosSetFileMode("C:\\file.txt", c.attr, 0), NO_ERROR) << c.what;
    EXPECT_EQ(testing::PrintToString(Xattr("c/file.txt")), testing::PrintToString(c.storedAfter)) << c.what;
    EXPECT_EQ(Mode(host) & 0777, c.modeAfter) << c.what;
    EXPECT_EQ(Query("C:\\file.txt"), c.attr) << c.what;
    EXPECT_EQ(DosDelete("C:\\file.txt", 0) == NO_ERROR, !(c.attr & FILE_READONLY)) << c.what;
    if (!box.exists("c/file.txt")) box.write("c/file.txt", "data");
  }
}

TEST_P(Attributes, AValueThatCannotBeReadIsNeverReplaced) {
  const std::string values[] = {kSambaBlob.substr(0, 20), "archived", std::string("\0\0\x07\0\x07\0", 6) + std::string(40, 'x')};
  for (const std::string& value : values) {
    Store("c/file.txt", value);
    chmod(box.host("c/file.txt").c_str(), 0644);
    EXPECT_EQ(Query("C:\\file.txt"), FILE_ARCHIVED);
    for (USHORT attr : {FILE_NORMAL, FILE_ARCHIVED, FILE_READONLY, FILE_HIDDEN}) {
      EXPECT_EQ(DosSetFileMode("C:\\file.txt", attr, 0), ERROR_NOT_SUPPORTED) << attr;
      EXPECT_EQ(Xattr("c/file.txt"), value);
      EXPECT_EQ(Mode(box.host("c/file.txt")) & 0777, 0644u);
    }
  }
}

// As another user than root, in a child; its exit code 0 when check() held.
int AsNobody(Sandbox& box, const std::string& rel, mode_t mode, const std::function<bool()>& check) {
  const uid_t nobody = 65534;
  for (const std::string& dir : {box.root, box.host("c")}) chmod(dir.c_str(), 0755);
  if (chown(box.host(rel).c_str(), nobody, nobody) != 0) return 20;
  chmod(box.host(rel).c_str(), mode);
  pid_t child = fork();
  if (child == 0) {
    if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(10);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 30;
}

// An owner's read-only file takes hidden all the same, and stays read-only.
TEST_P(Attributes, AReadOnlyFileOfItsOwnerTakesHidden) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  EXPECT_EQ(AsNobody(box, "c/file.txt", 0444,
                     [] { return DosSetFileMode("C:\\file.txt", FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED, 0) == NO_ERROR; }),
            0);
  EXPECT_EQ(Xattr("c/file.txt"), "0x23");
  EXPECT_EQ(Mode(box.host("c/file.txt")) & 07777, 0444u);
}

// A value its reader may not read (user attributes need read permission) is left alone too.
TEST_P(Attributes, AValueThatMayNotBeReadIsNeverReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  Store("c/file.txt", kSambaBlob);
  EXPECT_EQ(AsNobody(box, "c/file.txt", 0200,
                     [] { return DosSetFileMode("C:\\file.txt", FILE_HIDDEN | FILE_ARCHIVED, 0) != NO_ERROR; }),
            0);
  EXPECT_EQ(Xattr("c/file.txt"), kSambaBlob);
}

// Whether a call changed anything of the entry's inode (a mode or an attribute written).
bool Touches(const std::string& host, const std::function<void()>& call) {
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  inotify_add_watch(fd, host.c_str(), IN_ATTRIB);
  call();
  char buf[4096];
  bool touched = read(fd, buf, sizeof buf) > 0;
  close(fd);
  return touched;
}

TEST_P(Attributes, AChangeOfNothingWritesNothing) {
  const std::string host = box.host("c/file.txt");
  struct Case {
    const char* what;
    std::string stored;  // "" for none
    mode_t mode;
    USHORT attr;
  } cases[] = {
      {"an unmarked file as it reads", "", 0644, FILE_ARCHIVED},
      {"an unmarked read-only file", "", 0444, FILE_READONLY | FILE_ARCHIVED},
      {"read-only by its mode, not its text", "0x20", 0444, FILE_READONLY | FILE_ARCHIVED},
      {"read-only by Samba's blob, not the mode", WithWord(kSambaBlob, 0x21), 0644, FILE_READONLY | FILE_ARCHIVED},
      {"read-only by both", "0x21", 0444, FILE_READONLY | FILE_ARCHIVED},
      {"a group's write bit left as it is", "", 0664, FILE_ARCHIVED},
      {"Samba's blob as it reads", kSambaBlob, 0644, FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED},
      {"the directory bit is the type's", "0x2", 0644, FILE_HIDDEN | FILE_DIRECTORY},
  };
  for (const Case& c : cases) {
    removexattr(host.c_str(), "user.DOSATTRIB");
    if (!c.stored.empty()) Store("c/file.txt", c.stored);
    chmod(host.c_str(), c.mode);
    EXPECT_FALSE(Touches(host, [&] { EXPECT_EQ(DosSetFileMode("C:\\file.txt", c.attr, 0), NO_ERROR); }))
        << c.what;
    EXPECT_EQ(Mode(host) & 0777, c.mode) << c.what;
  }
  EXPECT_FALSE(Touches(box.host("c/dir"), [] { EXPECT_EQ(DosSetFileMode("C:\\dir", FILE_DIRECTORY, 0), NO_ERROR); }));
  // A change does write: the test sees it.
  EXPECT_TRUE(Touches(host, [] { EXPECT_EQ(DosSetFileMode("C:\\file.txt", FILE_NORMAL, 0), NO_ERROR); }));
}

// A file system that takes a write and drops it: the change fails, whichever write it was.
TEST_P(Attributes, ADroppedWriteIsAFailure) {
  const std::string host = box.host("c/file.txt");
  struct Case {
    const char* what;
    std::string stored;
    mode_t mode;
    USHORT attr;
  } cases[] = {
      {"the mode", "", 0644, FILE_READONLY | FILE_ARCHIVED},
      {"the new value", "", 0644, FILE_HIDDEN | FILE_ARCHIVED},
      {"Samba's blob", kSambaBlob, 0644, FILE_ARCHIVED},
      {"the mode before the value", kSambaBlob, 0444, FILE_ARCHIVED},
  };
  for (const Case& c : cases) {
    removexattr(host.c_str(), "user.DOSATTRIB");
    if (!c.stored.empty()) Store("c/file.txt", c.stored);
    chmod(host.c_str(), c.mode);
    const USHORT before = Query("C:\\file.txt");
    kernel::InjectFault({.site = kernel::FaultSite::kAttrDropped, .error = EIO, .times = 4});
    EXPECT_EQ(DosSetFileMode("C:\\file.txt", c.attr, 0), ERROR_WRITE_FAULT) << c.what;
    kernel::ClearFaults();
    EXPECT_EQ(Query("C:\\file.txt"), before) << c.what;
    EXPECT_EQ(Mode(host) & 0777, c.mode) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, Attributes, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RecentCalls" : "OlderKernel"; });

}  // namespace
