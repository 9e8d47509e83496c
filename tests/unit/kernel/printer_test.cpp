// The printer device as the kernel works it: each job on a print thread of its own, its end
// told once to its owner after the handle is closed, stopped with its owner or the program.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kernel_helpers.h"
#include "support/held.h"
#include "support/sandbox.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// What the print threads told, for every owner.
struct Told {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<ULONG, std::pair<USHORT, std::string>>> ends;
};
Told told;

VOID RecordEnd(ULONG owner, USHORT rc, PCSZ cause) {
  std::lock_guard lock(told.mutex);
  told.ends.push_back({owner, {rc, cause}});
  told.changed.notify_all();
}

class Printer : public SandboxTest {
 protected:
  void SetUp() override {
    std::lock_guard lock(told.mutex);
    told.ends.clear();
    before = HeldBefore();
  }
  void TearDown() override { unsetenv("KESTO_PRINTER"); }

  // Opens "prn" for owner and hands it the bytes; the handle stays open when close is false.
  HFILE Print(const std::string& bytes, ULONG owner, bool close = true) {
    HFILE hf = 0;
    USHORT action;
    EXPECT_EQ(DosOpen("prn", &hf, &action, 0, 0, FILE_OPEN, OPEN_SHARE_DENYNONE | OPEN_ACCESS_READWRITE, 0), NO_ERROR);
    EXPECT_EQ(DosPrintNotify(hf, RecordEnd, owner), NO_ERROR);
    for (size_t at = 0; at < bytes.size(); at += 60000) {
      USHORT written = 0;
      const USHORT count = static_cast<USHORT>(std::min<size_t>(60000, bytes.size() - at));
      EXPECT_EQ(DosWrite(hf, bytes.data() + at, count, &written), NO_ERROR);
      EXPECT_EQ(written, count);
    }
    EXPECT_EQ(DosBufReset(hf), NO_ERROR);
    if (close) {
      EXPECT_EQ(DosClose(hf), NO_ERROR);
    }
    return hf;
  }

  // The ends told so far, after waiting up to ten seconds for count of them.
  std::vector<std::pair<ULONG, std::pair<USHORT, std::string>>> Ends(size_t count) {
    std::unique_lock lock(told.mutex);
    told.changed.wait_for(lock, 10s, [&] { return told.ends.size() >= count; });
    return told.ends;
  }

