/*
 * Keeps one backend for the whole program, created headless on first request if none was
 * installed. Installing another destroys the previous one, so references from CurrentBackend must
 * not be kept across it.
 */
#include <memory>

#include "platform/display/backend.h"
#include "platform/display/headless.h"

namespace display {
namespace {

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

Backend& CurrentBackend() {
  auto& backend = Installed();
  if (!backend) backend = std::make_unique<HeadlessBackend>();
  return *backend;
}

void InstallBackend(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

}  // namespace display
