/*
 * Runs directory searches over a small tree and checks which names come back, in what order, and
 * with what attributes, sizes and dates. Most tests go through the Search and Names helpers; those
 * that look at handles, counts or whole records call DosFindFirst2 and DosFindNext themselves. The
 * attribute mask decides which entries are let through, the MUST_HAVE bits which are required, and
 * the FIND flags what need not be read. Every test starts from the files that the fixture writes
 * to c/w, and several add a directory of their own.
 */
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include "platform/kernel/drivemap.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/path.h"

#include "kernel_helpers.h"
#include "support/sandbox.h"

namespace {

constexpr USHORT kFiles = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
constexpr USHORT kDirs = FILE_DIRECTORY;

class Find : public SandboxTest {
 protected:
  // The names mix cases, a digit, a dot and an underscore, so that sorting by plain bytes, or
  // without a tie-break on case, gives another order than the one expected.
  void SetUp() override {
    for (const char* f : {"c/w/beta.txt", "c/w/Alpha.TXT", "c/w/alpha.txt", "c/w/_under",
                          "c/w/zeta", "c/w/10.log", "c/w/.dot"}) {
      box.write(f, "x");
    }
    box.mkdir("c/w/Sub");
    box.mkdir("c/w/sys");
    // 0x22 is archived 0x20 plus hidden 0x02; 0x24 below is archived plus system 0x04.
    Hide("c/w/hidden.txt", "0x22");
    Hide("c/w/system.txt", "0x24");
  }
  // Stores the word as text without its NUL. A failed ASSERT leaves only this helper, not the
  // caller.
  void Hide(const std::string& rel, const char* value) {
    box.write(rel, "x");
    ASSERT_EQ(setxattr(box.host(rel).c_str(), "user.DOSATTRIB", value, strlen(value), 0), 0);
  }
};

// Names compare as capitals: '_' (0x5F) lies after 'Z' (0x5A) but before 'z' (0x7A), so "_under"
// is last only if letters fold upward. "Alpha.TXT" and "alpha.txt" fold alike, and the bytes then
// put 'A' first.
TEST_F(Find, NamesComeSortedFoldedThenByBytes) {
  EXPECT_EQ(Names(Search("C:\\w\\*.*", kFiles)),
            (std::vector<std::string>{".dot", "10.log", "Alpha.TXT", "alpha.txt", "beta.txt",
                                      "hidden.txt", "system.txt", "zeta", "_under"}));
}

// Names alike in their first bytes are told apart further on: by case only past the eighth,
// as prefixes of others, and by bytes above the letters.
TEST_F(Find, LongSharedPrefixesKeepTheOrder) {
  // "ABCDEFGHi" and "abcdefghI" fold alike, so their first byte decides. The last name needs bytes
  // compared as unsigned: as a signed char 0xC3 would be negative and sort before "ab".
  const std::vector<std::string> sorted = {"ab", "abcdefg", "ABCDEFGA", "abcdefgh", "abcdefgh2",
                                           "ABCDEFGHi", "abcdefghI", "abcdefgz", "a\xc3\xa9"};
  // Written in reverse, so a listing returned in order of creation would fail.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) box.write("c/p/" + *it, "x");
  EXPECT_EQ(Names(Search("C:\\p\\*.*", kFiles)), sorted);
}

// A caller that uses no attribute bit gets none, unless the mask chooses by them.
TEST_F(Find, WithoutAttributesOnlyTheMaskReadsThem) {
  EXPECT_EQ(Search("C:\\w\\*.txt", kFiles, nullptr, FIND_NOATTRIBUTES),
            (std::vector<Listed>{{"Alpha.TXT", 0}, {"alpha.txt", 0}, {"beta.txt", 0}, {"hidden.txt", 0},
                                 {"system.txt", 0}}));
  // The mask lets hidden files in but not system ones, so the words must be read to leave
  // system.txt out although the caller wants no attributes.
  EXPECT_EQ(Names(Search("C:\\w\\*.txt", FILE_HIDDEN, nullptr, FIND_NOATTRIBUTES)),
            (std::vector<std::string>{"Alpha.TXT", "alpha.txt", "beta.txt", "hidden.txt"}));
  // The directory bit is still reported under the flag, since it tells the kind of entry and is
  // not taken from the stored word.
  EXPECT_EQ(Search("C:\\w\\S*", kDirs | FILE_HIDDEN | FILE_SYSTEM, nullptr, FIND_NOATTRIBUTES),
            (std::vector<Listed>{{"Sub", FILE_DIRECTORY}, {"sys", FILE_DIRECTORY}, {"system.txt", 0}}));
  // The same search that uses them still reads them.
  EXPECT_EQ(Search("C:\\w\\h*", kFiles), (std::vector<Listed>{{"hidden.txt", FILE_HIDDEN | FILE_ARCHIVED}}));
}

// A caller of names alone: a regular file and a directory are known by the listing's type, their
// sizes and dates left 0 and no status read; links, dangling or not, are read as before.
TEST_F(Find, WithoutStatusRegularFilesAndDirectoriesComeFromTheListing) {
  box.write("c/t/file", "abc");
  box.mkdir("c/t/dir");
  ASSERT_EQ(symlink("file", box.host("c/t/tofile").c_str()), 0);
  ASSERT_EQ(symlink("dir", box.host("c/t/todir").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", box.host("c/t/dangling").c_str()), 0);
  struct Row {
    std::string name;
    USHORT attr;
    bool read;  // size or last write not 0
    bool operator==(const Row&) const = default;
  };
  // A search that fails at the start gives an empty list, which the fault check below relies on.
  auto rows = [](ULONG flFind) {
    std::vector<Row> out;
    FILEFINDBUF buf;
    HDIR h = HDIR_CREATE;
    USHORT count = 1;
    if (DosFindFirst2("C:\\t\\*", &h, kFiles | kDirs, &buf, sizeof buf, &count, 1, flFind) != NO_ERROR) return out;
    // The result of DosFindNext is not looked at; the loop ends because a call that finds nothing
    // more sets count to 0.
    while (count == 1) {
      // A date left unset shows as year 0 and month 1, so the month is compared with 1 and not
      // with 0. Directories may have size 0 and are then told by their date.
      const bool read = buf.cbFile != 0 || buf.fdateLastWrite.year != 0 || buf.fdateLastWrite.month != 1;
      // Drops "." and "..", which the directory bit in the mask brings in.
      if (buf.achName[0] != '.') out.push_back({buf.achName, buf.attrFile, read});
      DosFindNext(h, &buf, sizeof buf, &count);
    }
    DosFindClose(h);
    return out;
  };
  EXPECT_EQ(rows(FIND_NOATTRIBUTES), (std::vector<Row>{{"dangling", 0, true}, {"dir", kDirs, true},
                                                       {"file", 0, true}, {"todir", 0, true}, {"tofile", 0, true}}));
  // Differs from the rows above only in "dir" and "file". A link to a directory carries no
  // directory bit, and even a dangling link is listed with its status read.
  const std::vector<Row> typed = {{"dangling", 0, true}, {"dir", kDirs, false}, {"file", 0, false},
                                  {"todir", 0, true}, {"tofile", 0, true}};
  EXPECT_EQ(rows(FIND_NOATTRIBUTES | FIND_NOSTATUS), typed);
  // Only the links' status is read: the rest is listed while every status fails.
  kernel::InjectFault({.site = kernel::FaultSite::kStatus, .error = EIO, .times = 1 << 30});
  // With every status failing, the three links drop out and only "dir" and "file" are left.
  EXPECT_EQ(rows(FIND_NOATTRIBUTES | FIND_NOSTATUS), (std::vector<Row>{typed[1], typed[2]}));
  EXPECT_EQ(rows(FIND_NOATTRIBUTES), std::vector<Row>{});
  kernel::ClearFaults();
  // Attributes asked for, or a mask that chooses by them, outrank the flag.
  EXPECT_EQ(rows(FIND_NOSTATUS), rows(0));
}

TEST_F(Find, AttributeMaskAndDirectoryEntries) {
  // With mask 0 the hidden and system files and the directories stay out, while archived files
  // come through although their bit is not in the mask.
  const std::vector<Listed> plain = {{".dot", FILE_ARCHIVED}, {"10.log", FILE_ARCHIVED},
                                     {"Alpha.TXT", FILE_ARCHIVED}, {"alpha.txt", FILE_ARCHIVED},
                                     {"beta.txt", FILE_ARCHIVED}, {"zeta", FILE_ARCHIVED},
                                     {"_under", FILE_ARCHIVED}};
  EXPECT_EQ(Search("C:\\w\\*.*", 0), plain);
  // Each bit admits only its own kind: hidden lets hidden.txt in and still keeps system.txt out.
  auto hidden = Names(Search("C:\\w\\*.*", FILE_HIDDEN));
  EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "hidden.txt"), 1);
  EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "system.txt"), 0);

  // Directories only with the directory bit; "." and ".." first, as in every directory but a root.
  EXPECT_EQ(Names(Search("C:\\w\\*.*", kDirs)),
            (std::vector<std::string>{".", "..", ".dot", "10.log", "Alpha.TXT", "alpha.txt",
                                      "beta.txt", "Sub", "sys", "zeta", "_under"}));
  // The pattern ignores case, so "S*" finds "sys" too. system.txt matches as well but is held back
  // by the mask.
  EXPECT_EQ(Search("C:\\w\\S*", kDirs),
            (std::vector<Listed>{{"Sub", FILE_DIRECTORY}, {"sys", FILE_DIRECTORY}}));
  EXPECT_EQ(Names(Search("C:\\*.*", kDirs)), (std::vector<std::string>{"w"}));
  // A hidden directory needs the hidden bit as well.
  ASSERT_EQ(DosSetFileMode("C:\\w\\sys", FILE_DIRECTORY | FILE_HIDDEN, 0), NO_ERROR);
  EXPECT_EQ(Names(Search("C:\\w\\s*", kDirs)), (std::vector<std::string>{"Sub"}));
  EXPECT_EQ(Names(Search("C:\\w\\s*", kDirs | FILE_HIDDEN)),
            (std::vector<std::string>{"Sub", "sys"}));
}

