#include "tools/textmatch.h"

#include <algorithm>
#include <cstring>

#include "scan/events.h"
#include "scan/settings.h"

// Each thread that searches has its own: the scan thread, and the read-ahead threads through
// ExamineAhead.
static thread_local CHAR patternCopy[81];
// A piece of a line: up to 80 bytes and a NUL.
static const USHORT CB_PIECE = 81;
// Only a to z: the other letters of the code page keep their case.
static VOID FoldAtoZ(PCHAR text, size_t cch) {
  for (size_t i = 0; i < cch; ++i) {
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = (CHAR)(text[i] - 'a' + 'A');
  }
}

// The pattern search looks at whole blocks at once; the block always begins where a piece
// begins, so pieces lie every 80 bytes from the block's start or from a line feed.
static thread_local CHAR searchBlock[61440];
static const size_t CCH_PIECE = CB_PIECE - 1;

struct BLOCKSCAN {
  size_t cchHave;     // bytes in searchBlock
  BOOL fAtEnd;        // nothing follows them in the file
  size_t ichLine;     // where the line holding ichSeen begins
  size_t ichSeen;     // no line feed lies in [ichLine, ichSeen)
};

// Where the line holding ich begins; ich only grows within one block.
static size_t LineStart(BLOCKSCAN* pScan, size_t ich) {
  if (ich > pScan->ichSeen) {
    const CHAR* lf = (const CHAR*)memrchr(searchBlock + pScan->ichSeen, '\n', ich - pScan->ichSeen);
    if (lf) pScan->ichLine = (size_t)(lf - searchBlock) + 1;
    pScan->ichSeen = ich;
  }
  return pScan->ichLine;
}

// The piece that holds ich: the end of its compared part (before its line feed, its first NUL,
// or its 80th byte) and where the next piece begins. FALSE when the block ends before the piece
// is known.
static BOOL PieceAt(BLOCKSCAN* pScan, size_t ich, size_t* pichText, size_t* pichNext) {
  size_t ichLine = LineStart(pScan, ich);
  size_t ichStart = ichLine + (ich - ichLine) / CCH_PIECE * CCH_PIECE;
  size_t cchAvail = std::min(pScan->cchHave - ichStart, CCH_PIECE);
  const CHAR* lf = (const CHAR*)memchr(searchBlock + ichStart, '\n', cchAvail);
  // Only its line feed, its 80th byte or the end of the file ends a piece.
  if (!lf && cchAvail < CCH_PIECE && !pScan->fAtEnd) return FALSE;
  size_t cchStored = lf ? (size_t)(lf - (searchBlock + ichStart)) : cchAvail;
  *pichText = ichStart + strnlen(searchBlock + ichStart, cchStored);
  *pichNext = ichStart + (lf ? cchStored + 1 : cchStored);
  return TRUE;
}

// Whether a piece of the block holds the pattern; *pichKeep is where the part not yet decided
// begins (a piece start).
static BOOL BlockHasPattern(BLOCKSCAN* pScan, PCSZ pszPattern, size_t cchPattern, size_t* pichKeep) {
  pScan->ichLine = 0;
  pScan->ichSeen = 0;
  size_t ichFrom = 0;
  for (;;) {
    const CHAR* hit = (const CHAR*)memmem(searchBlock + ichFrom, pScan->cchHave - ichFrom, pszPattern,
                                          cchPattern);
    if (!hit) break;
    size_t ich = (size_t)(hit - searchBlock);
    size_t ichText, ichNext;
    if (!PieceAt(pScan, ich, &ichText, &ichNext)) break;
    if (ich + cchPattern <= ichText) return TRUE;
    // The rest of this piece cannot hold it either.
    ichFrom = ichNext;
    if (ichFrom >= pScan->cchHave) break;
  }
  // Pieces that begin before the one holding the last 80 bytes have been decided.
  size_t ichLast = pScan->cchHave > CCH_PIECE ? pScan->cchHave - CCH_PIECE : 0;
  pScan->ichLine = 0;
  pScan->ichSeen = 0;
  size_t ichLine = LineStart(pScan, ichLast);
  *pichKeep = ichLine + (ichLast - ichLine) / CCH_PIECE * CCH_PIECE;
  return FALSE;
}

// Each piece of a line of up to 80 bytes is compared on its own, its text ending at a NUL as a
// string does. Found by searching whole blocks, then checking that the place found lies in the
// compared part of one piece.
// *pfWhole: FALSE when a cancel stopped the reading before the end.
static USHORT HandleHasPattern(HFILE hf, BOOL* pfWhole) {
  strcpy(patternCopy, activeSettings.searchPattern);
  size_t cchPattern = strlen(patternCopy);
  BOOL fold = !activeSettings.caseSensitive;
  if (fold) FoldAtoZ(patternCopy, cchPattern);
  BLOCKSCAN scan = {0, FALSE, 0, 0};
  USHORT found = 0;
  // Bytes of the file before those kept in the block: decided.
  size_t cbDecided = 0;
  // Cancel waits on this thread: a large file must not hold it up, but the first block's worth
  // is always decided, as the file was taken before the cancel.
  while (!scan.fAtEnd && (cbDecided < sizeof searchBlock || continueScan)) {
    USHORT cbFree = (USHORT)(sizeof searchBlock - scan.cchHave);
    USHORT cbRead = 0;
    DosRead(hf, searchBlock + scan.cchHave, cbFree, &cbRead);
    if (fold) FoldAtoZ(searchBlock + scan.cchHave, cbRead);
    scan.cchHave += cbRead;
    // Only a read that gives nothing ends the file: some file systems give less than asked
    // before the end.
    scan.fAtEnd = cbRead == 0;
    if (scan.cchHave == 0) break;
    size_t ichKeep = 0;
    if (BlockHasPattern(&scan, patternCopy, cchPattern, &ichKeep)) {
      found = 1;
      break;
    }
    memmove(searchBlock, searchBlock + ichKeep, scan.cchHave - ichKeep);
    scan.cchHave -= ichKeep;
    cbDecided += ichKeep;
  }
  *pfWhole = found || scan.fAtEnd;
  return found;
}

// A file examined ahead by the pass is not read again while it is the same, unchanged.
USHORT FileHasPattern(PCSZ fullName) {
  USHORT usAnswer;
  if (DosQueryExamined(fullName, &usAnswer) == NO_ERROR) return usAnswer;
  HFILE hf;
  USHORT action;
  if (DosOpen(fullName, &hf, &action, 0, FILE_NORMAL, FILE_OPEN,
              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, 0) != NO_ERROR) {
    return 0;
  }
  BOOL fWhole;
  USHORT found = HandleHasPattern(hf, &fWhole);
  DosClose(hf);
  return found;
}

USHORT ExamineAhead(HFILE hf) {
  BOOL fWhole;
  USHORT found = HandleHasPattern(hf, &fWhole);
  if (found) return EXAMINED_YES;
  return fWhole ? EXAMINED_NO : EXAMINED_UNDECIDED;
}
