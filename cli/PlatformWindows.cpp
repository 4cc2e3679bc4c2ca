#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cli/Platform.h"

namespace tessaline::cli {
namespace {

std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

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

int CreateOutputFile(const std::string& path) {
  int fd = _wopen(Utf16(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
  if (fd < 0 && errno == EACCES) {
    const DWORD attributes = ::GetFileAttributesW(Utf16(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
  }
  std::vector<int> lent;  // standard descriptors' numbers, kept open until the file has another
  while (fd >= 0 && fd <= 2) {
    lent.push_back(fd);
    fd = _dup(fd);
  }
  const int error = errno;
  for (const int low : lent) _close(low);
  errno = error;
  return fd;
}

long WriteToDescriptor(int fd, const char* data, std::size_t size) {
  const unsigned chunk = size > (1u << 30) ? 1u << 30 : static_cast<unsigned>(size);
  const int written = _write(fd, data, chunk);
  if (written < 0 && errno == EINVAL) {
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
  std::vector<char*> pointers;
  for (std::string& argument : utf8) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return tessaline::cli::Main(argc, pointers.data());
}
