// Small helpers the kernel tests share.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/doscalls.h"

// The names a directory search returns, in order, with their attribute words.
struct Listed {
  std::string name;
  USHORT attr;
  bool operator==(const Listed&) const = default;
};

inline std::vector<Listed> Search(const std::string& spec, USHORT mask, USHORT* firstRc = nullptr,
                                  ULONG flFind = 0) {
  std::vector<Listed> out;
  FILEFINDBUF buf;
  HDIR h = HDIR_CREATE;
  USHORT count = 1;
  USHORT rc = DosFindFirst2(spec.c_str(), &h, mask, &buf, sizeof buf, &count, 1, flFind);
  if (firstRc) *firstRc = rc;
  if (rc != NO_ERROR) return out;
  while (count == 1) {
    out.push_back({std::string(buf.achName, buf.cchName), buf.attrFile});
    DosFindNext(h, &buf, sizeof buf, &count);
  }
  DosFindClose(h);
  return out;
}

inline std::vector<std::string> Names(const std::vector<Listed>& listed) {
  std::vector<std::string> names;
  for (const auto& l : listed) names.push_back(l.name);
  return names;
}

inline std::string HostContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string CurDir(USHORT drive = 0) {
  BYTE buf[256];
  USHORT size = sizeof buf;
  if (DosQCurDir(drive, buf, &size) != NO_ERROR) return "<error>";
  return reinterpret_cast<char*>(buf);
}

inline mode_t Mode(const std::string& hostPath) {
  struct stat st;
  return lstat(hostPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Mounts a file system of type at dir in a child with a mount namespace of its own (nobody else
// sees the mount) and runs check there. Returns check's result, 77 when mounting is not allowed
// here. Drive descriptors opened before belong to the old namespace: check maps drives afresh.
inline int InMountNamespace(const std::string& type, const std::string& dir,
                            const std::function<int()>& check) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The child leaves with a bare exit_group: it carries the parent's records of threads it
    // does not have, which a sanitizer's exit checks would take for leaks.
    int result = 77;
    if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount(type.c_str(), dir.c_str(), type.c_str(), 0, nullptr) == 0) {
      result = check();
    }
    syscall(SYS_exit_group, result);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
