// The files of a batch's folder as they are made: a new entry is seen only when it is whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cli/AtomicFile.h"

namespace tessaline::cli {
namespace {

std::string FreshFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("tessaline-atomic-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether the folder's file system makes files without a name (some older overlay file systems do not:
// the file is then made under a temporary name, as a replacing one is).
bool MakesUnnamedFiles(const std::string& folder) {
#ifdef O_TMPFILE
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
#else
  return false;
#endif
}

TEST(AtomicFile, ANewEntryIsSeenOnlyWhenWhole) {
  const std::string folder = FreshFolder("new");
  const std::string path = folder + "/C1.inp";
  {
    AtomicFile file(path, AtomicFile::Name::Entry);
    file.Stream().Write("*rebar\nwhole\n");
    file.Stream().Flush();
    if (MakesUnnamedFiles(folder)) {
      EXPECT_EQ(Entries(folder), std::set<std::string>{}) << "neither the file nor a temporary one";
    }
    file.Commit(false);
  }
  EXPECT_EQ(Entries(folder), std::set<std::string>{"C1.inp"});
  EXPECT_EQ(Read(path), "*rebar\nwhole\n");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat file {};
  ASSERT_EQ(::stat(path.c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0777, 0666 & ~mask);

  // Dropped before its Commit: nothing of it is left.
  {
    AtomicFile dropped(folder + "/C2.inp", AtomicFile::Name::Entry);
    dropped.Stream().Write("lost\n");
    dropped.Stream().Flush();
  }
  EXPECT_EQ(Entries(folder), std::set<std::string>{"C1.inp"});
}

// A file that stands at the name is replaced in one step: until then it is all that is seen; it keeps
// its permission bits; the one it replaced is held open for the caller, its content as it was.
TEST(AtomicFile, AnEntryThatStandsIsReplacedInOneStep) {
  const std::string folder = FreshFolder("replace");
  const std::string path = folder + "/C1.inp";
  for (const bool heldEarly : {false, true}) {
    SCOPED_TRACE(heldEarly ? "the old file held before Commit" : "the old file held by Commit");
    std::ofstream(path) << "old\n";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    AtomicFile file(path, AtomicFile::Name::Entry);
    file.Stream().Write("new\n");
    file.StartWriting();
    if (heldEarly) file.HoldReplaced();
    if (MakesUnnamedFiles(folder)) {
      EXPECT_EQ(Entries(folder), std::set<std::string>{"C1.inp"});
    }
    EXPECT_EQ(Read(path), "old\n");
    int replaced = -1;
    file.Commit(false, &replaced);
    EXPECT_EQ(Read(path), "new\n");
    EXPECT_EQ(Entries(folder), std::set<std::string>{"C1.inp"});
    struct stat mode {};
    ASSERT_EQ(::stat(path.c_str(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 0777, 0640u);
    ASSERT_GE(replaced, 0);
    char old[8] = {};
    EXPECT_EQ(::pread(replaced, old, sizeof old, 0), 4);
    EXPECT_EQ(std::string(old), "old\n");
    ::close(replaced);
    std::filesystem::remove(path);
  }
}

// A file that appears at the name after it was looked at is replaced, as one that stood there is.
TEST(AtomicFile, AnEntryMadeMeanwhileIsReplacedWhole) {
  const std::string folder = FreshFolder("meanwhile");
  const std::string path = folder + "/C1.inp";
  for (const bool sync : {false, true}) {
    SCOPED_TRACE(sync ? "synced" : "not synced");
    std::filesystem::remove(path);
    AtomicFile file(path, AtomicFile::Name::Entry);
    file.Stream().Write("ours\n");
    std::ofstream(path) << "theirs\n";
    int replaced = -2;
    file.Commit(sync, &replaced);
    EXPECT_EQ(replaced, -1);
    EXPECT_EQ(Read(path), "ours\n");
    EXPECT_EQ(Entries(folder), std::set<std::string>{"C1.inp"});
  }
}

}  // namespace
}  // namespace tessaline::cli
