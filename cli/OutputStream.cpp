/*
 * Gathers text in a fixed buffer and passes it on, in the order written, to a descriptor or a
 * caller's string. Whatever bypasses the buffer flushes it first, and a failed write sets failed_,
 * which stops the destructor from flushing again.
 */
#include "cli/OutputStream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "cli/Platform.h"

namespace tessaline::cli {

OutputStream::OutputStream(int fd, std::string name, std::size_t capacity)
    : fd_(fd), name_(std::move(name)), buffer_(new char[capacity]), capacity_(capacity) {}

// The string must outlive the stream, whose destructor may still append to it.
OutputStream::OutputStream(std::string& memory, std::size_t limit)
    : fd_(-1), memory_(&memory), limit_(limit), buffer_(new char[64 * 1024]), capacity_(64 * 1024) {}

OutputStream::~OutputStream() {
  try {
    if (!failed_) Flush();
  } catch (const OutputError&) {
  }
}

void OutputStream::Spill(std::string_view text) {
  Flush();
  if (text.size() >= capacity_) {
    WriteAll(text);
  } else {
    std::memcpy(buffer_.get(), text.data(), text.size());
    size_ = text.size();
  }
}

void OutputStream::WriteLong(std::string_view text) {
  Flush();
  WriteAll(text);
}

void OutputStream::Flush() {
  if (size_ == 0) return;
  const std::size_t pending = size_;
  size_ = 0;  // what failed to go out is not tried again
  WriteAll(std::string_view(buffer_.get(), pending));
}

void OutputStream::WriteAll(std::string_view text) {
  if (memory_ != nullptr) {
    // The min keeps the subtraction from wrapping when the string already exceeds the limit; with
    // limit 100 and 90 bytes held, 11 more are refused whole.
    if (text.size() > limit_ - std::min(limit_, memory_->size())) {
      failed_ = true;
      throw OutputTooLong("the text passes " + std::to_string(limit_) + " bytes");
    }
    memory_->append(text);
    return;
  }
  while (!text.empty()) {
    const long written = WriteToDescriptor(fd_, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero bytes written sets no errno, so it is reported as EIO instead of looping forever.
    if (written <= 0) {
      failed_ = true;
      throw OutputError("cannot write " + name_ + ": " + std::strerror(written < 0 ? errno : EIO));
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void OutputStream::Close() {
  Flush();
  if (fd_ <= STDERR_FILENO) return;
  const int fd = fd_;
  // Cleared before closing, so a repeated Close never touches a descriptor number since reused.
  fd_ = -1;
  if (::close(fd) != 0) {
    failed_ = true;
    throw OutputError("cannot write " + name_ + ": " + std::strerror(errno));
  }
}

}  // namespace tessaline::cli
