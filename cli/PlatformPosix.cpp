#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "cli/Platform.h"

namespace tessaline::cli {

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is reported as a failed write
  std::signal(SIGXFSZ, SIG_IGN);  // and so is a file past the size limit
}

int CreateOutputFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd >= 0 && fd <= STDERR_FILENO) {
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int error = errno;
    ::close(fd);
    fd = moved;
    errno = error;
  }
  return fd;
}

long WriteToDescriptor(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

}  // namespace tessaline::cli

int main(int argc, char** argv) {
  return tessaline::cli::Main(argc, argv);
}
