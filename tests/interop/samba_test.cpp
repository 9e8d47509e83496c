// DOS attributes across a real smbd with "store dos attributes": what Samba marks Kesto reads,
// what Kesto changes Samba shows, and a change keeps what Samba stored beside the word.
#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "interop/servers.h"
#include "platform/doscalls.h"
#include "support/sandbox.h"
#include "unit/kernel/kernel_helpers.h"

namespace {

// Runs a private smbd over the sandbox's C and D directories and looks at each file from two
// sides: smbclient through a share, and DosQFileMode, DosSetFileMode and the directory search on
// the host. The two meet in the file's stored attribute value, so a test changes it from one side
// and reads it from the other. SetUp must have the server listening before a helper is called,
// since the smbclient helpers open a new connection for each command. Words are compared under
// kDos, which leaves the directory bit out.
constexpr USHORT kDos = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;

// gtest builds a new fixture for each test, so every test has its own sandbox, port, configuration
// and server.
class Samba : public SandboxTest {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test body, so no test runs without a server.
    if (!interop::Installed("smbd") || !interop::Installed("smbclient")) {
      GTEST_SKIP() << "smbd and smbclient are not installed (scripts/setup --tests installs them)";
    }
    // The port is chosen first because three places must agree on it: the configuration, the wait
    // in Start and smbclient's -p.
    port = interop::FreePort();
    const std::string state = box.host("smbd");
    // The empty entry comes first: it makes the smbd directory that holds the others.
    for (const char* dir : {"", "/private", "/lock", "/state", "/cache", "/run", "/ncalrpc", "/binddns"}) {
      box.mkdir(std::string("smbd") + dir);
    }
    conf = state + "/smb.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before smbd reads it. The three "map ... = no" lines keep archive, system and hidden out of
    // the Unix execute bits, which leaves the stored attribute as their only source. The shares
    // differ in who touches the files: root in [share], the guest account in [user].
    std::ofstream(conf) << "[global]\n"
                           "  netbios name = KESTOTEST\n"
                           "  server role = standalone server\n"
                           "  interfaces = 127.0.0.1\n"
                           "  bind interfaces only = yes\n"
                           "  smb ports = " << port << "\n"
                           "  private dir = " << state << "/private\n"
                           "  lock directory = " << state << "/lock\n"
                           "  state directory = " << state << "/state\n"
                           "  cache directory = " << state << "/cache\n"
                           "  pid directory = " << state << "/run\n"
                           "  ncalrpc dir = " << state << "/ncalrpc\n"
                           "  binddns dir = " << state << "/binddns\n"
                           "  passdb backend = tdbsam:" << state << "/private/passdb.tdb\n"
                           "  log file = " << state << "/log.smbd\n"
                           "  load printers = no\n"
                           "  printcap name = /dev/null\n"
                           "  disable spoolss = yes\n"
                           "  usershare max shares = 0\n"
                           "  map to guest = Bad User\n"
                           "[share]\n"
                           "  path = " << box.host("c") << "\n"
                           "  read only = no\n"
                           "  guest ok = yes\n"
                           "  guest only = yes\n"
                           "  force user = root\n"
                           "  store dos attributes = yes\n"
                           "  map archive = no\n"
                           "  map hidden = no\n"
                           "  map system = no\n"
                           // As the guest account (nobody), no root behind it.
                           "[user]\n"
                           "  path = " << box.host("d") << "\n"
                           "  read only = no\n"
                           "  guest ok = yes\n"
                           "  guest only = yes\n"
                           "  store dos attributes = yes\n"
                           "  map archive = no\n"
                           "  map hidden = no\n"
                           "  map system = no\n";
    std::string why;
    if (!server.Start({"smbd", "--foreground", "--no-process-group", "--debug-stdout", "-s", conf},
                      state + "/smbd.out", port, &why)) {
      GTEST_SKIP() << "smbd could not be started here: " << why;
    }
  }

