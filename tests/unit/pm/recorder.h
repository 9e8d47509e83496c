// A window class that records the messages it gets, for tables of expected messages.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/pmwin.h"

namespace testing_pm {

struct Seen {
  HWND hwnd;
  USHORT msg;
  uintptr_t mp1, mp2;
  bool operator==(const Seen&) const = default;
};

inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Per-window reactions, run after the message is logged; their result is the window's.
inline std::map<std::pair<HWND, USHORT>, std::function<MRESULT(MPARAM, MPARAM)>>& Reactions() {
  static std::map<std::pair<HWND, USHORT>, std::function<MRESULT(MPARAM, MPARAM)>> reactions;
  return reactions;
}

inline bool Recorded(USHORT msg) { return msg != WM_CREATE; }

inline MRESULT RecorderProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Log().push_back({hwnd, msg, reinterpret_cast<uintptr_t>(mp1), reinterpret_cast<uintptr_t>(mp2)});
  auto it = Reactions().find({hwnd, msg});
  if (it != Reactions().end()) return it->second(mp1, mp2);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Only the messages of interest, in order.
inline std::vector<Seen> LogOf(std::initializer_list<USHORT> kinds) {
  std::vector<Seen> out;
  for (const Seen& s : Log()) {
    for (USHORT k : kinds) {
      if (s.msg == k) out.push_back(s);
    }
  }
  return out;
}

inline void ResetLog() {
  Log().clear();
  Reactions().clear();
}

constexpr const char* kRecorderClass = "TestRecorder";

inline HWND MakeRecorder(HWND parent = HWND_DESKTOP, ULONG style = WS_VISIBLE, USHORT id = 0, int x = 0,
                         int y = 0, int cx = 10, int cy = 3, HWND owner = 0) {
  WinRegisterClass(0, kRecorderClass, RecorderProc, 0, 8);
  return WinCreateWindow(parent, kRecorderClass, "", style, static_cast<SHORT>(x), static_cast<SHORT>(y),
                         static_cast<SHORT>(cx), static_cast<SHORT>(cy), owner, HWND_TOP, id, nullptr, nullptr);
}

// A shown, active standard frame with every frame control around a recorder client.
inline HWND MakeRecordedFrame(PCSZ title, int x, int y, int cx, int cy, HWND* client) {
  WinRegisterClass(0, kRecorderClass, RecorderProc, 0, 8);
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON;
  const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kRecorderClass, title, 0, 0, 0, client);
  WinSetWindowPos(frame, HWND_TOP, static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(cx),
                  static_cast<SHORT>(cy), SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
  return frame;
}

}  // namespace testing_pm
