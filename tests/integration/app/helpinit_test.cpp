// The help initialisation record and the help library's name beside the program file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/helpinit.h"
#include "scan/enumerate.h"

namespace {

struct NameCase {
  const char* program;
  const char* library;
};

TEST(HelpLibraryName, ReplacesAnExtensionOrAppendsOne) {
  const NameCase cases[] = {
      {"C:\\TOOLS\\UTIL.EXE", "C:\\TOOLS\\UTIL.hlp"},
      {"/usr/local/bin/kesto", "/usr/local/bin/kesto.hlp"},
      {"/opt/kesto.d/kesto", "/opt/kesto.d/kesto.hlp"},  // a dot in a directory is no extension
      {"/opt/bin/kesto.bin", "/opt/bin/kesto.hlp"},
      {"/opt/bin/kesto.ab", "/opt/bin/kesto.ab.hlp"},    // two letters after the dot
      {"kesto", "kesto.hlp"},
      {"ke", "ke.hlp"},
  };
  for (const NameCase& c : cases) {
    char name[128];
    MakeHelpLibraryName(c.program, name, sizeof name);
    EXPECT_STREQ(name, c.library) << c.program;
  }
}

TEST(HelpLibraryName, NeverWritesPastItsBlock) {
  // 127 characters is the most a 128-byte block holds.
  const std::string fits = "/" + std::string(122, 'a');  // 123 + ".hlp" = 127
  const std::string tooLong = "/" + std::string(123, 'a');
  const std::string withExtension = "/" + std::string(123, 'a') + ".exe";  // 128: no room
  char block[136];

  std::memset(block, '#', sizeof block);
  MakeHelpLibraryName(fits.c_str(), block, 128);
  EXPECT_EQ(std::string(block), fits + ".hlp");

  for (const std::string& path : {tooLong, withExtension}) {
    std::memset(block, '#', sizeof block);
    MakeHelpLibraryName(path.c_str(), block, 128);
    EXPECT_STREQ(block, "") << path.size();
    EXPECT_EQ(std::string(block + 1, 135), std::string(135, '#'));
  }
}

TEST(HelpInit, FilledForTheProgramsOwnHelpTable) {
  HELPINIT hinit;
  std::memset(&hinit, 0x5A, sizeof hinit);
  FillHelpInit(&hinit);
  EXPECT_EQ(hinit.cb, sizeof(HELPINIT));
  EXPECT_EQ(hinit.ulReturnCode, 0u);
  EXPECT_EQ(hinit.pszTutorialName, nullptr);
  EXPECT_EQ((uintptr_t)hinit.phtHelpTable, 0xFFFF0001u);
  EXPECT_EQ(hinit.hmodHelpTableModule, 0u);
  EXPECT_EQ(hinit.hmodAccelActionBarModule, 0u);
  EXPECT_EQ(hinit.idAccelTable, 0);
  EXPECT_EQ(hinit.idActionBar, 0);
  EXPECT_EQ(hinit.usShowPanelId, 0);
  ASSERT_NE(hinit.pszHelpWindowTitle, nullptr);
  EXPECT_STREQ(hinit.pszHelpWindowTitle, "Help for Kesto");
  ASSERT_NE(hinit.pszHelpLibraryName, nullptr);
  // This test program's own path with ".hlp" after it.
  char* env;
  unsigned short offCmd;
  DosGetEnv(&env, &offCmd);
  EXPECT_EQ(std::string(hinit.pszHelpLibraryName), std::string(env + offCmd) + ".hlp");
  ScanFree(hinit.pszHelpWindowTitle);
  ScanFree(hinit.pszHelpLibraryName);
}

TEST(HelpInit, ABlockThatCannotBeHadStaysNull) {
  // The first allocation is the title's, the second the library name's.
  for (int failAfter : {0, 1}) {
    HELPINIT hinit;
    scanAllocFailAfter = failAfter;
    FillHelpInit(&hinit);
    scanAllocFailAfter = -1;
    EXPECT_EQ(hinit.pszHelpWindowTitle == nullptr, failAfter == 0);
    EXPECT_EQ(hinit.pszHelpLibraryName == nullptr, failAfter == 1);
    ScanFree(hinit.pszHelpWindowTitle);
    ScanFree(hinit.pszHelpLibraryName);
  }
}

}  // namespace
