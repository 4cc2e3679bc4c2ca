#include "cli/BatchRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/AtomicFile.h"
#include "cli/PartsRun.h"
#include "cli/Platform.h"
#include "composition/Composition.h"
#include "properties/PropertiesTable.h"
#include "properties/SectionProperties.h"
#include "sections/SectionFile.h"

namespace tessaline::cli {
namespace {

using Clock = std::chrono::steady_clock;

// The summary's bytes kept in memory before they go into its file.
constexpr std::size_t SummaryInMemory = std::size_t{1} << 20;

// The longest file name of Linux's file systems.
constexpr std::size_t MaxFileName = 255;

class InputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The section file, read in pieces; its failures throw InputFileError "cannot read FILE: reason".
class InputFile {
 public:
  explicit InputFile(const std::string& path) : path_(path), fd_(OpenInputFile(path, regular_)) {
    if (fd_ < 0) Fail();
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() { CloseDescriptor(fd_); }

  // A regular file, which can be read again; not a pipe or a device.
  bool Regular() const { return regular_; }
  std::size_t Read(char* buffer, std::size_t size) {
    const long got = ReadFromDescriptor(fd_, buffer, size);
    if (got < 0) Fail();
    return static_cast<std::size_t>(got);
  }
  void Rewind() {
    if (RewindFile(fd_) != 0) Fail();
  }

 private:
  [[noreturn]] void Fail() const {
    throw InputFileError("cannot read " + path_ + ": " + std::strerror(errno));
  }

  std::string path_;
  bool regular_ = false;
  int fd_;
};

// The progress line on a terminal's standard error, and the messages that interrupt it.
class Progress {
 public:
  Progress() : terminal_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { Clear(); }

  // The sets begin now: the time left is reckoned from here.
  void Begin() { setsStart_ = Clock::now(); }

  // Redrawn ten times a second at most, and only once the run has taken half a second.
  void Update(std::size_t done, std::size_t total, std::int64_t fibers) {
    if (!terminal_) return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::milliseconds(500)) return;
    if (shown_ > 0 && now - drawn_ < std::chrono::milliseconds(100)) return;
    drawn_ = now;
    std::string text = std::to_string(done) + " of " + std::to_string(total) + " sets, " +
                       std::to_string(fibers) + (fibers == 1 ? " fiber" : " fibers");
    if (done > 0 && done < total) {
      const double seconds = std::chrono::duration<double>(now - setsStart_).count() /
                             static_cast<double>(done) * static_cast<double>(total - done);
      text += ", " + TimeText(seconds) + " left";
    }
    const std::size_t width = std::max(text.size(), shown_);
    std::cerr << '\r' << text << std::string(width - text.size(), ' ') << std::flush;
    shown_ = width;
  }

  void Message(std::string_view message) {
    Clear();
    std::cerr << "tessaline-cli: " << message << '\n';
  }

  void Clear() {
    if (shown_ == 0) return;
    std::cerr << '\r' << std::string(shown_, ' ') << '\r' << std::flush;
    shown_ = 0;
  }

 private:
  static std::string TimeText(double seconds) {
    const long long whole = static_cast<long long>(seconds + 0.999);
    if (whole < 60) return std::to_string(whole) + " s";
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
  }

  bool terminal_;
  Clock::time_point start_;
  Clock::time_point setsStart_ = start_;
  Clock::time_point drawn_;
  std::size_t shown_ = 0;  // the width of the line on screen; 0 when none is
};

std::string_view Extension(OutputFormat format) {
  switch (format) {
    case OutputFormat::Csv:
      return ".csv";
    case OutputFormat::OpenSees:
      return ".tcl";
    case OutputFormat::OpenSeesPy:
      return ".py";
    case OutputFormat::Abaqus:
      break;
  }
  return ".inp";
}

// Up to `count` threads doing `work`: fewer, down to none, where the system starts no more.
std::vector<std::thread> StartThreads(std::size_t count, const std::function<void()>& work) {
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < count; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  return threads;
}

// The sets' files on their way to the disk: each is committed without waiting for it, the files they
// replace are closed (and so removed from the disk, which is slow) on threads of their own, and SyncAll
// waits for every file, many at once, before the summary says they are written. Neither the whole file
// system is synced (other programs' writing too) nor one file at a time.
class SetFiles {
 public:
  SetFiles() {
    // Fewer threads, down to none: the replaced files are then closed as they come.
    closers_ = StartThreads(Closers, [this] { CloseReplaced(); });
  }
  SetFiles(const SetFiles&) = delete;
  SetFiles& operator=(const SetFiles&) = delete;
  ~SetFiles() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      done_ = true;
    }
    wake_.notify_all();
    for (std::thread& closer : closers_) closer.join();
    for (const int fd : replaced_) CloseDescriptor(fd);
  }