TEST_F(Find, RequiredBits) {
  // The link points to a directory but does not count as one, so it is missing from both searches
  // below.
  ASSERT_EQ(symlink("Sub", box.host("c/w/SubLink").c_str()), 0);
  EXPECT_EQ(Names(Search("C:\\w\\*.*", MUST_HAVE_DIRECTORY | FILE_DIRECTORY)),
            (std::vector<std::string>{".", "..", "Sub", "sys"}));
  // Requiring the directory bit also admits directories; the plain bit need not be given with it.
  EXPECT_EQ(Names(Search("C:\\w\\*.*", MUST_HAVE_DIRECTORY)),
            (std::vector<std::string>{".", "..", "Sub", "sys"}));
  // Once hidden, "sys" is no longer returned when only the directory bit is required, because
  // requiring one bit does not admit another. Requiring the hidden bit returns it, provided the
  // mask admits directories.
  ASSERT_EQ(DosSetFileMode("C:\\w\\sys", FILE_DIRECTORY | FILE_HIDDEN, 0), NO_ERROR);
  EXPECT_EQ(Names(Search("C:\\w\\s*", MUST_HAVE_DIRECTORY | FILE_DIRECTORY)),
            (std::vector<std::string>{"Sub"}));
  EXPECT_EQ(Names(Search("C:\\w\\*.*", MUST_HAVE_HIDDEN | FILE_DIRECTORY)),
            (std::vector<std::string>{"hidden.txt", "sys"}));
  EXPECT_EQ(Names(Search("C:\\w\\*.*", MUST_HAVE_SYSTEM)), (std::vector<std::string>{"system.txt"}));
}

