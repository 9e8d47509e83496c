/*
 * A table of patterns and names goes through kernel::MatchWildcard, and each answer is compared
 * with the expected one. The rows pin the corner rules: a closing ".*" also accepts a name without
 * a dot, '?' may match nothing only before a dot or at the end of the name, '*' backtracks, and
 * case is ignored for ASCII letters but not for other bytes.
 */
#include "platform/kernel/wildcard.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* pattern;
  const char* name;
  bool match;
};

TEST(Wildcard, Table) {
  const Case cases[] = {
      {"*.*", "readme.txt", true},
      {"*.*", "README", true},
      {"*.*", ".profile", true},
      {"*.*", "a.b.c", true},
      {"*", "anything.at.all", true},
      {"**.*", "README", true},
      {".*", "README", false},
      {".*", ".profile", true},
      {"*.TXT", "a.txt", true},
      {"*.TXT", "a.txt.bak", false},
      {"*.TXT", "txt", false},
      {"*.txt", "NOTES.TXT", true},
      {"A?.TXT", "A.TXT", true},    // '?' matches nothing at a dot
      {"A?.TXT", "AB.TXT", true},
      {"A?.TXT", "ABC.TXT", false},
      {"FILE?", "FILE", true},      // and nothing at the end
      {"FILE?", "FILE1", true},
      {"FILE?", "FILE12", false},
      {"F??E", "FE", false},        // but nothing only there
      {"README.*", "README", true},
      {"README.*", "readme.md", true},
      {"README.*", "READMEX", false},
      {"report.doc", "REPORT.DOC", true},
      {"report.doc", "report.docx", false},
      {"report.doc", "report", false},
      {"*a", "banana", true},       // backtracking
      {"*an*a", "banana", true},
      {"*n*n*n", "banana", false},
      {"b*n?n*", "banana", true},
      {"*.c", "x.c.c", true},
      {"[a]", "a", false},          // no character classes
      {"\xe4*", "\xc4x", false},    // only a to z fold
  };
  for (const auto& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and the message names the failing pair,
    // since the rows share this one line.
    EXPECT_EQ(kernel::MatchWildcard(c.pattern, c.name), c.match)
        << "pattern '" << c.pattern << "' name '" << c.name << "'";
  }
}

}  // namespace
