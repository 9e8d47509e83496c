// A suite of window tests that share one private X server, started before its first test and
// stopped after its last.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "window/xvfb.h"

namespace testing_x11 {

class ServerSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = Xvfb::Start(&why_).release(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // Skips where Xvfb is not installed and fails where it would not start; the suite's own
  // SetUp goes on only when HasServer().
  void SetUp() override {
    if (server_) return;
    if (!XvfbInstalled()) GTEST_SKIP() << why_;
    FAIL() << why_;
  }
  bool HasServer() const { return server_ != nullptr; }

  inline static Xvfb* server_ = nullptr;
  inline static std::string why_;
};

}  // namespace testing_x11