  // Runs one command in a session without a password (-N), with the test's own configuration in
  // place of the system's. Failures are not fatal here, so the caller still gets the output.
  std::string Client(const std::string& command, const std::string& share = "share") {
    interop::Result r = interop::Run(
        {"smbclient", "//127.0.0.1/" + share, "-p", std::to_string(port), "-N", "-s", conf, "-c", command});
    EXPECT_EQ(r.status, 0) << command << "\n" << r.output;
    // An error of a command inside the session is looked for in the text too, not left to the exit
    // status alone.
    EXPECT_EQ(r.output.find("NT_STATUS_"), std::string::npos) << command << "\n" << r.output;
    return r.output;
  }
  // A change is a sign and letters, such as "+hsa" or "-r"; attributes it does not name are left
  // to Samba.
  void SetMode(const std::string& name, const std::string& change, const std::string& share = "share") {
    Client("setmode \"" + name + "\" " + change, share);
  }
  // The attribute word Samba shows for the entry ("attributes: HSA (26)").
  uint32_t SambaAttributes(const std::string& name, const std::string& share = "share") {
    std::string info = Client("allinfo \"" + name + "\"", share);
    size_t at = info.find("attributes: ");
    size_t open = info.find('(', at);
    if (at == std::string::npos || open == std::string::npos) {
      ADD_FAILURE() << info;
      return 0xFFFFFFFF;
    }
    // The number in the parentheses is hexadecimal and stoul stops at the closing one: "(26)"
    // gives 0x26, which is Archive 0x20, System 4 and Hidden 2.
    return static_cast<uint32_t>(std::stoul(info.substr(open + 1), nullptr, 16));
  }
  // The whole line, label included, as text: it is only compared with an earlier one.
  std::string CreateTime(const std::string& name) {
    std::string info = Client("allinfo \"" + name + "\"");
    return info.substr(info.find("create_time:"), info.find('\n', info.find("create_time:")) - info.find("create_time:"));
  }
  // Gives the raw bytes, or "" when the attribute is missing or cannot be read, which includes a
  // value longer than the buffer.
  std::string Stored(const std::string& rel) {
    char buf[256];
    ssize_t n = getxattr(box.host(rel).c_str(), "user.DOSATTRIB", buf, sizeof buf);
    return n < 0 ? "" : std::string(buf, static_cast<size_t>(n));
  }
  USHORT Kesto(const char* path) {
    USHORT attr = 0xFFFF;
    EXPECT_EQ(DosQFileMode(path, &attr, 0), NO_ERROR) << path;
    return attr;
  }

  int port = 0;
  std::string conf;
  interop::Server server;
};

TEST_F(Samba, ItsMarksAreKestos) {
  box.write("c/f.txt", "x");
  // The steps build on each other: all four bits are set one by one, then cleared one by one, so
  // "-h" is tried while the other three are set.
  const struct {
    const char* change;
    uint32_t bit;
    bool set;
  } steps[] = {{"+h", FILE_HIDDEN, true},     {"+s", FILE_SYSTEM, true},   {"+r", FILE_READONLY, true},
               {"+a", FILE_ARCHIVED, true},   {"-h", FILE_HIDDEN, false},  {"-s", FILE_SYSTEM, false},
               {"-r", FILE_READONLY, false},  {"-a", FILE_ARCHIVED, false}};
  for (const auto& step : steps) {
    SetMode("f.txt", step.change);
    uint32_t samba = SambaAttributes("f.txt");
    // Only the bit just changed is fixed in advance; the rest of Kesto's word is compared with
    // whatever Samba shows.
    ASSERT_EQ((samba & step.bit) != 0, step.set) << step.change;
    USHORT attr = Kesto("C:\\f.txt");
    EXPECT_EQ(attr & kDos, samba & kDos) << step.change;
    // The search hands out hidden and system files only when asked for them.
    std::vector<Listed> plain = Search("C:\\*.*", FILE_NORMAL);
    // After "-h" the file is still a system file and the plain search stays empty; after "-s" it
    // is listed again, though read-only and archived.
    bool hiddenOrSystem = samba & (FILE_HIDDEN | FILE_SYSTEM);
    std::vector<Listed> expected;
    if (!hiddenOrSystem) expected.push_back({"f.txt", attr});
    EXPECT_EQ(plain, expected) << step.change;
    // The search flags add to the normal files and do not filter them, so f.txt is found at every
    // step. The lists are compared whole, so C may hold nothing else.
    EXPECT_EQ(Search("C:\\*.*", FILE_HIDDEN | FILE_SYSTEM), (std::vector<Listed>{{"f.txt", attr}})) << step.change;
  }
}

TEST_F(Samba, KestosChangesAreSambas) {
  // The last three words go from nothing to all four bits and back, so the final one must also
  // clear read-only.
  const USHORT words[] = {FILE_HIDDEN | FILE_ARCHIVED, FILE_SYSTEM | FILE_ARCHIVED, FILE_READONLY | FILE_ARCHIVED,
                          FILE_ARCHIVED, FILE_NORMAL, kDos, FILE_NORMAL};
  box.write("c/kesto.txt", "x");  // Kesto writes the first value: text
  box.write("c/samba.txt", "x");
  SetMode("samba.txt", "+a");  // Samba's blob
  for (const char* name : {"kesto.txt", "samba.txt"}) {
    // The first two bytes tell the text form from Samba's blob. Without a stored value there is no
    // form to keep, and the check below is skipped.
    const std::string form = Stored(std::string("c/") + name).substr(0, 2);
    for (USHORT word : words) {
      ASSERT_EQ(DosSetFileMode(("C:\\" + std::string(name)).c_str(), word, 0), NO_ERROR) << name << " " << word;
      EXPECT_EQ(SambaAttributes(name) & kDos, word) << name << " " << word;
      if (!form.empty()) {
        // This holds for FILE_NORMAL too: clearing every bit must leave a value of the same form,
        // not remove it.
        EXPECT_EQ(Stored(std::string("c/") + name).substr(0, 2), form) << name;
      }
    }
  }
}

