/*
 * Turns an unsigned 64-bit number into decimal text with a comma between groups of three digits:
 * 1234567 becomes 1,234,567.
 */
#include <cstdio>
#include <cstring>

#include "tools/diskstats.h"

VOID FormatCommas(PSZ pszText, ULONGLONG ullValue) {
  CHAR szDigits[21];
  int cDigits = snprintf(szDigits, sizeof szDigits, "%llu", (unsigned long long)ullValue);
  int iOut = 0;
  for (int i = 0; i < cDigits; i++) {
    if (i > 0 && (cDigits - i) % 3 == 0) pszText[iOut++] = ',';
    pszText[iOut++] = szDigits[i];
  }
  pszText[iOut] = '\0';
}