TEST_F(Find, PatternsAndFailures) {
  EXPECT_EQ(Names(Search("C:\\w\\*.txt", kFiles)),
            (std::vector<std::string>{"Alpha.TXT", "alpha.txt", "beta.txt", "hidden.txt", "system.txt"}));
  EXPECT_EQ(Names(Search("C:\\w\\ZETA", kFiles)), (std::vector<std::string>{"zeta"}));
  // Makes w the current directory of C:, against which both a bare pattern and one behind "C:" are
  // resolved.
  ASSERT_EQ(DosChDir("C:\\w", 0), NO_ERROR);
  EXPECT_EQ(Names(Search("b*", kFiles)), (std::vector<std::string>{"beta.txt"}));
  EXPECT_EQ(Names(Search("C:b*", kFiles)), (std::vector<std::string>{"beta.txt"}));

  // A pattern without a match has its own code, the one that also ends a search. For a missing
  // directory or an unmapped drive the test asks only for some failure.
  USHORT rc = 0;
  EXPECT_TRUE(Search("C:\\w\\*.none", kFiles, &rc).empty());
  EXPECT_EQ(rc, ERROR_NO_MORE_FILES);
  Search("C:\\nowhere\\*.*", kFiles, &rc);
  EXPECT_NE(rc, NO_ERROR);
  Search("A:\\*.*", kFiles, &rc);
  EXPECT_NE(rc, NO_ERROR);
}