TEST_F(Samba, ArchiveAloneKeepsHiddenSystemAndTheCreationTime) {
  box.write("c/f.txt", "x");
  SetMode("f.txt", "+hsa");
  // Taken after Samba's own change, so that there is a full blob to compare with.
  const std::string before = Stored("c/f.txt");
  const std::string created = CreateTime("f.txt");
  ASSERT_EQ(SambaAttributes("f.txt") & kDos, FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED);
  ASSERT_EQ(Kesto("C:\\f.txt"), FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED);

  // Attributes with Archive = Clear and the rest Ignore.
  ASSERT_EQ(DosSetFileMode("C:\\f.txt", FILE_HIDDEN | FILE_SYSTEM, 0), NO_ERROR);
  EXPECT_EQ(SambaAttributes("f.txt") & kDos, FILE_HIDDEN | FILE_SYSTEM);
  EXPECT_EQ(CreateTime("f.txt"), created);
  std::string after = Stored("c/f.txt");
  // Equal lengths are required before bytes are exchanged by position.
  ASSERT_EQ(after.size(), before.size());
  // Only the attribute word moved: Samba 4.17 writes no leading text, so the word is at 12.
  after.replace(12, 4, before.substr(12, 4));
  // With the old word put back (0x26 over 0x06), any other byte that changed makes the two differ.
  EXPECT_EQ(after, before);
}

TEST_F(Samba, DirectoriesToo) {
  box.mkdir("c/d");
  SetMode("d", "+h");
  EXPECT_EQ(Kesto("C:\\d"), FILE_DIRECTORY | FILE_HIDDEN);
  // A hidden directory needs both flags: asking for directories alone does not find it.
  EXPECT_EQ(Search("C:\\*.*", FILE_DIRECTORY), std::vector<Listed>{});
  EXPECT_EQ(Search("C:\\*.*", FILE_DIRECTORY | FILE_HIDDEN), (std::vector<Listed>{{"d", FILE_DIRECTORY | FILE_HIDDEN}}));
  // The word replaces the old one, so Hidden goes as System comes: 0x12 becomes 0x14.
  ASSERT_EQ(DosSetFileMode("C:\\d", FILE_DIRECTORY | FILE_SYSTEM, 0), NO_ERROR);
  EXPECT_EQ(SambaAttributes("d") & (kDos | FILE_DIRECTORY), FILE_DIRECTORY | FILE_SYSTEM);
}

// Samba keeps read-only in the stored value and changes it only with write access to the file:
// a user who is not root clears the read-only Kesto set, writes the file, and Kesto reads it
// normal.
TEST_F(Samba, AUserWhoIsNotRootClearsKestosReadOnly) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the share to the guest account";
  const uid_t nobody = 65534;  // the guest account the [user] share runs as
  // The guest account must be able to pass through the sandbox's root to reach D.
  for (const std::string& dir : {box.root, box.host("d")}) ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(chown(box.host("d").c_str(), nobody, nobody), 0);
  box.write("new.txt", "written over SMB");
  const struct {
    const char* name;
    const char* samba;  // Samba's own change first, so that it stores its blob
    std::string text;   // else the text Kesto and Wine store
  } files[] = {{"blob.txt", "+a", ""}, {"text.txt", nullptr, "0x20"}};
  for (const auto& f : files) {
    const std::string rel = std::string("d/") + f.name;
    const std::string dos = std::string("D:\\") + f.name;
    box.write(rel, "old");
    // The guest must own the file, because the [user] share has no root to change it for him.
    ASSERT_EQ(chown(box.host(rel).c_str(), nobody, nobody), 0);
    if (f.samba) SetMode(f.name, f.samba, "user");
    if (!f.text.empty()) {
      ASSERT_EQ(setxattr(box.host(rel).c_str(), "user.DOSATTRIB", f.text.data(), f.text.size(), 0), 0);
    }
    USHORT attr = Kesto(dos.c_str());
    // Read-only is added to the word just read, so the bits already stored stay.
    ASSERT_EQ(DosSetFileMode(dos.c_str(), attr | FILE_READONLY, 0), NO_ERROR) << f.name;
    EXPECT_NE(SambaAttributes(f.name, "user") & FILE_READONLY, 0u) << f.name;

    // This must come before the put, since Samba refuses to write a file that is marked read-only.
    SetMode(f.name, "-r", "user");
    Client("put \"" + box.host("new.txt") + "\" \"" + f.name + "\"", "user");
    // The file held "old", so the new text shows that the write itself went through.
    EXPECT_EQ(HostContents(box.host(rel)), "written over SMB") << f.name;
    EXPECT_EQ(Kesto(dos.c_str()) & FILE_READONLY, 0) << f.name;
    EXPECT_EQ(SambaAttributes(f.name, "user") & FILE_READONLY, 0u) << f.name;
  }
}

}  // namespace
