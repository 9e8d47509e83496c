// A scan run through the message core, with a receiver window that handles every scan event
// as a tool dialog does: record, free the text, clear the hand-shake.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/pmwin.h"
#include "support/sandbox.h"

class ScanFixture : public SandboxTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes drive:\dir current ("C:\WORK", or "C:" for the root).
  void SetCurrent(const std::string& dir);
  // Starts a scan of the operation (File Search unless told) with the scope and file
  // specification given.
  void StartSearch(SHORT scope, const std::string& fileSpec, SHORT operation = 112);
  // Handles events until count have been handled.
  void Dispatch(size_t count);
  // Handles events up to and including SE_DONE.
  void DispatchToDone();
  // Waits until a scan event is queued and not yet handled.
  void WaitQueued();
  // Waits until the scan thread has reached its end.
  void WaitThreadEnded();

  // One line an event: "SEARCHING C:\WORK", "SEARCHING" (no text), "FOUND C:\A.TXT", "DONE",
  // "SUBDIR", "TOPFILE 4096", "SUBFILE 0".
  std::vector<std::string> events;
  // Hand-shaken events that found another scan event queued behind them while being handled.
  int eventsQueuedBehind = 0;
  // Hand-shaken events that arrived with HandshakeSem clear.
  int eventsWithoutHandshake = 0;
  bool checkQueueBehind = false;
  // Called with each SEARCHING and FOUND line while the walk waits for its hand-shake.
  std::function<void(const std::string& line)> onEvent;

 private:
  static MRESULT ReceiverProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
  void Handle(USHORT code, MPARAM mp2);
  bool NextEventBeforeTheSenderSleeps();
  void DispatchOne();

  static ScanFixture* current;
  HAB hab = 0;
  HMQ hmq = 0;
  HWND hwndReceiver = 0;
};
