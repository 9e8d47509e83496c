// A backend without a terminal: the screen is kept as cells that tests read, input comes from
// the events tests inject.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/display/injected.h"

namespace display {

class HeadlessBackend : public InjectedBackend {
 public:
  explicit HeadlessBackend(int width = 80, int height = 25);

  void present(const CellBuffer& buffer) override;

  // What was presented last.
  std::vector<std::string> screenLines() const;
  std::string line(int y) const;
  Cell cell(int x, int y) const;

 private:
  mutable std::mutex shownMutex_;
  CellBuffer shown_;
};

}  // namespace display
