// Comparing a recorded message sequence with the expected one: the first difference is named.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "unit/pm/recorder.h"

namespace testing_pm {

// Turns recorded and expected messages into text, index by index, and fails the running test at
// the first pair that differs. The failure is not fatal, so the caller goes on after it.
struct Expected {
  HWND hwnd;
  USHORT msg;
  uintptr_t mp1, mp2;
};

inline std::string Describe(HWND hwnd, USHORT msg, uintptr_t mp1, uintptr_t mp2) {
  std::ostringstream out;
  out << "window 0x" << std::hex << hwnd << " message 0x" << msg << " (mp1 0x" << mp1 << ", mp2 0x" << mp2
      << ")";
  return out.str();
}

inline void ExpectSequence(const std::vector<Seen>& actual, const std::vector<Expected>& expected) {
  // The longer list sets the count: with three expected and two recorded, index 2 compares a
  // message with "nothing" and fails.
  const size_t n = std::max(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string got =
        i < actual.size() ? Describe(actual[i].hwnd, actual[i].msg, actual[i].mp1, actual[i].mp2) : "nothing";
    const std::string want = i < expected.size()
                                 ? Describe(expected[i].hwnd, expected[i].msg, expected[i].mp1, expected[i].mp2)
                                 : "nothing";
    if (got != want) {
      ADD_FAILURE() << "message " << i << " differs: expected " << want << ", got " << got;
      // One missing message shifts those behind it, so further differences would say little.
      return;
    }
  }
}

}  // namespace testing_pm
