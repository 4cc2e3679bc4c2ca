/*
 * Carries out the platform functions on the Windows C runtime and Win32, and holds the program's
 * entry. Paths and arguments are UTF-8 outside and UTF-16 at the system calls, with Utf8 and Utf16
 * converting between them. Functions that call Win32 directly translate its errors into errno
 * where callers need a reason. The temporary files' map is shared with the console handler's
 * thread, so it is touched only under its mutex. Where Windows has no counterpart, a function
 * reports failure or does nothing, as its contract allows.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/Platform.h"

namespace tessaline::cli {
namespace {

// The first call only measures. Its size counts the terminating zero, so 1 means empty text and 0
// a failed conversion; both give "". For "é" it is 3, and dropping the zero leaves two bytes.
std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

// Measures and converts as Utf8 does. With no flags set, bytes that are not UTF-8 become U+FFFD
// instead of failing the call, which FileNameKey relies on.
std::wstring Utf16(const std::string& text) {
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring utf16(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, utf16.data(), size);
  utf16.pop_back();
  return utf16;
}

}  // namespace

void PrepareStandardStreams() {
  // Text mode would write every LF as CR LF; --crlf asks for that where it is wanted.
  for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
}

namespace {

// The temporary files a console's Ctrl-C removes; its handler runs on a thread of its own.
std::mutex temporariesLock;
std::map<int, std::wstring> temporaries;
int nextTicket = 0;
std::atomic<bool> ending{false};

BOOL WINAPI RemoveTemporariesAndEnd(DWORD) {
  // Set before the lock is taken: a thread that registers a path after the map is cleared already
  // finds Ending() true and can remove its own file.
  ending.store(true);
  const std::lock_guard<std::mutex> hold(temporariesLock);
  for (const auto& [ticket, path] : temporaries) _wunlink(path.c_str());
  temporaries.clear();
  return FALSE;  // the default handler then ends the process
}

}  // namespace

void RemoveTemporariesOnSignals() {
  ::SetConsoleCtrlHandler(RemoveTemporariesAndEnd, TRUE);
}

int RememberTemporary(const std::string& path) {
  const std::lock_guard<std::mutex> hold(temporariesLock);
  temporaries.emplace(nextTicket, Utf16(path));
  // Tickets count up under the lock and are not handed out again, so forgetting one after the
  // handler has cleared the map erases nothing.
  return nextTicket++;
}

void ForgetTemporary(int ticket) {
  const std::lock_guard<std::mutex> hold(temporariesLock);
  temporaries.erase(ticket);
}

bool Ending() {
  return ending.load();
}

int CreateOutputFile(const std::string& path) {
  int fd = _wopen(Utf16(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
  if (fd < 0 && errno == EACCES) {
    const DWORD attributes = ::GetFileAttributesW(Utf16(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
  }
  std::vector<int> lent;  // standard descriptors' numbers, kept open until the file has another
  // Each low number stays open while the next is sought, otherwise _dup could hand it out again.
  // With 0, 1 and 2 all closed, the file moves from 0 to 1 to 2 to 3, and then the three are
  // closed. A failed _dup ends the loop with -1, its errno kept across the closes.
  while (fd >= 0 && fd <= 2) {
    lent.push_back(fd);
    fd = _dup(fd);
  }
  const int error = errno;
  for (const int low : lent) _close(low);
  errno = error;
  return fd;
}

int CreateNewFile(const std::string& path) {
  const int fd = _wopen(Utf16(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                        _S_IREAD | _S_IWRITE);
  if (fd < 0 || fd > 2) return fd;
  const int moved = _dup(fd);  // a standard descriptor's number: the file takes another
  const int error = errno;
  _close(fd);
  errno = error;
  return moved;
}

bool AddressSpaceLimited() {
  return false;
}

int CreateUnnamedFile(const std::string&) {
  errno = ENOSYS;  // a file is made under a temporary name instead
  return -1;
}

int NameUnnamedFile(int, const std::string&) {
  errno = ENOSYS;
  return -1;
}

bool ExamineOutputPath(const std::string& path, OutputPlace& place) {
  const DWORD attributes = ::GetFileAttributesW(Utf16(path).c_str());
  place.exists = attributes != INVALID_FILE_ATTRIBUTES;
  // A device (NUL, CON, nul.txt in any folder) opens as one, whatever attributes Windows gives it (some
  // give a device those of a file, and a rename over it fails); a folder fails as it opens.
  bool device = false;
  // A path without attributes is probed too, since a device name may report none. Folders are left
  // out: they are recognised by their attribute.
  if (!place.exists || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // Access 0 asks only to query, and full sharing keeps the probe from colliding with a program
    // that has the file open.
    const HANDLE handle =
        ::CreateFileW(Utf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      device = ::GetFileType(handle) != FILE_TYPE_DISK;
      ::CloseHandle(handle);
    }
  }
  // A device thus gives exists false and inPlace true, a folder both true, a regular file only
  // exists, and a missing path neither.
  if (device) place.exists = false;
  place.inPlace = device || (place.exists && (attributes & FILE_ATTRIBUTE_DIRECTORY));
  place.mode = 0;
  place.target = path;
  return true;
}

bool ExamineOutputEntry(const std::string& path, OutputEntry& entry) {
  entry = {};
  const DWORD attributes = ::GetFileAttributesW(Utf16(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    entry.other = "a folder";
  } else {
    entry.exists = true;
  }
  return true;
}

unsigned NewFileMode() {
  return 0;
}

int SetFileMode(int, unsigned) {
  return 0;
}

int SyncDescriptor(int fd) {
  return _commit(fd);
}

int CloseDescriptor(int fd) {
  return _close(fd);
}

int RemoveFile(const std::string& path) {
  return _wunlink(Utf16(path).c_str());
}

int MoveIntoPlace(const std::string& from, const std::string& to) {
  // Write-through makes the call return only once the move is on the disk, which is why SyncFolder
  // has nothing left to do.
  if (::MoveFileExW(Utf16(from).c_str(), Utf16(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return -1;
}

void StartWriteBack(int) {}

int HoldFile(const std::string&) {
  return -1;
}

int SyncFile(const std::string& path) {
  // FlushFileBuffers needs a handle with write access, though nothing is written through this one.
  const HANDLE handle = ::CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
    return -1;
  }
  const bool flushed = ::FlushFileBuffers(handle);
  ::CloseHandle(handle);
  if (flushed) return 0;
  errno = EIO;
  return -1;
}

int SyncFolder(const std::string&) {
  return 0;
}

int OpenInputFile(const std::string& path, bool& regular) {
  const int fd = _wopen(Utf16(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  struct _stat64 file {};
  regular = fd >= 0 && _fstat64(fd, &file) == 0 && (file.st_mode & _S_IFMT) == _S_IFREG;
  return fd;
}

long ReadFromDescriptor(int fd, char* data, std::size_t size) {
  // _read takes an unsigned count and returns an int, so a request is cut to 1 GiB. A larger one
  // comes back short, and the caller has to ask again for the rest.
  return _read(fd, data, size > (1u << 30) ? 1u << 30 : static_cast<unsigned>(size));
}

int RewindFile(int fd) {
  return _lseeki64(fd, 0, SEEK_SET) == 0 ? 0 : -1;
}

const char* PathSeparators() {
  return "/\\";
}

std::size_t FileNameLength(const std::string& name) {
  return Utf16(name).size();
}

std::string FileNameKey(const std::string& name) {
  const std::wstring wide = Utf16(name);
  if (wide.empty()) return {};
  // This mapping goes unit for unit, so a buffer of the same length is enough. If it fails, the
  // key is empty.
  std::wstring upper(wide.size(), L'\0');
  const int size =
      ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(), static_cast<int>(wide.size()),
                      upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0);
  upper.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return Utf8(upper.c_str());
}

int ProcessorCount() {
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

int WorkerCount() {
  const int cores = ProcessorCount();
  // One processor is left to the writer when there are more than two: 8 give 7 workers, 2 give 2.
  return cores > 2 ? cores - 1 : cores;
}

bool IsRegularFile(int fd) {
  struct _stat64 file {};
  return ::_fstat64(fd, &file) == 0 && (file.st_mode & _S_IFMT) == _S_IFREG;
}

void SmallThreadStacks() {}

long WriteToDescriptor(int fd, const char* data, std::size_t size) {
  // Cut to 1 GiB as in ReadFromDescriptor, so a count below `size` is no error and the caller
  // continues from there.
  const unsigned chunk = size > (1u << 30) ? 1u << 30 : static_cast<unsigned>(size);
  const int written = _write(fd, data, chunk);
  if (written < 0 && errno == EINVAL) {
    // Read straight after the failed write, before another call can replace it. An EINVAL with a
    // different cause stays EINVAL.
    const DWORD error = ::GetLastError();
    // Windows says "no data" when the reader has gone, Wine "not connected".
    if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED)
      errno = EPIPE;
  }
  return written;
}

}  // namespace tessaline::cli

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> utf8;
  utf8.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) utf8.push_back(tessaline::cli::Utf8(argv[i]));
  // Taken only when `utf8` is complete, because a growing vector could move its strings and leave
  // these pointers dangling. The strings outlive the call to Main.
  std::vector<char*> pointers;
  for (std::string& argument : utf8) pointers.push_back(argument.data());
  // Keeps argv[argc] null, as main guarantees.
  pointers.push_back(nullptr);
  return tessaline::cli::Main(argc, pointers.data());
}
