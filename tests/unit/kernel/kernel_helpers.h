// Small helpers the kernel tests share.
#pragma once

#include <sys/stat.h>

#include <fstream>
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

inline std::vector<Listed> Search(const std::string& spec, USHORT mask, USHORT* firstRc = nullptr) {
  std::vector<Listed> out;
  FILEFINDBUF buf;
  HDIR h = HDIR_CREATE;
  USHORT count = 1;
  USHORT rc = DosFindFirst2(spec.c_str(), &h, mask, &buf, sizeof buf, &count, 1, 0);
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
