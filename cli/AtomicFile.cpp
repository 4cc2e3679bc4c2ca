#include "cli/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "cli/Platform.h"

namespace tessaline::cli {
namespace {

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
  throw OutputError(std::string(what) + " " + path + ": " + std::strerror(error));
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.find_last_of(PathSeparators());
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

// Seeded once a thread: asking the processor for a seed costs as much as writing a small file.
std::mt19937_64& Random() {
  thread_local std::mt19937_64 random(std::random_device{}());
  return random;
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

bool SameOutputFile(const std::string& first, const std::string& second) {
  OutputPlace one;
  OutputPlace other;
  if (!ExamineOutputPath(first, one) || !ExamineOutputPath(second, other)) return false;
  if (one.inPlace || other.inPlace || one.exists != other.exists) return false;
  std::error_code failed;
  if (one.exists) return std::filesystem::equivalent(one.target, other.target, failed);
  return std::filesystem::weakly_canonical(one.target, failed) ==
         std::filesystem::weakly_canonical(other.target, failed);
}

AtomicFile::AtomicFile(std::string path, Name name, std::size_t buffer)
    : path_(std::move(path)), target_(path_) {
  OutputPlace place;
  if (name == Name::Entry) {
    OutputEntry entry;
    if (!ExamineOutputEntry(path_, entry)) Fail("cannot create", path_, errno);
    if (entry.other != nullptr)
      throw NotAFileError("cannot write " + path_ + ": " + entry.other + " is in its place");
    place.exists = entry.exists;
    place.mode = entry.mode;
    place.target = path_;
  } else if (!ExamineOutputPath(path_, place)) {
    Fail("cannot create", path_, errno);
  }
  if (place.inPlace) {
    // A device, a FIFO, a directory or a link to nothing yet: opened as it stands, as the link's target
    // is created; a directory fails here with its reason.
    fd_ = CreateOutputFile(path_);
    if (fd_ < 0) Fail("cannot create", path_, errno);
    stream_.emplace(fd_, path_, buffer);
    return;
  }
  target_ = place.target;
  replacing_ = place.exists;
  // An entry of a folder the program fills is made without a name, and named when it is whole: nothing
  // is seen of it before, nothing is left to remove when the program ends, and a new one changes the
  // folder once instead of three times (made, renamed from, renamed to).
  if (name == Name::Entry) {
    fd_ = CreateUnnamedFile(Folder(target_));
    unnamed_ = fd_ >= 0;
  }
  if (fd_ < 0) {
    fd_ = NameBeside(CreateNewFile);
    if (fd_ < 0) Fail("cannot create", path_, errno);
    if (Ending()) {
      Discard();  // made while a signal ends the program, which may have missed it
      Fail("cannot create", path_, EINTR);
    }
  }
  // A file made with the mode a new one gets (as the batch's are) needs no change of mode.
  if (place.exists && place.mode != NewFileMode() && SetFileMode(fd_, place.mode) != 0) {
    const int error = errno;
    Discard();
    Fail("cannot create", path_, error);
  }
  stream_.emplace(fd_, path_, buffer);
}

AtomicFile::~AtomicFile() {
  Discard();
  if (held_ >= 0) CloseDescriptor(held_);
}

void AtomicFile::HoldReplaced() {
  if (replacing_ && held_ < 0) held_ = HoldFile(target_);
}

int AtomicFile::TakeHeld() {
  const int held = held_ >= 0 ? held_ : HoldFile(target_);
  held_ = -1;
  return held;
}

void AtomicFile::StartWriting() {
  if (fd_ < 0 || writingStarted_) return;
  stream_->Flush();
  StartWriteBack(fd_);
  writingStarted_ = true;
}

int AtomicFile::NameBeside(const std::function<int(const std::string&)>& make) {
  for (int attempt = 0;; ++attempt) {
    temporary_ = TemporaryName(target_, Random());
    ticket_ = RememberTemporary(temporary_);
    const int made = make(temporary_);
    if (made >= 0) return made;
    const int error = errno;
    ForgetTemporary(ticket_);
    ticket_ = -1;
    temporary_.clear();
    errno = error;
    if (error != EEXIST || attempt == 100) return -1;
  }
}

void AtomicFile::FailWriting(int error) {
  Discard();
  Fail("cannot write", path_, error);
}

void AtomicFile::MoveOverTarget(int* replaced) {
  const int held = replaced != nullptr && replacing_ ? TakeHeld() : -1;
  if (MoveIntoPlace(temporary_, target_) != 0) {
    const int error = errno;
    if (held >= 0) CloseDescriptor(held);
    FailWriting(error);
  }
  if (replaced != nullptr) *replaced = held;
  temporary_.clear();
  ForgetTemporary(ticket_);
  ticket_ = -1;
}

void AtomicFile::CommitUnnamed(int* replaced) {
  if (replacing_ || NameUnnamedFile(fd_, target_) != 0) {
    // A file stands at the name, or has come there since it was looked at: the new one is named beside
    // it and renamed over it.
    if (!replacing_ && errno != EEXIST) FailWriting(errno);
    if (NameBeside([this](const std::string& name) { return NameUnnamedFile(fd_, name); }) < 0)
      FailWriting(errno);
    MoveOverTarget(replaced);
  }
  const int fd = fd_;
  fd_ = -1;
  unnamed_ = false;
  stream_.reset();
  if (CloseDescriptor(fd) != 0) {
    const int error = errno;
    if (!replacing_) RemoveFile(target_);  // a new file, named and then not written whole
    Fail("cannot write", path_, error);
  }
}

void AtomicFile::Discard() noexcept {
  stream_.reset();  // what it still holds goes into the file that is removed next
  if (fd_ >= 0) CloseDescriptor(fd_);
  fd_ = -1;
  if (!temporary_.empty()) RemoveFile(temporary_);
  temporary_.clear();
  ForgetTemporary(ticket_);
  ticket_ = -1;
}

void AtomicFile::Commit(bool sync, int* replaced) {
  if (replaced != nullptr) *replaced = -1;
  try {
    stream_->Flush();
  } catch (const OutputError&) {
    Discard();
    throw;
  }
  const bool beside = unnamed_ || !temporary_.empty();  // not written in place
  if (sync && beside && SyncDescriptor(fd_) != 0) FailWriting(errno);
  // ext4 writes a file out as it is renamed over another, holding the folder: started here, it is done.
  if (!sync && beside && replacing_ && !writingStarted_) StartWriteBack(fd_);
  if (unnamed_) {
    CommitUnnamed(replaced);
    return;
  }
  const int fd = fd_;
  fd_ = -1;
  if (CloseDescriptor(fd) != 0) FailWriting(errno);
  if (!temporary_.empty()) MoveOverTarget(replaced);
  stream_.reset();
}

}  // namespace tessaline::cli
