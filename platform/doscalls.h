// Kernel services: the calls the program makes of its operating system, provided on Linux.
// Results are 0 for success and an error code otherwise, unless a call says differently.
#pragma once

#include <cstddef>
#include <cstdint>

typedef unsigned char UCHAR;
typedef unsigned char BYTE;
typedef char CHAR;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint64_t ULONGLONG;
typedef USHORT BOOL;
typedef void VOID;
typedef void* PVOID;
typedef char* PSZ;
typedef const char* PCSZ;
typedef char* PCHAR;
typedef BYTE* PBYTE;
typedef USHORT* PUSHORT;
typedef ULONG* PULONG;
typedef SHORT* PSHORT;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

typedef USHORT HFILE;
typedef HFILE* PHFILE;
typedef USHORT HDIR;
typedef HDIR* PHDIR;
// A RAM semaphore is a 32-bit word of the caller's, nonzero while set; the calls take its
// address.
typedef void* HSEM;

// Error codes (the host's failures are mapped onto these).
enum : USHORT {
  NO_ERROR = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_TOO_MANY_OPEN_FILES = 4,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_NOT_ENOUGH_MEMORY = 8,
  ERROR_INVALID_DRIVE = 15,
  ERROR_CURRENT_DIRECTORY = 16,
  ERROR_NO_MORE_FILES = 18,
  ERROR_NOT_READY = 21,
  ERROR_WRITE_FAULT = 29,
  ERROR_SHARING_VIOLATION = 32,
  ERROR_NOT_SUPPORTED = 50,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_OPEN_FAILED = 110,
  ERROR_BUFFER_OVERFLOW = 111,
  ERROR_DISK_FULL = 112,
  ERROR_INVALID_LEVEL = 124,
  ERROR_DIR_NOT_EMPTY = 145,
  ERROR_FILENAME_EXCED_RANGE = 206,
  ERROR_SEM_TIMEOUT = 121,
};

// Attribute word.
enum : USHORT {
  FILE_NORMAL = 0x0000,
  FILE_READONLY = 0x0001,
  FILE_HIDDEN = 0x0002,
  FILE_SYSTEM = 0x0004,
  FILE_DIRECTORY = 0x0010,
  FILE_ARCHIVED = 0x0020,
  // In a search's attribute mask, the bits an entry must have (the low byte says what it may
  // have). MUST_HAVE_DIRECTORY returns directories alone and spares the status of every other
  // entry.
  MUST_HAVE_READONLY = 0x0100,
  MUST_HAVE_HIDDEN = 0x0200,
  MUST_HAVE_SYSTEM = 0x0400,
  MUST_HAVE_DIRECTORY = 0x1000,
  MUST_HAVE_ARCHIVED = 0x2000,
};

#define HDIR_CREATE ((HDIR)0xFFFF)

struct FDATE { USHORT day : 5, month : 4, year : 7; };
struct FTIME { USHORT twosecs : 5, minutes : 6, hours : 5; };

// Level-1 search record. Sizes are 64-bit on this host.
struct FILEFINDBUF {
  FDATE fdateCreation;
  FTIME ftimeCreation;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  ULONGLONG cbFile;       // length of the contents
  ULONGLONG cbFileAlloc;  // space taken on the disk
  USHORT attrFile;
  UCHAR cchName;
  CHAR achName[256];
};
typedef FILEFINDBUF* PFILEFINDBUF;

// A search reads its directory once and hands out its entries sorted by name. *phdir
// HDIR_CREATE asks for a new handle; *pcSearch records are asked for, each at a
// sizeof(FILEFINDBUF) stride (pass cbBuf = sizeof(FILEFINDBUF) for one). No matching entry:
// ERROR_NO_MORE_FILES and no search stays open. flFind FIND_NOATTRIBUTES: the caller uses no
// attribute bit but FILE_DIRECTORY, so they are read only where the mask needs them to choose
// entries, and are 0 in the records otherwise. FIND_NOSTATUS (with FIND_NOATTRIBUTES): the
// caller uses only the names and the FILE_DIRECTORY bit, so a regular file or a directory is
// known by the listing's type alone and its sizes, dates and times are 0; links and entries
// of no known type are read as without it.
#define FIND_NOATTRIBUTES 0x0001UL
#define FIND_NOSTATUS 0x0002UL
USHORT DosFindFirst2(PCSZ pszFileSpec, PHDIR phdir, USHORT usAttribute, PVOID pBuf,
                     USHORT cbBuf, PUSHORT pcSearch, USHORT usInfoLevel, ULONG flFind);