  bool HeldAsBefore() {
    for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
      if (HeldNow() == before) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // A signalled process may take a moment to end.
  static bool GoneSoon(const std::string& pid) {
    for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
      if (ProcessGone(pid)) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  Held before;
};

using End = std::pair<ULONG, std::pair<USHORT, std::string>>;

TEST_F(Printer, PathAppendsToTheFile) {
  setenv("KESTO_PRINTER", box.host("printed.txt").c_str(), 1);
  Print("first page\f\r\n", 1);
  EXPECT_EQ(Ends(1), (std::vector<End>{{1, {NO_ERROR, ""}}}));
  Print("second\r\n", 2);
  EXPECT_EQ(Ends(2).back(), (End{2, {NO_ERROR, ""}}));
  EXPECT_EQ(HostContents(box.host("printed.txt")), "first page\f\r\nsecond\r\n");
  EXPECT_TRUE(HeldAsBefore()) << HeldNow() << " after, " << before << " before";
}

// More than a pipe holds: told when the command has ended, with everything it was given.
TEST_F(Printer, CommandHasEverythingWhenItsEndIsTold) {
  const std::string out = box.host("piped.txt");
  setenv("KESTO_PRINTER", ("|cat > '" + out + "'").c_str(), 1);
  const std::string bytes(150000, 'p');
  Print(bytes, 3);
  EXPECT_EQ(Ends(1), (std::vector<End>{{3, {NO_ERROR, ""}}}));
  EXPECT_EQ(HostContents(out), bytes);
  EXPECT_TRUE(HeldAsBefore()) << HeldNow() << " after, " << before << " before";
}

// A command that has already failed is told only once the handle is closed, and once.
TEST_F(Printer, TheEndIsToldOnceAfterTheClose) {
  setenv("KESTO_PRINTER", "|echo 'first line' >&2; echo second >&2; exit 4", 1);
  HFILE hf = Print(std::string(200000, 'z'), 4, false);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(Ends(0).empty());
  EXPECT_EQ(DosClose(hf), NO_ERROR);
  EXPECT_EQ(Ends(1), (std::vector<End>{{4, {ERROR_WRITE_FAULT, "first line"}}}));
  EXPECT_EQ(DosClose(hf), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(HeldAsBefore()) << HeldNow() << " after, " << before << " before";
  EXPECT_EQ(Ends(0).size(), 1u) << "told once, with the thread gone";
}

// Stopped with its owner: nothing told, and the command ended with all it started, whether it
// had the whole listing (then after a moment's grace) or not.
TEST_F(Printer, AStoppedJobEndsWithEveryProcessItStarted) {
  for (size_t size : {100, 200000}) {
    SCOPED_TRACE(size);
    const std::string pids = box.host("pids" + std::to_string(size));
    setenv("KESTO_PRINTER", ("|sleep 60 & echo $! > '" + pids + "'; wait").c_str(), 1);
    Print(std::string(size, 's'), 5);
    std::string pid;
    for (auto deadline = std::chrono::steady_clock::now() + 10s; pid.empty() && std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(10ms);
      std::ifstream(pids) >> pid;
    }
    ASSERT_FALSE(pid.empty());
    DosPrintStop(6);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(ProcessGone(pid)) << "another owner's stop ends nothing";
    DosPrintStop(5);
    EXPECT_TRUE(HeldAsBefore()) << HeldNow() << " after, " << before << " before";
    EXPECT_TRUE(GoneSoon(pid));
    EXPECT_TRUE(Ends(0).empty());
  }
}

// The program of NothingOutlivesTheProgram: this test binary started again with
// KESTO_TEST_UNFINISHED_PRINT naming a file. Before any test runs it prints to a command that
// writes its own and its background child's process ids there and never reads, waits until
// both are written, and exits with the print unfinished.
const bool unfinishedPrintProgram = [] {
  const char* pids = getenv("KESTO_TEST_UNFINISHED_PRINT");
  if (!pids) return false;
  const std::string file = pids;
  setenv("KESTO_PRINTER", ("|echo $$ > '" + file + "'; sleep 60 & echo $! >> '" + file + "'; wait").c_str(), 1);
  HFILE hf = 0;
  USHORT action, written;
  if (DosOpen("prn", &hf, &action, 0, 0, FILE_OPEN, OPEN_SHARE_DENYNONE | OPEN_ACCESS_READWRITE, 0)) std::exit(3);
  const std::string block(60000, 'x');
  for (int i = 0; i < 4; ++i) DosWrite(hf, block.data(), static_cast<USHORT>(block.size()), &written);
  DosClose(hf);
  for (int i = 0; i < 1000 && HostContents(file).find('\n') == HostContents(file).rfind('\n'); ++i) {
    std::this_thread::sleep_for(10ms);
  }
  DosExit(EXIT_PROCESS, 0);
}();

// The program's end stops what is unfinished and waits for it: the process ends soon, and
// the command with everything it started is gone.
TEST_F(Printer, NothingOutlivesTheProgram) {
  const std::string pids = box.host("pids");
  const std::string setting = "KESTO_TEST_UNFINISHED_PRINT=" + pids;
  std::vector<char*> environment;
  for (char** e = environ; *e; ++e) environment.push_back(*e);
  environment.push_back(const_cast<char*>(setting.c_str()));
  environment.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t program = -1;
  ASSERT_EQ(posix_spawn(&program, self, nullptr, nullptr, argv, environment.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  std::ifstream in(pids);
  int seen = 0;
  for (std::string pid; in >> pid; ++seen) EXPECT_TRUE(GoneSoon(pid)) << pid;
  EXPECT_EQ(seen, 2);
}

TEST_F(Printer, WithoutPrinterOrLpTheOpenFails) {
  unsetenv("KESTO_PRINTER");
  const char* path = getenv("PATH");
  std::string saved = path ? path : "";
  setenv("PATH", box.host("d").c_str(), 1);
  HFILE hf;
  USHORT action;
  EXPECT_EQ(DosOpen("prn", &hf, &action, 0, 0, FILE_OPEN, OPEN_SHARE_DENYNONE | OPEN_ACCESS_READWRITE, 0),
            ERROR_PATH_NOT_FOUND);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(HeldNow(), before);
}

}  // namespace