  // The set's file is in its place; `replaced` holds the file it replaced, or is -1.
  void Committed(std::string path, int replaced) {
    paths_.push_back(std::move(path));
    if (replaced < 0) return;
    bool wake = false;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      if (!closers_.empty() && replaced_.size() < MaxReplaced) {
        replaced_.push_back(replaced);
        replaced = -1;
        // The closers are woken for many files at once: a wake-up costs this thread a system call.
        wake = replaced_.size() % ClosedTogether == 0;
      }
    }
    if (replaced >= 0) {
      CloseDescriptor(replaced);
    } else if (wake) {
      wake_.notify_all();
    }
  }

  // Every file committed, and their names in `folder`, on the disk. Throws OutputError "cannot write
  // FILE: reason" for the first that fails.
  void SyncAll(const std::string& folder) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::optional<std::pair<std::size_t, int>> failure;  // the first file that failed, and why
    const auto sync = [&] {
      for (std::size_t i = next++; i < paths_.size(); i = next++) {
        if (SyncFile(paths_[i]) == 0) continue;
        const std::lock_guard<std::mutex> hold(failureLock);
        if (!failure || i < failure->first) failure.emplace(i, errno);
      }
    };
    std::vector<std::thread> syncers =
        StartThreads(std::min<std::size_t>(Syncers, std::max<std::size_t>(paths_.size(), 1)) - 1, sync);
    sync();
    for (std::thread& syncer : syncers) syncer.join();
    if (failure)
      throw OutputError("cannot write " + paths_[failure->first] + ": " + std::strerror(failure->second));
    if (SyncFolder(folder) != 0) throw OutputError("cannot write " + folder + ": " + std::strerror(errno));
  }

 private:
  // Waits of a disk run side by side: the syncs, and the removals of the replaced files.
  static constexpr std::size_t Closers = 16;  // a removal waits on the disk (a discard of its blocks, say)
  static constexpr std::size_t Syncers = 64;
  static constexpr std::size_t MaxReplaced = 256;  // held open at most, far below any descriptor limit
  static constexpr std::size_t ClosedTogether = 32;

  void CloseReplaced() {
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
      wake_.wait(hold, [this] { return done_ || replaced_.size() >= ClosedTogether; });
      if (replaced_.empty()) return;
      while (!replaced_.empty()) {
        const int fd = replaced_.back();
        replaced_.pop_back();
        hold.unlock();
        CloseDescriptor(fd);
        hold.lock();
      }
    }
  }

  std::vector<std::string> paths_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::vector<int> replaced_;
  bool done_ = false;
  std::vector<std::thread> closers_;
};

// The text of a set's file kept in memory when a worker composes it: a longer set is composed again
// by the writer, straight into its file, on as many threads as a single run would take.
constexpr std::size_t SetTextInMemory = std::size_t{1} << 20;

// A set on its way from the section file to its file: what the writer needs of it, in the file's order.
struct SetItem {
  std::optional<SectionSet> set;  // none for a message alone
  std::string message;            // a set that fails before it is composed, or the file that cannot be read
  bool last = false;              // the file could not be read on: nothing follows
  std::string fileName;
  // Composed, when the set has no message:
  std::optional<std::pair<std::size_t, std::string>> nameError;  // the part whose name fails, and why
  std::optional<CompositionResult> result;
  std::string text;    // the file's bytes
  bool again = false;  // past SetTextInMemory, or short of memory: the writer composes it itself
  std::string summaryRow;
  // The set's file, written and not yet named, when it printed and the worker could make it.
  std::unique_ptr<AtomicFile> file;
};

// Composes sets on worker threads, as many at once as there are workers and a few more, and gives them
// back strictly in the order they came: the messages and files come out as one loop would make them.
// Without workers (one processor, or none could be started) each set is composed when it is taken.
class SetComposer {
 public:
  SetComposer(int workers, std::function<void(SetItem&)> compose) : compose_(std::move(compose)) {
    threads_ = StartThreads(static_cast<std::size_t>(std::max(workers, 0)), [this] { Work(); });
    // A few sets a worker, each holding its file open until it is named: at most 64 at once.
    window_ = std::min<std::size_t>(4 * threads_.size(), 64);
  }
  SetComposer(const SetComposer&) = delete;
  SetComposer& operator=(const SetComposer&) = delete;
  ~SetComposer() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Whether sets should be given now: the window is at most half full, so that they go to the workers
  // many at a time, each wake-up costing the giver a system call.
  bool Wanted() const { return items_.size() <= window_ / 2; }
  // Whether another set may be given before the oldest is taken.
  bool Room() const { return items_.size() <= window_; }
  bool Empty() const { return items_.empty(); }

