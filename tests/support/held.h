// What this process holds of the host: open descriptors, threads and child processes (zombies
// included), to see that work which has ended leaves nothing behind.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

struct Held {
  int descriptors = 0;
  int threads = 0;
  int children = 0;
  bool operator==(const Held&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Held& h) {
  return out << h.descriptors << " descriptors, " << h.threads << " threads, " << h.children << " children";
}

// Entries of a /proc directory whose names are numbers, each passed to each.
template <typename Each>
inline int CountNumbered(const char* dir, Each each) {
  int count = 0;
  if (DIR* d = opendir(dir)) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] >= '0' && e->d_name[0] <= '9' && each(e->d_name)) ++count;
    }
    closedir(d);
  }
  return count;
}

// /proc/<pid>/stat after the command name in parentheses (which may hold anything); "" when
// the process is not there, or went while it was read.
inline std::string StatAfterName(const std::string& pid) {
  std::string stat;
  if (FILE* f = fopen(("/proc/" + pid + "/stat").c_str(), "re")) {
    char buf[1024];
    size_t n = fread(buf, 1, sizeof buf, f);
    stat.assign(buf, n);
    fclose(f);
  }
  size_t close = stat.rfind(')');
  return close == std::string::npos ? "" : stat.substr(close + 1);
}

inline bool ChildOfThisProcess(const std::string& pid) {
  char state;
  long parent = 0;
  return sscanf(StatAfterName(pid).c_str(), " %c %ld", &state, &parent) == 2 && parent == getpid();
}

inline Held HeldNow() {
  Held h;
  // Less the one the count itself opens.
  h.descriptors = CountNumbered("/proc/self/fd", [](const char*) { return true; }) - 1;
  h.threads = CountNumbered("/proc/self/task", [](const char*) { return true; });
  h.children = CountNumbered("/proc", [](const char* pid) { return ChildOfThisProcess(pid); });
  return h;
}

// Whether a process is gone: not there, or ended and waiting to be reaped by someone else.
inline bool ProcessGone(const std::string& pid) {
  const std::string stat = StatAfterName(pid);
  return stat.empty() || stat.compare(0, 3, " Z ") == 0;
}

// What is held before the work a test looks at: first one thread started and joined, since a
// run-time (the thread sanitizer's) adds a thread of its own at the first thread start.
inline Held HeldBefore() {
  std::thread([] {}).join();
  return HeldNow();
}
