// A file system for tests that takes changes of a file's mode and extended attributes, says
// they were made, and drops them, as some FUSE file systems do. Everything else reads the
// backing directory it is given.
//   droppingfs BACKING MOUNTPOINT [fuse options]
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

std::string backing;

std::string Backed(const char* path) { return backing + path; }

int Result(int rc) { return rc < 0 ? -errno : rc; }

void* Init(fuse_conn_info*, fuse_config* config) {
  // Every status is asked afresh: a dropped change must not hide behind a cached one.
  config->attr_timeout = 0;
  config->entry_timeout = 0;
  config->negative_timeout = 0;
  return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*) {
  return Result(::lstat(Backed(path).c_str(), st));
}

int ReadDir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
  DIR* dir = ::opendir(Backed(path).c_str());
  if (!dir) return -errno;
  while (dirent* entry = ::readdir(dir)) fill(buf, entry->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  ::closedir(dir);
  return 0;
}

int Open(const char* path, fuse_file_info* fi) {
  int fd = ::open(Backed(path).c_str(), fi->flags & ~O_NOFOLLOW);
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Read(const char*, char* buf, size_t size, off_t offset, fuse_file_info* fi) {
  return Result(static_cast<int>(::pread(static_cast<int>(fi->fh), buf, size, offset)));
}

int Release(const char*, fuse_file_info* fi) { return Result(::close(static_cast<int>(fi->fh))); }

int StatFs(const char* path, struct statvfs* st) { return Result(::statvfs(Backed(path).c_str(), st)); }

int GetXattr(const char* path, const char* name, char* value, size_t size) {
  return Result(static_cast<int>(::lgetxattr(Backed(path).c_str(), name, value, size)));
}

int ListXattr(const char* path, char* list, size_t size) {
  return Result(static_cast<int>(::llistxattr(Backed(path).c_str(), list, size)));
}

// The two changes it takes and drops.
int ChangeMode(const char*, mode_t, fuse_file_info*) { return 0; }
int SetXattr(const char*, const char*, const char*, size_t, int) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  backing = argv[1];
  fuse_operations ops{};
  ops.init = Init;
  ops.getattr = GetAttr;
  ops.readdir = ReadDir;
  ops.open = Open;
  ops.read = Read;
  ops.release = Release;
  ops.statfs = StatFs;
  ops.getxattr = GetXattr;
  ops.listxattr = ListXattr;
  ops.chmod = ChangeMode;
  ops.setxattr = SetXattr;
  std::vector<char*> args = {argv[0]};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  return fuse_main(static_cast<int>(args.size()), args.data(), &ops, nullptr);
}
