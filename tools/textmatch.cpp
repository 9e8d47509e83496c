#include "tools/textmatch.h"

#include <cstring>

#include "scan/events.h"
#include "scan/settings.h"

// Scan thread only.
static CHAR patternCopy[81];
// A piece of a line: up to 80 bytes and a NUL.
static const USHORT CB_PIECE = 81;
// Large blocks: each read is a call through the kernel; the pieces are cut the same.
static CHAR readerBuffer[32768];
static USHORT readerUnread;
static USHORT readerNext;
// A read that came back short has met the end of the file: reading again would only cost a
// call that gives nothing.
static BOOL readerAtEnd;

VOID ResetLineReader() {
  readerUnread = 0;
  readerNext = 0;
  readerAtEnd = FALSE;
}

// Keeps at least one whole piece in the buffer, so that only the end of the file cuts one.
static VOID RefillLineReader(HFILE hf, USHORT size) {
  if (readerUnread >= size) return;
  if (readerUnread > 0) memmove(readerBuffer, readerBuffer + readerNext, (size_t)readerUnread);
  readerNext = 0;
  if (readerAtEnd) return;
  USHORT cbFree = (USHORT)(sizeof readerBuffer - readerUnread);
  USHORT cbRead = 0;
  DosRead(hf, readerBuffer + readerUnread, cbFree, &cbRead);
  readerUnread = (USHORT)(readerUnread + cbRead);
  readerAtEnd = cbRead < cbFree;
}

// The next piece, left in the buffer: it ends after the delimiter, at the end of the data or
// after size - 1 bytes. Returns the bytes it takes (0 at the end of the file); *pcStored is its
// length without the delimiter.
static USHORT NextPiece(HFILE hf, USHORT size, CHAR delimiter, PCHAR* ppPiece, size_t* pcStored) {
  RefillLineReader(hf, size);
  if (readerUnread == 0) return 0;
  PCHAR start = readerBuffer + readerNext;
  size_t avail = (size_t)readerUnread < (size_t)(size - 1) ? (size_t)readerUnread : size - 1u;
  const CHAR* found = (const CHAR*)memchr(start, delimiter, avail);
  size_t stored = found ? (size_t)(found - start) : avail;
  size_t consumed = found ? stored + 1 : stored;
  readerNext = (USHORT)(readerNext + consumed);
  readerUnread = (USHORT)(readerUnread - consumed);
  *ppPiece = start;
  *pcStored = stored;
  return (USHORT)consumed;
}

VOID ReadLine(HFILE hf, PCHAR out, USHORT size, PUSHORT pcount, CHAR delimiter) {
  PCHAR piece;
  size_t stored;
  *pcount = NextPiece(hf, size, delimiter, &piece, &stored);
  if (*pcount == 0) {
    out[0] = delimiter;
    return;
  }
  memcpy(out, piece, stored);
  out[stored] = '\0';
}

// Only a to z: the other letters of the code page keep their case.
static VOID FoldAtoZ(PCHAR text, size_t cch) {
  for (size_t i = 0; i < cch; ++i) {
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = (CHAR)(text[i] - 'a' + 'A');
  }
}

// Each piece of a line of up to 80 bytes is compared on its own, its text ending at a NUL as a
// string does; the piece is folded where it lies, since it is not read again.
USHORT FileHasPattern(PCSZ fullName) {
  HFILE hf;
  USHORT action;
  if (DosOpen(fullName, &hf, &action, 0, FILE_NORMAL, FILE_OPEN,
              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, 0) != NO_ERROR) {
    return 0;
  }
  ResetLineReader();
  strcpy(patternCopy, activeSettings.searchPattern);
  size_t cchPattern = strlen(patternCopy);
  BOOL fold = !activeSettings.caseSensitive;
  if (fold) FoldAtoZ(patternCopy, cchPattern);
  USHORT found = 0;
  PCHAR piece;
  size_t stored;
  // Cancel waits on this thread; a large file must not hold it up.
  while (continueScan) {
    if (NextPiece(hf, CB_PIECE, '\n', &piece, &stored) == 0) break;
    size_t cch = strnlen(piece, stored);
    if (fold) FoldAtoZ(piece, cch);
    if (memmem(piece, cch, patternCopy, cchPattern)) {
      found = 1;
      break;
    }
  }
  DosClose(hf);
  return found;
}
