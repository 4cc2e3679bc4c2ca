#pragma once
// A file that appears whole or not at all: written to a temporary file in the same folder and renamed
// over its name only when complete, so a run that fails leaves the file that stood there as it was.
//
//   AtomicFile file("box.svg");      // creates ".box.svg.<random>" beside it
//   file.Stream().Write("<svg>...");
//   file.Commit();                   // flushes, syncs to disk, renames it to box.svg
//   // destroyed without Commit(): the temporary file is removed and box.svg is untouched
//   // ended by Ctrl-C, SIGTERM or SIGHUP: the temporary file is removed too (RemoveTemporariesOnSignals)
//
// A name that stands for something other than a regular file (/dev/null, /dev/full, a FIFO) is written
// in place, without a temporary file: a rename would put a plain file where the device was. A link to a
// regular file stays a link: the file it points to is replaced; a link to nothing yet has its target
// made the same way, whole or not at all. A replaced file keeps its permission bits; hard links to it keep
// the old content. An entry of a folder the program fills (Name::Entry) is written without a name where
// the system allows (Linux), and named when complete.

#include <functional>
#include <optional>
#include <string>

#include "cli/OutputStream.h"

namespace tessaline::cli {

// A file of a batch's folder that is not a regular file: its set fails, the batch goes on.
class NotAFileError : public OutputError {
 public:
  using OutputError::OutputError;
};

// Whether two output paths name one file, so that one would take the other's place: the same regular
// file (through links too), or the same name for a file not there yet. A device is no such file.
bool SameOutputFile(const std::string& first, const std::string& second);

class AtomicFile {
 public:
  // How the name is taken: as a path given by the user, as above; or as an entry of a folder the
  // program fills, which is replaced itself, a symbolic link too (never opened through it), and which
  // must be a regular file, a link or nothing.
  enum class Name { Path, Entry };

  // Throws OutputError "cannot create <path>: <reason>", as for a missing folder or a directory; for
  // an entry that is something else NotAFileError "cannot write <path>: a FIFO is in its place" (a
  // folder, a device, a socket).
  // `buffer` is the stream's: small for a file written by WriteLong alone.
  explicit AtomicFile(std::string path, Name name = Name::Path, std::size_t buffer = std::size_t{1} << 20);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Without Commit(): removes the temporary file.
  ~AtomicFile();

  // Writes into the temporary file; its failures say "cannot write <path>: <reason>".
  OutputStream& Stream() { return *stream_; }
  // Flushes, syncs and renames into place. Throws OutputError "cannot write <path>: <reason>"; the
  // temporary file is then removed and the old file stays. Without `sync` it does not wait for the disk:
  // for many files at once, whose writer syncs them all after them (SyncFile); one that replaces a file
  // only has its writing started, which a rename over a file starts anyway on ext4. With `replaced`
  // the file this one replaces is held open there (-1 when there was none), so that its removal from
  // the disk waits until the descriptor is closed, where the writer likes.
  void Commit(bool sync = true, int* replaced = nullptr);
  // Starts writing what was written so far to the disk, without waiting: on a thread other than the one
  // that commits, so that a sync after Commit(false) finds it done, and a rename over a file on ext4
  // does not start it while holding the folder.
  void StartWriting();
  // Holds the file this one replaces open from now on, for Commit to give as `replaced`: on a thread
  // other than the one that commits. Should another take its place meanwhile, that one is replaced and
  // this one merely held.
  void HoldReplaced();

 private:
  // Names the new file beside its target by make(name) (a descriptor, or 0), under a temporary name
  // not taken yet; -1 with errno when that fails.
  int NameBeside(const std::function<int(const std::string&)>& make);
  // Renames the file named beside over its target, giving the file it replaces as `replaced`.
  void MoveOverTarget(int* replaced);
  void CommitUnnamed(int* replaced);
  // Drops the file and throws "cannot write <path>: <reason>".
  [[noreturn]] void FailWriting(int error);
  // The file held by HoldReplaced, or held now.
  int TakeHeld();
  void Discard() noexcept;

  std::string path_;        // as given, for messages
  std::string target_;      // where the file ends up: the path, or the regular file a link points to
  std::string temporary_;   // empty when written in place
  bool replacing_ = false;  // a regular file stands at target_
  bool unnamed_ = false;    // written without a name, given target_ at Commit
  bool writingStarted_ = false;
  int held_ = -1;  // the file this one replaces, by HoldReplaced
  int fd_ = -1;
  int ticket_ = -1;  // the temporary file's, for a signal that ends the program
  std::optional<OutputStream> stream_;
};

}  // namespace tessaline::cli
