#include "platform/pm/helphook.h"

#include <utility>

namespace pm {
namespace {

std::function<bool(const HelpRequest&)>& Hook() {
  static std::function<bool(const HelpRequest&)> hook;
  return hook;
}

}  // namespace

void SetHelpHook(std::function<bool(const HelpRequest&)> hook) { Hook() = std::move(hook); }

bool RequestHelp(const HelpRequest& request) {
  // A copy: the hook may replace itself while it runs.
  auto hook = Hook();
  return hook ? hook(request) : false;
}

}  // namespace pm
