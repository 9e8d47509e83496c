/*
 * Lists a directory by reading blocks of raw getdents64 records and handing each name to a
 * callback until it returns false, the directory ends or a read fails.
 */
#include "platform/kernel/dirread.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>

namespace kernel {
namespace {

// The record getdents64 fills in; the name follows the type byte.
struct DirentHeader {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
};
// The structure is padded to 24 bytes, but the name starts right after the type byte, at 19.
constexpr size_t kNameOffset = offsetof(DirentHeader, d_type) + 1;

constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

int ForEachName(int fd, const std::function<bool(std::string_view, unsigned char)>& visit) {
  std::unique_ptr<char[]> buffer(new char[kBufferSize]);  // no need to clear it
  for (;;) {
    long n = ::syscall(SYS_getdents64, fd, buffer.get(), kBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (long pos = 0; pos < n;) {
      const char* record = buffer.get() + pos;
      const auto* d = reinterpret_cast<const DirentHeader*>(record);
      pos += d->d_reclen;
      const char* name = record + kNameOffset;
      // The name points into the buffer, which the next read overwrites, so visit must copy what
      // it keeps.
      if (!visit(std::string_view(name, std::strlen(name)), d->d_type)) return 0;
    }
  }
}

}  // namespace kernel