// Two searches stay open at once, and ending the first must not move the second, which goes on
// from "Alpha.TXT" to "alpha.txt".
TEST_F(Find, RecordCarriesSizesAndSearchesAreIndependent) {
  box.write("c/w/big.bin", std::string(5000, 'b'));
  FILEFINDBUF one, two;
  HDIR h1 = HDIR_CREATE, h2 = HDIR_CREATE;
  USHORT n1 = 1, n2 = 1;
  ASSERT_EQ(DosFindFirst2("C:\\w\\big.bin", &h1, kFiles, &one, sizeof one, &n1, 1, 0), NO_ERROR);
  ASSERT_EQ(DosFindFirst2("C:\\w\\*.txt", &h2, kFiles, &two, sizeof two, &n2, 1, 0), NO_ERROR);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(one.cbFile, 5000u);
  struct stat st;
  ASSERT_EQ(stat(box.host("c/w/big.bin").c_str(), &st), 0);
  // st_blocks counts units of 512 bytes whatever the block size of the file system.
  EXPECT_EQ(one.cbFileAlloc, static_cast<ULONGLONG>(st.st_blocks) * 512);
  EXPECT_STREQ(one.achName, "big.bin");
  // The length leaves out the closing NUL.
  EXPECT_EQ(one.cchName, 7);
  EXPECT_EQ(DosFindNext(h1, &one, sizeof one, &n1), ERROR_NO_MORE_FILES);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(DosFindNext(h2, &two, sizeof two, &n2), NO_ERROR);
  EXPECT_STREQ(two.achName, "alpha.txt");
  EXPECT_EQ(DosFindClose(h1), NO_ERROR);
  EXPECT_EQ(DosFindClose(h2), NO_ERROR);
  EXPECT_EQ(DosFindClose(h2), ERROR_INVALID_HANDLE);

  // A buffer too small for the record keeps the entry for the next call.
  h1 = HDIR_CREATE;
  n1 = 2;
  // Two records come from one call and are read as array elements, so they must lie exactly one
  // FILEFINDBUF apart.
  FILEFINDBUF pair[2];
  ASSERT_EQ(DosFindFirst2("C:\\w\\*.txt", &h1, kFiles, pair, sizeof pair, &n1, 1, 0), NO_ERROR);
  EXPECT_EQ(n1, 2);
  EXPECT_STREQ(pair[1].achName, "alpha.txt");
  // The count is set again before each call because the call overwrites it.
  n1 = 1;
  EXPECT_EQ(DosFindNext(h1, pair, 20, &n1), ERROR_BUFFER_OVERFLOW);
  n1 = 1;
  EXPECT_EQ(DosFindNext(h1, pair, sizeof pair[0], &n1), NO_ERROR);
  EXPECT_STREQ(pair[0].achName, "beta.txt");
  DosFindClose(h1);
}

// Linux allows a backslash in a name, but in a path of this interface it separates directories, so
// a caller could not open the file by the name returned.
TEST_F(Find, NameWithABackslashIsNotReturned) {
  box.write("c/w/odd\\name", "x");
  auto names = Names(Search("C:\\w\\*", kFiles));
  EXPECT_EQ(std::count(names.begin(), names.end(), "odd\\name"), 0);
}

}  // namespace

namespace {

// The callback reports by number: 10 means the drive could not be mapped, 1 to 5 name the check
// that failed, and 77 means that mounting is not permitted.
TEST_F(Find, MountPointBelowTheRootIsNeitherListedNorEntered) {
  int failed = InMountNamespace("tmpfs", box.host("c/w/Sub"), [this] {
    box.write("c/w/Sub/inside.txt", "x");
    std::string error;
    if (!kernel::SetDriveMap("C=" + box.host("c"), &error)) return 10;
    // The checks run with openat2 and without it, since both ways of resolving a path have to stop
    // at the mount.
    for (bool openat2 : {true, false}) {
      kernel::UseOpenat2(openat2);
      auto dirs = Names(Search("C:\\w\\*.*", FILE_DIRECTORY));
      if (std::count(dirs.begin(), dirs.end(), "Sub")) return 1;
      if (DosChDir("C:\\w\\Sub", 0) == NO_ERROR) return 2;
      USHORT attr;
      if (DosQFileMode("C:\\w\\Sub\\inside.txt", &attr, 0) == NO_ERROR) return 3;
      // Spelled in another case, so that a lookup that ignores case is held at the mount too.
      if (DosDelete("C:\\w\\sub\\inside.txt", 0) == NO_ERROR) return 4;
      if (!Search("C:\\w\\Sub\\*.*", 0).empty()) return 5;
    }
    return 0;
  });
  if (failed == 77) GTEST_SKIP() << "no permission to mount here";
  EXPECT_EQ(failed, 0) << "the check that failed";
  // The file was written to the tmpfs, so the directory beneath it must still be empty out here.
  EXPECT_FALSE(box.exists("c/w/Sub/inside.txt"));
}

}  // namespace