USHORT DosFindNext(HDIR hdir, PVOID pBuf, USHORT cbBuf, PUSHORT pcSearch);
USHORT DosFindClose(HDIR hdir);

// Drives: 1 = A:, 2 = B:, ... 26 = Z:; 0 in a drive argument means the current drive.
USHORT DosQCurDisk(PUSHORT pusDisk, PULONG pulLogicalDrives);
// The current directory of a drive, without drive and leading backslash ("" at the root).
// *pcbPathBuf is the buffer's size; ERROR_BUFFER_OVERFLOW when it does not fit.
USHORT DosQCurDir(USHORT usDriveNumber, PBYTE pszPathBuf, PUSHORT pcbPathBuf);
USHORT DosSelectDisk(USHORT usDriveNumber);
USHORT DosChDir(PCSZ pszDirPath, ULONG ulReserved);
// Whether a directory is the host's own root ("/"), whatever drive and name reach it.
BOOL DosIsHostRoot(PCSZ pszDirPath);

// Level 1: allocation figures (64-bit counts on this host). Level 2: volume label.
struct FSALLOCATE {
  ULONG idFileSystem;
  ULONG cSectorUnit;
  ULONGLONG cUnit;
  ULONGLONG cUnitAvail;
  USHORT cbSector;
};
struct FSINFO {
  FDATE fdateCreation;
  FTIME ftimeCreation;
  UCHAR cchVolLabel;
  CHAR szVolLabel[12];
};
// cbInfo: the size of the record (sizeof(FSALLOCATE) or sizeof(FSINFO)).
USHORT DosQFSInfo(USHORT usDriveNumber, USHORT usFSInfoLevel, PBYTE pbInfo, USHORT cbInfo);

// Open flags and modes.
enum : USHORT {
  FILE_OPEN = 0x0001,
  FILE_TRUNCATE = 0x0002,
  FILE_CREATE = 0x0010,
  OPEN_ACCESS_READONLY = 0x0000,
  OPEN_ACCESS_WRITEONLY = 0x0001,
  OPEN_ACCESS_READWRITE = 0x0002,
  OPEN_SHARE_DENYREADWRITE = 0x0010,
  OPEN_SHARE_DENYWRITE = 0x0020,
  OPEN_SHARE_DENYREAD = 0x0030,
  OPEN_SHARE_DENYNONE = 0x0040,
  OPEN_FLAGS_FAIL_ON_ERROR = 0x2000,
  OPEN_FLAGS_DASD = 0x8000,
};
// Files open for reading only, and regular files only; "prn" is the printer; "X:" with
// OPEN_FLAGS_DASD probes the drive.
USHORT DosOpen(PCSZ pszFname, PHFILE phf, PUSHORT pusAction, ULONG ulFSize, USHORT usAttribute,
               USHORT fsOpenFlags, USHORT fsOpenMode, ULONG ulReserved);
USHORT DosRead(HFILE hf, PVOID pBuf, USHORT cbBuf, PUSHORT pcbBytesRead);
USHORT DosWrite(HFILE hf, const void* pBuf, USHORT cbBuf, PUSHORT pcbBytesWritten);
USHORT DosBufReset(HFILE hf);
USHORT DosClose(HFILE hf);

// The printer device "prn" is worked by a print thread of its own: the open of its file, FIFO
// or device, its print command and every write. DosWrite, DosBufReset and DosClose of "prn"
// only hand the bytes over and never wait for the printer; their results say nothing of it.
// DosPrintNotify names who is told how the job ended: pfnEnd(ulOwner, usResult, pszCause),
// once, on the print thread, after DosClose. usResult is 0 when the printer took every byte;
// pszCause then is "", else the command's first line on standard error or the system's
// error text.
typedef VOID (*PFNPRINTEND)(ULONG ulOwner, USHORT usResult, PCSZ pszCause);
USHORT DosPrintNotify(HFILE hf, PFNPRINTEND pfnEnd, ULONG ulOwner);
// Ends every unfinished job told to ulOwner, without waiting: the bytes not yet written are
// dropped, and a print command is ended with its process group (one that has the whole
// listing is first given a moment to finish). Nothing is told to ulOwner once this returns.
// At exit every job is ended so, and waited for.
VOID DosPrintStop(ULONG ulOwner);

