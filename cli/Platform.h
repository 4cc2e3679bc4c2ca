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

// Creates or truncates the file at the UTF-8 path for writing, on a descriptor above the standard ones
// (a closed standard descriptor would lend its number, and the listing or a message would land in the
// file) that no child process inherits. Returns -1 with errno set when that fails (EISDIR for a folder
// on Windows too, where the C library says EACCES).
int CreateOutputFile(const std::string& path);

// write(2): the count written, or -1 with errno set; a pipe whose reader has gone fails with EPIPE on
// Windows too (its C library says EINVAL).
long WriteToDescriptor(int fd, const char* data, std::size_t size);

}  // namespace tessaline::cli
