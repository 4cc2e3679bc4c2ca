#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "cli/Platform.h"

namespace tessaline::cli {

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is reported as a failed write
  std::signal(SIGXFSZ, SIG_IGN);  // and so is a file past the size limit
}

namespace {

// The temporary files a signal removes; what the handler reads is lock-free, as a handler may read.
constexpr std::size_t TemporaryPlaces = 64;
enum : int { PlaceFree, PlaceWriting, PlaceHeld };
struct TemporaryPlace {
  std::atomic<int> state{PlaceFree};
  char path[PATH_MAX];
};
TemporaryPlace temporaries[TemporaryPlaces];
std::atomic<std::size_t> nextPlace{0};
std::atomic<bool> ending{false};
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporariesAndEnd(int signal) {
  ending.store(true);
  for (TemporaryPlace& place : temporaries) {
    if (place.state.load() == PlaceHeld) ::unlink(place.path);
  }
  // SA_RESETHAND has put the default action back: raised again, the signal ends the process as soon as
  // the handler returns, with its own status.
  ::raise(signal);
}

}  // namespace

void RemoveTemporariesOnSignals() {
  static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
  for (const int signal : EndingSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    action.sa_flags = SA_RESETHAND;
    ::sigfillset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

int RememberTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (std::size_t tried = 0; tried < TemporaryPlaces; ++tried) {
    const std::size_t at = nextPlace.fetch_add(1) % TemporaryPlaces;
    int free = PlaceFree;
    if (!temporaries[at].state.compare_exchange_strong(free, PlaceWriting)) continue;
    std::memcpy(temporaries[at].path, path.c_str(), path.size() + 1);
    temporaries[at].state.store(PlaceHeld);
    return static_cast<int>(at);
  }
  return -1;
}

void ForgetTemporary(int ticket) {
  if (ticket >= 0) temporaries[ticket].state.store(PlaceFree);
}

bool Ending() {
  return ending.load();
}

namespace {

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

}  // namespace

int CreateOutputFile(const std::string& path) {
  return AboveStandardDescriptors(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

int CreateNewFile(const std::string& path) {
  return AboveStandardDescriptors(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
}

int CreateUnnamedFile(const std::string& folder) {
#ifdef O_TMPFILE
  // Named later through the descriptor's entry in /proc, without which it could not be named at all.
  static const bool nameable = ::access("/proc/self/fd", X_OK) == 0;
  if (nameable) {
    return AboveStandardDescriptors(
        ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  }
#endif
  errno = EOPNOTSUPP;
  return -1;
}

int NameUnnamedFile(int fd, const std::string& path) {
  // By the descriptor itself where the process may (a capability, or a newer kernel): no path to walk.
  // Otherwise, and from then on, through its entry in /proc.
  static std::atomic<bool> byDescriptor{true};
  if (byDescriptor.load(std::memory_order_relaxed)) {
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return -1;
    byDescriptor.store(false, std::memory_order_relaxed);
  }
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
}

namespace {

// Where a chain of symbolic links to nothing ends: the missing name the last link gives, read relative
// to that link's folder. False with errno set (ELOOP for a chain that does not end).
bool MissingTarget(std::string path, std::string& target) {
  for (int links = 0; links < 40; ++links) {
    char text[PATH_MAX];
    const ssize_t size = ::readlink(path.c_str(), text, sizeof text);
    if (size < 0) {
      if (errno != EINVAL && errno != ENOENT) return false;
      target = path;  // no link: the name the chain ends in
      return true;
    }
    if (static_cast<std::size_t>(size) >= sizeof text) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string next(text, static_cast<std::size_t>(size));
    const std::size_t slash = path.rfind('/');
    path = next.starts_with('/') || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

bool ExamineOutputPath(const std::string& path, OutputPlace& place) {
  struct stat file {};
  struct stat link {};
  place.exists = ::stat(path.c_str(), &file) == 0;
  const bool linked = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  place.inPlace = place.exists && !S_ISREG(file.st_mode);
  place.mode = place.exists ? file.st_mode & 07777 : 0;
  place.target = path;
  if (linked && !place.exists) {
    // A link to nothing yet: its target is made beside where it will be, and appears whole.
    return MissingTarget(path, place.target);
  }
  if (linked && !place.inPlace) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return false;
    place.target = resolved;
  }
  return true;
}

bool ExamineOutputEntry(const std::string& path, OutputEntry& entry) {
  struct stat file {};
  entry = {};
  if (::lstat(path.c_str(), &file) != 0) return errno == ENOENT;
  if (S_ISREG(file.st_mode)) {
    entry.exists = true;
    entry.mode = file.st_mode & 07777;
  } else if (S_ISDIR(file.st_mode)) {
    entry.other = "a folder";
  } else if (S_ISFIFO(file.st_mode)) {
    entry.other = "a FIFO";
  } else if (S_ISCHR(file.st_mode) || S_ISBLK(file.st_mode)) {
    entry.other = "a device";
  } else if (S_ISSOCK(file.st_mode)) {
    entry.other = "a socket";
  }
  return true;
}

unsigned NewFileMode() {
  // Read once, before the workers start: umask(2) sets as it reads.
  static const unsigned mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
  }();
  return mode;
}

int SetFileMode(int fd, unsigned mode) {
  return ::fchmod(fd, static_cast<mode_t>(mode));
}

int SyncDescriptor(int fd) {
  return ::fsync(fd);
}

int CloseDescriptor(int fd) {
  return ::close(fd);
}

int RemoveFile(const std::string& path) {
  return ::unlink(path.c_str());
}

int MoveIntoPlace(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

void StartWriteBack(int fd) {
#ifdef __linux__
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  static_cast<void>(fd);
#endif
}

int HoldFile(const std::string& path) {
  return AboveStandardDescriptors(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

int SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = ::fdatasync(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

int OpenInputFile(const std::string& path, bool& regular) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat file {};
  regular = fd >= 0 && ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode);
  return fd;
}

long ReadFromDescriptor(int fd, char* data, std::size_t size) {
  while (true) {
    const ssize_t got = ::read(fd, data, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

int RewindFile(int fd) {
  return ::lseek(fd, 0, SEEK_SET) == 0 ? 0 : -1;
}

const char* PathSeparators() {
  return "/";
}

std::size_t FileNameLength(const std::string& name) {
  return name.size();
}

std::string FileNameKey(const std::string& name) {
  // The C library's Unicode tables, whatever the locale the user runs under: C.UTF-8's, or under a
  // LOCPATH, where glibc looks for C.UTF-8 in vain (and loses memory doing so), the program's own
  // locale's when it reads UTF-8.
  static const locale_t unicode = [] {
    const locale_t none = static_cast<locale_t>(nullptr);
    const locale_t own =
        std::getenv("LOCPATH") == nullptr ? ::newlocale(LC_CTYPE_MASK, "C.UTF-8", none) : none;
    if (own != none || std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) return own;
    return ::duplocale(LC_GLOBAL_LOCALE);
  }();
  std::string key;
  if (unicode == static_cast<locale_t>(nullptr)) {
    for (const char c : name) key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return key;
  }
  const locale_t before = ::uselocale(unicode);
  std::mbstate_t in{};
  std::mbstate_t out{};
  for (std::size_t at = 0; at < name.size();) {
    wchar_t point = 0;
    std::size_t used = std::mbrtowc(&point, name.data() + at, name.size() - at, &in);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
      point = 0xFFFD;  // no UTF-8: one byte, as Windows reads it
      used = 1;
      in = {};
    }
    char bytes[MB_LEN_MAX];
    const std::size_t size = std::wcrtomb(bytes, static_cast<wchar_t>(::towupper_l(point, unicode)), &out);
    key.append(bytes, size == static_cast<std::size_t>(-1) ? 0 : size);
    at += used == 0 ? 1 : used;
  }
  ::uselocale(before);
  return key;
}

int ProcessorCount() {
  cpu_set_t cores;
  if (::sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(CPU_COUNT(&cores), 1);
}

namespace {

// The address space the process holds now, in bytes; 0 when it cannot be read.
unsigned long long AddressSpaceInUse() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char statm[128] = {};
  const long read = ReadFromDescriptor(fd, statm, sizeof statm - 1);
  ::close(fd);
  if (read <= 0) return 0;
  const long page = ::sysconf(_SC_PAGESIZE);
  return std::strtoull(statm, nullptr, 10) * static_cast<unsigned long long>(page > 0 ? page : 4096);
}

}  // namespace

int WorkerCount() {
  const int cores = ProcessorCount();
  long workers = cores > 2 ? cores - 1 : cores;
  rlimit limit{};
  // Every thread counts against the limit on processes, the calling one too.
  if (::getrlimit(RLIMIT_NPROC, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    workers = std::min<long>(workers, std::max<long>(static_cast<long>(limit.rlim_cur) - 1, 1));
  }
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    // A worker holds the C library's arena of 64 MB of address space, its blocks and its stack; the
    // workers get at most half of what is left, the rest stays for the writer.
    const unsigned long long perWorker = (64ull << 20) + (2ull << 20);
    const unsigned long long used = AddressSpaceInUse();
    const unsigned long long room = limit.rlim_cur > used ? (limit.rlim_cur - used) / 2 : 0;
    workers = std::min<long>(workers, std::max<long>(static_cast<long>(room / perWorker), 1));
  }
  return static_cast<int>(workers);
}

bool AddressSpaceLimited() {
  rlimit limit{};
  return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

bool IsRegularFile(int fd) {
  struct stat file {};
  return ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode);
}

void SmallThreadStacks() {
  pthread_attr_t attributes;
  if (::pthread_attr_init(&attributes) != 0) return;
  if (::pthread_attr_setstacksize(&attributes, 512 << 10) == 0) ::pthread_setattr_default_np(&attributes);
  ::pthread_attr_destroy(&attributes);
}

long WriteToDescriptor(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

}  // namespace tessaline::cli