USHORT DosQFileMode(PCSZ pszFname, PUSHORT pusAttribute, ULONG ulReserved);
USHORT DosSetFileMode(PCSZ pszFname, USHORT usAttribute, ULONG ulReserved);
USHORT DosDelete(PCSZ pszFname, ULONG ulReserved);
// Deletes a file whatever its attributes, as DosSetFileMode to FILE_NORMAL and then DosDelete
// would, without reading or writing them on the way.
USHORT DosDeleteAny(PCSZ pszFname, ULONG ulReserved);
USHORT DosRmDir(PCSZ pszDirPath, ULONG ulReserved);

// A pass: the calls of this thread between the two (a walk, a delete of a list) keep the
// directories they resolve open, and read each directory's entries once. Passes nest; the
// outermost end lets every directory go.
USHORT DosBeginPass(VOID);
USHORT DosEndPass(VOID);
// What the searches of this thread's pass left out since the last call: entries whose name
// cannot be written as a path (a backslash inside), and directories that could not be read
// whole. Both 0 outside a pass.
USHORT DosTakePassOmissions(PULONG pcUnnamable, PULONG pcUnreadDirs);
// A pass may have the files its file searches return examined ahead of their turn, on the
// read-ahead threads, by pfnExamine: it reads the handle it is given (its reads fail once the
// pass ends) and answers EXAMINED_NO or EXAMINED_YES, or EXAMINED_UNDECIDED when it stopped
// before the end. Null: no file is examined ahead.
enum : USHORT { EXAMINED_NO = 0, EXAMINED_YES = 1, EXAMINED_UNDECIDED = 2 };
typedef USHORT (*PFNEXAMINE)(HFILE hf);
USHORT DosExamineAhead(PFNEXAMINE pfnExamine);
// The examiner's answer for a file of this pass, when the file is the same one and unchanged
// since it was read (device, inode, size, change and modification time of its status now):
// NO_ERROR and *pusAnswer. ERROR_FILE_NOT_FOUND when there is none; the caller examines it.
USHORT DosQueryExamined(PCSZ pszFname, PUSHORT pusAnswer);

// RAM semaphores. A time-out is in milliseconds: -1 none, 0 a test.
#define SEM_INDEFINITE_WAIT (-1L)
#define SEM_IMMEDIATE_RETURN 0L
USHORT DosSemSet(HSEM hsem);
USHORT DosSemClear(HSEM hsem);
USHORT DosSemWait(HSEM hsem, LONG lTimeOut);

struct RESULTCODES {
  USHORT codeTerminate;
  USHORT codeResult;
};
typedef RESULTCODES* PRESULTCODES;
enum : USHORT { EXEC_SYNC = 0, EXEC_ASYNC = 1 };
// pszArgs: program name, NUL, arguments, NUL, NUL. The one program known is "E.EXE", the
// host's text editor on the regular file the arguments name (how it starts:
// platform/kernel/editor.h); it runs on without being waited for, except in a bare terminal,
// which it borrows until it ends. ERROR_OPEN_FAILED: the file is not there or not a regular
// file. ERROR_FILE_NOT_FOUND: the editor could not be started or failed (in a bare terminal:
// ended with a failure); achFailName then names it.
USHORT DosExecPgm(PCHAR achFailName, SHORT cbFailName, USHORT fExecFlags, PCSZ pszArgs,
                  PCSZ pszEnv, PRESULTCODES prescResults, PCSZ pszPgmName);

// *ppEnv: the environment block; *pusOffsetCmd: where in it the command line starts, whose
// first string is the program's own path.
USHORT DosGetEnv(PCHAR* ppEnv, PUSHORT pusOffsetCmd);

enum : USHORT { EXIT_THREAD = 0, EXIT_PROCESS = 1 };
[[noreturn]] VOID DosExit(USHORT fTerminate, USHORT usExitCode);

// The run-time library's thread start: runs start(arg) on a new thread. The stack block is
// the caller's; the host thread runs on a stack of host size. Starting a thread joins the
// previous one started here first. Returns -1 when the thread cannot be created.
int _beginthread(void (*start)(void*), void* stack, unsigned stackSize, void* arg);

// Process start-up, before the program's entry: records the program's own path and maps the
// drives from KESTO_DRIVES (or the default map). A malformed map prints one line to standard
// error and exits with code 2.
void DosStartup(int argc, char** argv);
