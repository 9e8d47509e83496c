// A fresh temporary directory with the drive map pointing into it, so that nothing a test
// does can reach real data.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct Sandbox {
  // Drives C: and D: are the directories "c" and "d" below a new temporary directory.
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Host path of a path relative to the sandbox ("c/dir/file").
  std::string host(const std::string& relative) const;
  void mkdir(const std::string& relative) const;
  void write(const std::string& relative, const std::string& contents = "") const;
  bool exists(const std::string& relative) const;
  // Remaps the drives ("C=c;D=d;E=e" with paths relative to the sandbox).
  void map(const std::string& relativeSpec) const;

  std::string root;
};

class SandboxTest : public ::testing::Test {
 protected:
  Sandbox box;
};
