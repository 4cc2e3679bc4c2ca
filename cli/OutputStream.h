#pragma once
// Buffered writing to a file descriptor that reports every failure: a closed pipe, a full disk.

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/Platform.h"

namespace tessaline::cli {

class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an OutputStream into memory throws where its text would pass its limit.
class OutputTooLong : public std::length_error {
 public:
  using std::length_error::length_error;
};

class OutputStream {
 public:
  // `name` says in messages what is written: "standard output", or a file's name.
  OutputStream(int fd, std::string name, std::size_t capacity = 1 << 20);
  // Writes into `memory` instead, up to `limit` bytes: a write past it throws OutputTooLong.
  OutputStream(std::string& memory, std::size_t limit);
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;
  ~OutputStream();  // flushes; a failure then is lost, so callers Flush() themselves

  void Write(std::string_view text) {
    if (text.size() > capacity_ - size_) {
      Spill(text);
    } else {
      std::memcpy(buffer_.get() + size_, text.data(), text.size());
      size_ += text.size();
    }
  }
  // Several pieces at once, with one check for room.
  template <class... Pieces>
  void Write(std::string_view first, Pieces... rest) {
    const std::size_t size = (first.size() + ... + std::string_view(rest).size());
    if (size > capacity_ - size_) {
      Write(first);
      (Write(std::string_view(rest)), ...);
      return;
    }
    char* out = buffer_.get() + size_;
    for (const std::string_view piece : {first, std::string_view(rest)...}) {
      std::memcpy(out, piece.data(), piece.size());
      out += piece.size();
    }
    size_ += size;
  }
  // A long text, such as a block of fibers: written after what is buffered, without a copy into the
  // buffer. Throws OutputError.
  void WriteLong(std::string_view text);
  // Writes out what is buffered. Throws OutputError.
  void Flush();
  // Whether it writes into a regular file, whose pages the writer fills as it writes.
  bool ToRegularFile() const { return IsRegularFile(fd_); }
  // Flushes and closes the descriptor (unless it is standard output). Throws OutputError.
  void Close();

 private:
  void Spill(std::string_view text);
  void WriteAll(std::string_view text);

  int fd_;
  std::string name_;
  std::string* memory_ = nullptr;
  std::size_t limit_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  bool failed_ = false;
};

}  // namespace tessaline::cli