  // A set for the workers, who start on it at the next Wake.
  void Give(SetItem item) {
    auto entry = std::make_unique<Entry>();
    entry->item = std::move(item);
    entry->composed = !entry->item.set;  // a message alone needs nothing
    const std::lock_guard<std::mutex> hold(lock_);
    items_.push_back(std::move(entry));
  }
  // Wakes the workers that wait for sets.
  void Wake() {
    bool idle = false;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      idle = idle_ > 0;
    }
    if (idle) work_.notify_all();
  }

  // The oldest set given, composed.
  SetItem Take() {
    std::unique_lock<std::mutex> hold(lock_);
    Entry& oldest = *items_.front();
    if (!oldest.composed && !oldest.taken) {
      // No worker has it yet: composed here rather than waited for.
      oldest.taken = true;
      hold.unlock();
      compose_(oldest.item);
      hold.lock();
      oldest.composed = true;
    }
    done_.wait(hold, [&] { return oldest.composed; });
    SetItem item = std::move(oldest.item);
    items_.pop_front();
    return item;
  }

 private:
  struct Entry {
    SetItem item;
    bool taken = false;
    bool composed = false;
  };

  void Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      Entry* next = nullptr;
      ++idle_;
      work_.wait(hold, [&] {
        if (stop_) return true;
        for (const std::unique_ptr<Entry>& entry : items_) {
          if (!entry->taken && !entry->composed) {
            next = entry.get();
            return true;
          }
        }
        return false;
      });
      --idle_;
      if (next == nullptr) return;
      next->taken = true;
      hold.unlock();
      compose_(next->item);
      hold.lock();
      next->composed = true;
      if (next == items_.front().get()) done_.notify_one();
    }
  }

  std::function<void(SetItem&)> compose_;
  std::vector<std::thread> threads_;
  std::size_t window_ = 0;
  std::mutex lock_;               // guards what follows
  std::condition_variable work_;  // a set is given, or the run ends
  std::condition_variable done_;  // the oldest set is composed
  std::deque<std::unique_ptr<Entry>> items_;
  int idle_ = 0;  // workers waiting for a set
  bool stop_ = false;
};

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, in any case, alone or before a '.' (an
// extension) or spaces: names Windows opens as its devices in every folder.
bool IsDeviceName(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
         stem[3] <= '9';
}

}  // namespace

std::string SetNameProblem(std::string_view name, std::string_view extension) {
  if (name.empty()) return "the set has no name";
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return "the set's name is not a plain file name: it holds a control character";
  const std::string quoted = "set '" + std::string(name) + "'";
  const std::string notPlain = quoted + " is not a plain file name: ";
  // What Windows takes for a folder, a drive, a stream or a pattern; a section file travels.
  const std::size_t reserved = name.find_first_of("/\\:*?\"<>|");
  if (reserved != std::string_view::npos) return notPlain + "it holds a '" + name[reserved] + "'";
  if (name[0] == '.') return notPlain + "it begins with a '.'";
  // Windows drops a trailing dot or space: "C1." and "C1" would be one file.
  if (name.back() == '.') return notPlain + "it ends in a '.'";
  if (name.back() == ' ') return notPlain + "it ends in a space";
  if (IsDeviceName(name)) return notPlain + "Windows keeps the name for a device";
  if (FileNameLength(std::string(name) + std::string(extension)) > MaxFileName) {
    return notPlain + "with " + std::string(extension) + " it is longer than " + std::to_string(MaxFileName) +
           " bytes";
  }
  if (FileNameKey(std::string(name) + std::string(extension)) == FileNameKey("summary.csv"))
    return quoted + " would overwrite summary.csv";
  return "";
}

namespace {

// The set's row of summary.csv.
std::string SummaryRow(const SectionSet& set, const SectionProperties& whole, std::string_view lineEnd) {
  std::string row =
      CsvCell(set.name) + "," + std::to_string(set.parts.size()) + "," + std::to_string(whole.fiberCount);
  for (const std::string& cell : SummaryCells(whole)) row += "," + cell;
  row += lineEnd;
  return row;
}

}  // namespace

