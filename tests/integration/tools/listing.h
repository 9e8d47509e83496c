// The printed listing of Print as the printer must receive it, a list filled to print, what a
// printer received, and what a message box said.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pmwin.h"
#include "resources/kestodlg.h"

// The listing written out by hand: 46 entries a page, each page closed by the rule and a form feed.
inline std::string Listing(const std::vector<std::string>& entries) {
  const std::string title = "KESTO                       File Listing                         Page:    ";
  const std::string rule = std::string(80, '_') + "\r\n";
  std::string out;
  for (size_t first = 0, page = 1; first < entries.size(); first += 46, ++page) {
    char number[8];
    snprintf(number, sizeof number, "%3zu", page);
    out += title + number + "\r\n" + "\r\n" + "File Names\r\n" + rule + "\r\n";
    for (size_t i = first; i < entries.size() && i < first + 46; ++i) out += entries[i] + "\r\n";
    out += rule + "\f\r\n";
  }
  return out;
}

// The dialog's IDC_LIST holding exactly these entries.
inline void FillList(HWND hwnd, const std::vector<std::string>& entries) {
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_DELETEALL, MPVOID, MPVOID);
  for (const std::string& e : entries) {
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(e.c_str()));
  }
}

// A message box's words as one line: borders, shading and line breaks gone.
inline std::string Words(const std::string& screen) {
  std::string out;
  std::istringstream words(screen);
  for (std::string word; words >> word;) {
    if (word.find("\xe2\x94") != std::string::npos || word.find("\xe2\x96") != std::string::npos) continue;
    out += (out.empty() ? "" : " ") + word;
  }
  return out;
}

// Every byte of a file, as the printer or a capture wrote it.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}
