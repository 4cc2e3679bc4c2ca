#pragma once
// What tessaline-cli needs from the system that POSIX and Windows give differently, behind one function
// each; the build picks PlatformPosix.cpp or PlatformWindows.cpp, which also hold the program's entry
// (main, or wmain for the UTF-16 arguments of Windows, handed on as UTF-8).

#include <cstddef>
#include <string>

namespace tessaline::cli {

// The program: the arguments in UTF-8, as main receives them on Linux.
int Main(int argc, char** argv);

// Sets the process up before anything is written: a write to a closed pipe fails with EPIPE instead of
// ending the process (POSIX), and the standard streams are binary, so LF stays LF (Windows).
void PrepareStandardStreams();

// Ends the program as SIGINT (Ctrl-C), SIGTERM or SIGHUP would, with their exit status, but removes the
// temporary files named below first (POSIX; on Windows Ctrl-C, Ctrl-Break and a closed console). A
// signal the program was started ignoring (nohup) stays ignored.
void RemoveTemporariesOnSignals();

// Names a temporary file that such a signal removes, from before it is created until ForgetTemporary
// with the ticket returned. A file made while the signal is being handled is removed by its maker.
int RememberTemporary(const std::string& path);
void ForgetTemporary(int ticket);
// True once such a signal has come: the program is ending.
bool Ending();

// Creates or truncates the file at the UTF-8 path for writing, on a descriptor above the standard ones
// (a closed standard descriptor would lend its number, and the listing or a message would land in the
// file) that no child process inherits. Returns -1 with errno set when that fails (EISDIR for a folder
// on Windows too, where the C library says EACCES).
int CreateOutputFile(const std::string& path);

// write(2): the count written, or -1 with errno set; a pipe whose reader has gone fails with EPIPE on
// Windows too (its C library says EINVAL).
long WriteToDescriptor(int fd, const char* data, std::size_t size);

// What the path of an output file names now: whether a regular file is there (and its permission
// bits), and whether the path must be written as it stands: a device (/dev/stdout, NUL), a FIFO or a
// directory (whose opening then fails with its reason). `target` is where a replacement goes: the path,
// or the file a symbolic link leads to, also one that is not there yet. Returns false with errno set
// when the link cannot be followed.
struct OutputPlace {
  bool exists = false;
  bool inPlace = false;
  unsigned mode = 0;
  std::string target;
};
bool ExamineOutputPath(const std::string& path, OutputPlace& place);

// What the entry `path` of a folder is, never looking through a symbolic link: a regular file (`exists`,
// its permission bits in `mode`), a link or nothing (neither: the entry is replaced as it stands), or
// something else, which `other` names: "a folder", "a FIFO", "a device", "a socket". Returns false with
// errno set when the entry cannot be examined.
struct OutputEntry {
  bool exists = false;
  unsigned mode = 0;
  const char* other = nullptr;
};
bool ExamineOutputEntry(const std::string& path, OutputEntry& entry);

// The permission bits a file created now takes (0666 without those of the umask; Windows: 0).
unsigned NewFileMode();

// Creates the file at `path`, which must not exist yet, for writing, as CreateOutputFile does; -1 with
// errno set (EEXIST when it is there) when that fails.
int CreateNewFile(const std::string& path);

// Creates a file without a name in `folder` ("" for the current one), for writing, with the permission
// bits a new file gets (Linux); -1 with errno set where the file system or the platform has none, or
// where it could not be given its name later. Its name comes with NameUnnamedFile; without one, the
// file is gone when closed, whatever ends the program.
int CreateUnnamedFile(const std::string& folder);

// Gives the file of CreateUnnamedFile the name `path`, which must not exist (EEXIST when it does), in
// one step. 0, or -1 with errno.
int NameUnnamedFile(int fd, const std::string& path);

// Gives the open file the permission bits `mode` (POSIX; Windows keeps what it has). 0, or -1 with errno.
int SetFileMode(int fd, unsigned mode);

// Waits until what was written to the descriptor is on the disk. 0, or -1 with errno.
int SyncDescriptor(int fd);

// close(2), unlink(2). 0, or -1 with errno.
int CloseDescriptor(int fd);
int RemoveFile(const std::string& path);

// Puts the file `from` in the place of `to`, in one step, whether or not `to` exists. 0, or -1 with errno.
int MoveIntoPlace(const std::string& from, const std::string& to);

// Starts writing what was written to the descriptor to the disk, without waiting (Linux; elsewhere
// nothing): a later SyncFile then finds it under way or done.
void StartWriteBack(int fd);

// Opens the regular file at `path` for nothing but holding it (-1 when that fails): a file replaced
// while it is held is removed from the disk only when the descriptor is closed, by whoever closes it.
int HoldFile(const std::string& path);

// Waits until the file at `path` is on the disk. 0, or -1 with errno.
int SyncFile(const std::string& path);

// Waits until the names in `folder` (files renamed into it) are on the disk (POSIX; Windows writes
// them through as it renames). 0, or -1 with errno.
int SyncFolder(const std::string& folder);

// Opens the file at `path` for reading: its descriptor, or -1 with errno set; `regular` says whether it
// is a regular file, which RewindFile can take back to its beginning (not a pipe or a device).
int OpenInputFile(const std::string& path, bool& regular);
// read(2): the count read, 0 at the end, or -1 with errno set (EINTR is tried again).
long ReadFromDescriptor(int fd, char* data, std::size_t size);
// Back to the beginning of a regular file. 0, or -1 with errno.
int RewindFile(int fd);

// The length of a file name as the file system counts it against its limit of 255: bytes (POSIX), UTF-16
// units (Windows).
std::size_t FileNameLength(const std::string& name);

// The file name in one case, as a file system that ignores case compares names: Unicode's simple
// upper case (the invariant one on Windows), a byte that is no UTF-8 taken as U+FFFD, as Windows takes it.
//   FileNameKey("c1.inp") == FileNameKey("C1.INP");  FileNameKey("\xE9") == FileNameKey("\xE8")
std::string FileNameKey(const std::string& name);

// The characters that end a folder's name in a path: "/", and "\\" too on Windows.
const char* PathSeparators();

// The processors this process may run on, at least 1.
int ProcessorCount();

// The workers a long Print is composed on when --jobs is not given: one per processor less the
// writer's (on two or fewer, one per processor), within what the process's limits on processes and on
// address space leave room for; at least 1.
int WorkerCount();

// Whether the process runs under a limit on its address space (POSIX's RLIMIT_AS; Windows: never).
bool AddressSpaceLimited();

// Whether the descriptor is a regular file (not a pipe, a terminal or a device).
bool IsRegularFile(int fd);

// Threads started from here on get a stack of what a worker needs (0.5 MB), not the main thread's
// (often 8 MB), so that many workers fit under a limit on address space. Nothing where the platform
// has no such setting.
void SmallThreadStacks();

}  // namespace tessaline::cli