int RunBatch(const CommandLine& line, std::string_view decimalSeparator) {
  Progress progress;
  const std::string& path = *line.batchPath;
  const auto where = [&](std::size_t row) { return path + ":" + std::to_string(row) + ": "; };
  // The file is read through once before anything is written, so that what spoils it writes nothing;
  // then again, set by set. What cannot be read twice (a pipe) is kept as read the first time.
  std::optional<InputFile> input;
  std::string kept;
  std::size_t total = 0;
  try {
    input.emplace(path);
    SectionFileReader check([&](char* buffer, std::size_t size) {
      const std::size_t got = input->Read(buffer, size);
      if (!input->Regular()) kept.append(buffer, got);
      return got;
    });
    while (check.Next()) ++total;
    if (input->Regular()) input->Rewind();
  } catch (const InputFileError& error) {
    progress.Message(error.what());
    return 1;
  } catch (const SectionFileError& error) {
    progress.Message(where(error.Row()) + error.what());
    return 1;
  }
  std::string_view rest = kept;
  SectionFileReader reader([&](char* buffer, std::size_t size) {
    if (input->Regular()) return input->Read(buffer, size);
    const std::size_t given = std::min(size, rest.size());
    std::copy_n(rest.data(), given, buffer);
    rest.remove_prefix(given);
    return given;
  });

  const std::string& folder = *line.outDir;
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    progress.Message("cannot create " + folder + ": " + made.message());
    return 3;
  }
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  const std::string_view extension = Extension(line.format);
  const std::string_view lineEnd = line.crlf ? "\r\n" : "\n";

  // The summary, kept in memory while it is short, then written as it grows into its file, which takes
  // its place once the sets are on the disk.
  const std::string summaryPath = prefix + "summary.csv";
  std::optional<AtomicFile> summaryFile;
  bool summaryLost = false;  // a part of it could not be written
  std::string summary = "set,parts,fibers";
  for (const std::string& column : SummaryColumns()) summary += "," + column;
  summary += lineEnd;
  RunOutput output = RunOutputOf(line);
  output.wholeProperties = true;                          // for the summary
  if (output.jobs == 0) output.jobs = DefaultJobs(true);  // every set into a file of its own
  const CompositionOptions options = CompositionOptionsOf(output, decimalSeparator);
  bool failed = false;
  bool stopped = false;  // by a file that could not be written
  std::int64_t fibers = 0;
  // Each file name in one case, with the set that has it and the set's row.
  std::map<std::string, std::pair<std::string, std::size_t>> fileNames;
  SetFiles setFiles;
  const auto spill = [&] {
    if (!summaryFile) summaryFile.emplace(summaryPath, AtomicFile::Name::Entry);
    summaryFile->Stream().Write(summary);
    summary.clear();
  };
  // Sets are composed on workers, into memory, while this thread writes the files of those before
  // them; a set's messages and file come in the file's order all the same.
  RunOutput inMemory = output;
  inMemory.jobs = 1;
  const auto compose = [&](SetItem& item) {
    try {
      const SectionSet& set = *item.set;
      std::optional<Composition> composition;
      try {
        composition.emplace(set.parts, options);
      } catch (const PartNameError& error) {
        item.nameError.emplace(error.Part(), error.what());
        return;
      }
      OutputStream text(item.text, SetTextInMemory);
      item.result = PrintParts(*composition, inMemory, text);
      text.Flush();
      if (item.result->failure) return;  // the writer makes its file, for what that says, and drops it
      item.summaryRow = SummaryRow(set, item.result->whole, lineEnd);
    } catch (...) {
      // Too long for memory, or what else went wrong here (memory, a thread's): the writer composes
      // the set itself, as a single run would, and meets the same failure there if it is one.
      item.again = true;
      item.result.reset();
      std::string().swap(item.text);
      item.summaryRow.clear();
      return;
    }
    // Its file written here too; the writer names it in its turn, or drops it. What fails here (an
    // entry that is no file, a full disk, no descriptor left) is left to the writer, which tries again
    // in the set's turn and says it there.
    try {
      item.file = std::make_unique<AtomicFile>(prefix + item.fileName, AtomicFile::Name::Entry, 4096);
      item.file->Stream().WriteLong(item.text);
      item.file->StartWriting();
      item.file->HoldReplaced();
      std::string().swap(item.text);
    } catch (...) {
      item.file.reset();
    }
  };
  // --jobs holds here too: --jobs=1 composes every set on this thread, as a single run would. Under a
  // limit on address space the sets' workers (an arena and a stack each) would take the room a long
  // set's Print needs for its own: every set is composed here then, as a single run would.
  const int cores = AddressSpaceLimited() ? 1
                    : line.jobs           ? std::min(*line.jobs, WorkerCount())
                                          : WorkerCount();
  std::optional<SetComposer> workers;
  workers.emplace(cores > 1 ? cores : 0, compose);
  SetComposer& composer = *workers;
  bool reading = true;
  // The next sets, as far as there is room: what fails before it is composed is a message in its turn.
  const auto readAhead = [&] {
    if (!composer.Wanted()) return;
    const struct Waker {
      SetComposer& composer;
      ~Waker() { composer.Wake(); }
    } waker{composer};
    while (reading && composer.Room()) {
      SetItem item;
      std::optional<SectionSet> next;
      try {
        next = reader.Next();
      } catch (const InputFileError& error) {
        // Changed or lost since it was first read: the sets before stay written.
        item.message = error.what();
      } catch (const SectionFileError& error) {
        item.message = where(error.Row()) + error.what();
      }
      if (!item.message.empty() || !next) {
        reading = false;
        item.last = true;
        if (!item.message.empty()) composer.Give(std::move(item));
        return;
      }
      const SectionSet& set = *next;
      const std::string problem = SetNameProblem(set.name, extension);
      if (set.error || !problem.empty()) {
        item.message = set.error ? where(set.error->Row()) + set.error->what() : where(set.row) + problem;
        composer.Give(std::move(item));
        continue;
      }
      item.fileName = set.name + std::string(extension);
      const auto [earlier, added] = fileNames.try_emplace(FileNameKey(item.fileName), set.name, set.row);
      if (!added) {
        item.message = where(set.row) + "set '" + set.name + "' would share its file with set '" +
                       earlier->second.first + "' (row " + std::to_string(earlier->second.second) +
                       ") on a file system that ignores case";
        composer.Give(std::move(item));
        continue;
      }
      item.set = std::move(next);
      composer.Give(std::move(item));
    }
  };
  progress.Begin();
  try {
    for (std::size_t s = 0;; ++s) {
      progress.Update(s, total, fibers);
      readAhead();
      if (composer.Empty()) break;
      SetItem item = composer.Take();
      if (!item.message.empty()) {
        progress.Message(item.message);
        failed = true;
        if (item.last) break;
        continue;
      }
      const SectionSet& set = *item.set;
      // A name that would put a line of its own into the listing fails its set before the file is made.
      if (item.nameError) {
        progress.Message(where(set.parts[item.nameError->first].row) + item.nameError->second);
        failed = true;
        continue;
      }
      const bool written = item.file != nullptr;  // by the worker, whole
      std::unique_ptr<AtomicFile> file = std::move(item.file);
      try {
        if (!file) file = std::make_unique<AtomicFile>(prefix + item.fileName, AtomicFile::Name::Entry);
      } catch (const NotAFileError& error) {
        progress.Message(where(set.row) + error.what());
        failed = true;
        continue;
      }
      if (item.again) {
        const Composition composition(set.parts, options);  // its names passed already
        item.result = PrintParts(composition, output, file->Stream());
        if (!item.result->failure) item.summaryRow = SummaryRow(set, item.result->whole, lineEnd);
      } else if (!item.result->failure && !written) {
        file->Stream().WriteLong(item.text);
      }
      const CompositionResult& result = *item.result;
      if (result.failure) {
        progress.Message(where(set.parts[result.failure->Part()].row) + result.failure->what());
        failed = true;
        continue;  // the file is dropped unwritten
      }
      int replaced = -1;
      file->Commit(false, &replaced);
      setFiles.Committed(prefix + item.fileName, replaced);
      for (const std::string& warning : result.warnings)
        progress.Message(where(set.row) + "warning: " + warning);
      fibers += result.whole.fiberCount;
      summary += item.summaryRow;
      if (summary.size() >= SummaryInMemory) {
        try {
          spill();
        } catch (const OutputError& error) {
          progress.Message(error.what());
          summaryLost = true;
          break;
        }
      }
    }
  } catch (const OutputError& error) {
    // The run stops here; the summary still says what it wrote.
    progress.Message(error.what());
    stopped = true;
  }
  workers.reset();  // what was read ahead of a stop is not composed
  if (!summaryLost) {
    try {
      setFiles.SyncAll(folder);
      spill();
      summaryFile->Commit();
      return stopped ? 3 : failed ? 1 : 0;
    } catch (const OutputError& error) {
      progress.Message(error.what());
    }
  }
  // The summary of an earlier run would say what this one did not write.
  summaryFile.reset();
  OutputEntry entry;
  if (ExamineOutputEntry(summaryPath, entry) && entry.exists && RemoveFile(summaryPath) == 0)
    progress.Message("removed " + summaryPath + ", the summary of an earlier run");
  return 3;
}

}  // namespace tessaline::cli
