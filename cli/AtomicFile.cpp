#include "cli/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

namespace tessaline::cli {
namespace {

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
  throw OutputError(std::string(what) + " " + path + ": " + std::strerror(error));
}

// A closed standard descriptor lends its number to the next file opened: the listing or a message
// would land in the file. Returns a descriptor above standard error, or -1 with errno set.
int AboveStandardDescriptors(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  ::close(fd);
  errno = error;
  return moved;
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

// ".<name>.<8 random letters>", the name cut so the whole stays within a file name's 255 bytes.
std::string TemporaryName(const std::string& target, std::mt19937_64& random) {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = target.substr(Folder(target).size()).substr(0, 200);
  std::string suffix(8, 'x');
  for (char& c : suffix) c = Letters[random() % (sizeof Letters - 1)];
  return Folder(target) + "." + name + "." + suffix;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), target_(path_) {
  struct stat file {};
  struct stat link {};
  const bool exists = ::stat(path_.c_str(), &file) == 0;
  const bool linked = ::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  if ((exists && !S_ISREG(file.st_mode)) || (!exists && linked)) {
    // A device, a FIFO, a directory or a link to nothing yet: opened as it stands, as the link's target
    // is created; a directory fails here with its reason.
    fd_ = AboveStandardDescriptors(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd_ < 0) Fail("cannot create", path_, errno);
    stream_.emplace(fd_, path_);
    return;
  }
  if (linked) {
    char resolved[PATH_MAX];
    if (::realpath(path_.c_str(), resolved) == nullptr) Fail("cannot create", path_, errno);
    target_ = resolved;
  }
  // Seeded once: asking the processor for a seed costs as much as writing a small file.
  thread_local std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(target_, random);
    fd_ = AboveStandardDescriptors(
        ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
      const int error = errno;
      temporary_.clear();
      Fail("cannot create", path_, error);
    }
  }
  if (exists && ::fchmod(fd_, file.st_mode & 07777) != 0) {
    const int error = errno;
    Discard();
    Fail("cannot create", path_, error);
  }
  stream_.emplace(fd_, path_);
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() noexcept {
  stream_.reset();  // what it still holds goes into the file that is removed next
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void AtomicFile::Commit(bool sync) {
  try {
    stream_->Flush();
  } catch (const OutputError&) {
    Discard();
    throw;
  }
  const auto fail = [this] {
    const int error = errno;
    Discard();
    Fail("cannot write", path_, error);
  };
  if (sync && !temporary_.empty() && ::fsync(fd_) != 0) fail();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail();
  if (!temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) fail();
  temporary_.clear();
  stream_.reset();
}

}  // namespace tessaline::cli
