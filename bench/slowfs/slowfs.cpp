// A slow file system for the benchmarks: a read-only passthrough of a directory that answers
// every call only after a fixed delay, as a network mount does. Nothing is cached in the
// kernel, so that every status, listing and read pays the delay.
// Usage: slowfs BACKING_DIR MOUNT_POINT DELAY_US (runs in the foreground until unmounted)
#define FUSE_USE_VERSION 31
#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

int backing = -1;
std::chrono::microseconds delay{200};

// The backing directory's name for a path of the mount ("/" is the directory itself).
std::string Rel(const char* path) { return path[1] ? std::string(path + 1) : std::string("."); }

void Wait() { std::this_thread::sleep_for(delay); }

int Errno(int rc) { return rc < 0 ? -errno : rc; }

void* Init(fuse_conn_info*, fuse_config* cfg) {
  cfg->use_ino = 1;
  cfg->attr_timeout = 0;
  cfg->entry_timeout = 0;
  cfg->negative_timeout = 0;
  return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*) {
  Wait();
  return Errno(fstatat(backing, Rel(path).c_str(), st, AT_SYMLINK_NOFOLLOW));
}

int ReadLink(const char* path, char* buf, size_t size) {
  Wait();
  ssize_t n = readlinkat(backing, Rel(path).c_str(), buf, size - 1);
  if (n < 0) return -errno;
  buf[n] = '\0';
  return 0;
}

int OpenDir(const char* path, fuse_file_info* fi) {
  Wait();
  int fd = openat(backing, Rel(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -errno;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return -ENOMEM;
  }
  fi->fh = reinterpret_cast<uint64_t>(dir);
  return 0;
}

int ReadDir(const char*, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info* fi, fuse_readdir_flags) {
  Wait();
  DIR* dir = reinterpret_cast<DIR*>(fi->fh);
  rewinddir(dir);
  while (dirent* d = readdir(dir)) {
    struct stat st {};
    st.st_ino = d->d_ino;
    st.st_mode = static_cast<mode_t>(DTTOIF(d->d_type));
    if (fill(buf, d->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0))) break;
  }
  return 0;
}

int ReleaseDir(const char*, fuse_file_info* fi) {
  closedir(reinterpret_cast<DIR*>(fi->fh));
  return 0;
}

int Open(const char* path, fuse_file_info* fi) {
  Wait();
  if ((fi->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
  int fd = openat(backing, Rel(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Read(const char*, char* buf, size_t size, off_t offset, fuse_file_info* fi) {
  Wait();
  return static_cast<int>(Errno(static_cast<int>(pread(static_cast<int>(fi->fh), buf, size, offset))));
}

int Release(const char*, fuse_file_info* fi) {
  close(static_cast<int>(fi->fh));
  return 0;
}

int StatFs(const char*, struct statvfs* st) {
  Wait();
  return Errno(fstatvfs(backing, st));
}

// Attributes through the backing directory's descriptor of the entry, as *xattr calls need a
// path or a descriptor.
int GetXattr(const char* path, const char* name, char* value, size_t size) {
  Wait();
  std::string at = "/proc/self/fd/" + std::to_string(backing) + "/" + Rel(path);
  ssize_t n = lgetxattr(at.c_str(), name, value, size);
  return n < 0 ? -errno : static_cast<int>(n);
}

int ListXattr(const char* path, char* list, size_t size) {
  Wait();
  std::string at = "/proc/self/fd/" + std::to_string(backing) + "/" + Rel(path);
  ssize_t n = llistxattr(at.c_str(), list, size);
  return n < 0 ? -errno : static_cast<int>(n);
}

int Access(const char* path, int mask) {
  Wait();
  return Errno(faccessat(backing, Rel(path).c_str(), mask, AT_SYMLINK_NOFOLLOW));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || atoi(argv[3]) < 0) {
    fprintf(stderr, "usage: %s BACKING_DIR MOUNT_POINT DELAY_US\n", argv[0]);
    return 2;
  }
  backing = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (backing < 0) {
    perror(argv[1]);
    return 2;
  }
  delay = std::chrono::microseconds(atoi(argv[3]));
  fuse_operations ops{};
  ops.init = Init;
  ops.getattr = GetAttr;
  ops.readlink = ReadLink;
  ops.opendir = OpenDir;
  ops.readdir = ReadDir;
  ops.releasedir = ReleaseDir;
  ops.open = Open;
  ops.read = Read;
  ops.release = Release;
  ops.statfs = StatFs;
  ops.getxattr = GetXattr;
  ops.listxattr = ListXattr;
  ops.access = Access;
  char fsname[] = "-ofsname=slowfs,ro";
  char foreground[] = "-f";
  char* args[] = {argv[0], foreground, fsname, argv[2], nullptr};
  return fuse_main(4, args, &ops, nullptr);
}
