/*
 * Finds out from /proc whether a thread of this process is blocked in a futex call on a given
 * address, either one thread or whichever is listed.
 */
#include "support/waits.h"

#include <sys/syscall.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

bool SleepsOn(pid_t tid, const void* word) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
  long number = -1;
  std::string address;
  // A thread that is not blocked shows "running" here, which fails to parse as a number.
  if (!(in >> number >> address) || number != SYS_futex) return false;
  return std::stoull(address, nullptr, 16) == reinterpret_cast<std::uintptr_t>(word);
}

bool AnySleepsOn(const void* word) {
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    if (SleepsOn(static_cast<pid_t>(std::stol(task.path().filename().string())), word)) return true;
  }
  return false;
}
