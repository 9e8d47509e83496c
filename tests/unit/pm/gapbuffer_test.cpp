#include "platform/pm/controls/gapbuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using pm::controls::GapBuffer;

void ExpectSame(const GapBuffer<std::string>& buffer, const std::vector<std::string>& model) {
  ASSERT_EQ(buffer.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(buffer[i], model[i]) << "entry " << i;
}

// Every size up to past several growth steps, filled by appending, then driven by random
// inserts and erases against a vector; a full buffer is where the gap is empty.
TEST(GapBufferModel, RandomEditsAtEverySizeMatchAVector) {
  for (size_t size = 0; size <= 300; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    GapBuffer<std::string> buffer;
    std::vector<std::string> model;
    for (size_t i = 0; i < size; ++i) {
      buffer.insert(buffer.size(), "e" + std::to_string(i));
      model.push_back("e" + std::to_string(i));
    }
    ExpectSame(buffer, model);
    std::mt19937 random(static_cast<unsigned>(size));
    for (int step = 0; step < 60; ++step) {
      const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
      if (!model.empty() && random() % 2 == 0) {
        const size_t index = std::min(at, model.size() - 1);
        buffer.erase(index);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
      } else {
        const std::string text = "n" + std::to_string(step);
        buffer.insert(at, text);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), text);
      }
      ExpectSame(buffer, model);
    }
  }
}

// Erasing from the front and from the back of a just-filled buffer empties it entry by entry.
TEST(GapBufferModel, DrainingAFullBufferKeepsTheRest) {
  for (size_t size : {15u, 16u, 17u, 31u, 32u, 33u, 64u, 128u, 256u}) {
    for (bool front : {true, false}) {
      SCOPED_TRACE(std::to_string(size) + (front ? " from the front" : " from the back"));
      GapBuffer<std::string> buffer;
      std::vector<std::string> model;
      for (size_t i = 0; i < size; ++i) {
        buffer.insert(i, std::to_string(i));
        model.push_back(std::to_string(i));
      }
      while (!model.empty()) {
        const size_t index = front ? 0 : model.size() - 1;
        buffer.erase(index);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        ExpectSame(buffer, model);
      }
    }
  }
}

}  // namespace
