// The destructive tools on the headless display, in a sandbox: the tool fixture with the
// warnings answered as they come up and what each named kept, and confirmations answered
// by keys typed ahead.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "integration/tools/filesearch_fixture.h"

class DestructiveToolTest : public ToolTest {
 protected:
  enum class Answer { Ok, Cancel, Escape };

  void SetUp() override;
  void TearDown() override;

  // Ok and the scan to its end, from the typed path.
  void Scan(HWND hwnd, const std::string& drivePath, const std::string& fileSpec = "");
  // Marks the entries with these indexes selected.
  void Select(HWND hwnd, const std::vector<int>& indexes);
  // The attribute word of a sandbox drive path ("C:\\work\\a").
  USHORT Mode(const std::string& name);

  // Presses the button with the answer to its confirmation typed ahead; true when the
  // confirmation came and took the answer.
  bool PressAnswering(HWND hwnd, USHORT idButton, Answer answer);
  // The name each warning showed, in order, and the warning's first line: copies taken under
  // the watcher's lock.
  std::vector<std::string> Warnings();
  std::vector<std::string> WarningKinds();
  void ClearWarnings();

 private:
  void WatchDialogs();

  std::vector<std::string> warnings;
  std::vector<std::string> warningKinds;

  std::atomic<bool> answering{false};
  std::thread answerer;
  std::mutex answersMutex;
};
