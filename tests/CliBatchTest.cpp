// tessaline-cli --batch as a script sees it, and the files of a single run (-o, --svg) that appear whole
// or not at all, and --decimal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "properties/PropertiesTable.h"
#include "properties/SectionProperties.h"
#include "sections/Sections.h"
#include "tests/CliRun.h"

namespace tessaline {
namespace {

// Runs tessaline-cli as a process of its own and checks its exit status, its two output streams
// and the files it leaves. Section files are written to temporary paths, and the expected listings
// mostly come from single runs of the same parts, so a batch is held to what the command line
// gives. The statuses expected are 0 for success, 1 for a failing set, Print or section file, 2
// for a wrong command line and 3 for output that cannot be written. Folder contents are compared
// as whole sets of names, which also exposes leftover temporary files.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

// A folder of its own for one run, empty.
std::string FreshFolder(const std::string& name) {
  // What an earlier run left under the same name is removed first; it would otherwise turn up in
  // Entries and spoil an exact comparison.
  const std::string folder = TempPath(name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Lists one level, names beginning with '.' included. A folder that does not exist gives the empty
// set, so a test expecting {} accepts a folder that was not made as well as an empty one.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

CliOptions Under(const std::vector<std::string>& environment) {
  CliOptions options;
  options.environment = environment;
  return options;
}

// Sends only standard error to the descriptor. The caller still closes it.
CliOptions OnTerminal(int fd) {
  CliOptions options;
  options.errFd = fd;
  return options;
}

// Puts the UTF-8 byte-order mark in front and a CR before each LF, also before one inside a quoted
// cell: "a\n" becomes six bytes, three of them the mark.
std::string CrLfWithMark(const std::string& text) {
  std::string converted = "\xEF\xBB\xBF";
  for (const char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return converted;
}

std::vector<std::string> KindTexts(std::string_view kindName,
                                   const std::vector<std::pair<std::string, std::string>>& fields) {
  const SectionKind& kind = *FindSectionKind(kindName);
  // Built straight from the pairs, so a FieldOverride must stay constructible from a pair of
  // strings.
  const std::vector<FieldOverride> overrides(fields.begin(), fields.end());
  std::vector<std::string> texts = DefaultTextsWith(kind, overrides);
  return texts;
}

// Three fixed columns, then those of SummaryColumns; SummaryRow must follow the same order.
std::string SummaryHeader() {
  std::string header = "set,parts,fibers";
  for (const std::string& column : SummaryColumns()) header += "," + column;
  return header + "\n";
}

// The number of parts comes from the caller, the number of fibers from the properties. Names are
// not quoted here, so a set's name must need no quotes.
std::string SummaryRow(const std::string& set, std::size_t parts, const SectionProperties& properties) {
  std::string row = set + "," + std::to_string(parts) + "," + std::to_string(properties.fiberCount);
  for (const std::string& cell : SummaryCells(properties)) row += "," + cell;
  return row + "\n";
}

// Three sets read with "," as the decimal symbol: a tube with bars (its second row continues the set
// with a blank name), a set whose second part divides by zero, a pipe with a comma in its diameter.
const std::string ThreeSets =
    "set,kind,D,t,n,A,material,start\n"
    "tube,pipe,406,12,36,,,\n"
    ",circle,300,,12,\"490,9\",iSteel02,\n"
    "bad,pipe,,,4,,,\n"
    "bad,circle,,,0,1,,\n"
    "comma,pipe,\"219,1\",8,6,,,101\n";

// The set "tube" as one command line: its two rows are two parts joined by "+", and cells left
// empty are left out as options.
const std::vector<std::string> TubeRun = {
    "pipe",       "--D=406", "--t=12",    "--n=36", "+",
    "circle",     "--D=300", "--A=490,9", "--n=12", "--material=iSteel02",
    "--decimal=,"};
const std::vector<std::string> CommaRun = {"pipe",  "--D=219,1",   "--t=8",
                                           "--n=6", "--start=101", "--decimal=,"};

// The listings are compared with single runs, while the summary is computed here through
// PrintProperties and so does not depend on what the program prints.
TEST(CliBatch, EverySetIsTheSingleRunOfItsPartsAndAFailingSetIsNamedByFileAndRow) {
  const CliRun tube = RunCli(TubeRun);
  const CliRun comma = RunCli(CommaRun);
  ASSERT_EQ(tube.status, 0);
  ASSERT_EQ(comma.status, 0);
  SectionProperties whole = PrintProperties(*FindSectionKind("pipe"),
                                            KindTexts("pipe", {{"D", "406"}, {"t", "12"}, {"n", "36"}}), ",");
  // The set's row covers both parts together, so the circle's properties are added to the pipe's
  // before the row is made.
  whole.Add(PrintProperties(*FindSectionKind("circle"),
                            KindTexts("circle", {{"D", "300"}, {"A", "490,9"}, {"n", "12"}}), ","));
  const SectionProperties pipe = PrintProperties(
      *FindSectionKind("pipe"), KindTexts("pipe", {{"D", "219,1"}, {"t", "8"}, {"n", "6"}}), ",");
  // The failing set has no row, and the others keep the file's order.
  const std::string summary = SummaryHeader() + SummaryRow("tube", 2, whole) + SummaryRow("comma", 1, pipe);

  struct Case {
    const char* name;
    std::string file;
  };
  // The same sets in two encodings must give the same files and the same row numbers.
  const Case cases[] = {{"LF", ThreeSets}, {"byte-order mark and CR LF", CrLfWithMark(ThreeSets)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TempPath("three-sets.csv");
    WriteFile(path, c.file);
    const std::string folder = FreshFolder("three-sets");
    const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder, "--decimal=,"});
    // One failing set is enough for status 1, though the other two are written.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Rows are counted from the header as 1: "tube" takes rows 2 and 3, "bad" rows 4 and 5, so the
    // division by zero in its second part is at row 5.
    EXPECT_EQ(run.err, "tessaline-cli: " + path + ":5: part 2 (circle): Floating point division by zero.\n");
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"comma.inp", "summary.csv", "tube.inp"}));
    EXPECT_EQ(ReadFile(folder + "/tube.inp"), tube.out);
    EXPECT_EQ(ReadFile(folder + "/comma.inp"), comma.out);
    EXPECT_EQ(ReadFile(folder + "/summary.csv"), summary);
  }
  // pi (D t - t^2) for D = 219.1, t = 8, and the fibers' area six times the listing's.
  EXPECT_NE(summary.find("\ncomma,1,6,5305.521672,5305.52167338244,0.000000,"), std::string::npos);
  // 36 fibers of the pipe and 12 of the circle.
  EXPECT_EQ(Count(tube.out, "name=rebar-"), 48u);
}

TEST(CliBatch, TheRunsOptionsHoldForEverySet) {
  const std::string path = TempPath("options.csv");
  // "bars" has two parts and a mattag on its first row only; "plate" has none, which is why the
  // two sets have separate expected options below.
  WriteFile(path,
            "set,kind,n,mattag,coord2\n"
            "bars,row,2,3,\n"
            "bars,point,,,2\n"
            "plate,plate,3,,\n");
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string extension;
    std::vector<std::string> bars;   // the single run's options for the set "bars"
    std::vector<std::string> plate;  // for the set "plate"
  };
  const Case cases[] = {
      {"listing with properties", {"--properties"}, ".inp", {"--properties"}, {"--properties"}},
      {"CSV rows and CR LF",
       {"--format=csv", "--crlf"},
       ".csv",
       {"--format=csv", "--crlf"},
       {"--format=csv", "--crlf"}},
      {"OpenSees with the mattag column",
       {"--format=opensees", "--properties"},
       ".tcl",
       {"--format=opensees", "--properties", "--mattag=3"},
       {"--format=opensees", "--properties"}},
      {"a listing ignores the mattag column", {}, ".inp", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = FreshFolder("options");
    std::vector<std::string> args = {"--batch=" + path, "--out-dir=" + folder};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The case's options go in before the "+", so --mattag=3 belongs to the row, as the cell in
    // the file does, while the format holds for the whole run.
    std::vector<std::string> bars = {"row", "--n=2"};
    bars.insert(bars.end(), c.bars.begin(), c.bars.end());
    bars.insert(bars.end(), {"+", "point", "--coord2=2"});
    std::vector<std::string> plate = {"plate", "--n=3"};
    plate.insert(plate.end(), c.plate.begin(), c.plate.end());
    EXPECT_EQ(ReadFile(folder + "/bars" + c.extension), RunCli(bars).out);
    EXPECT_EQ(ReadFile(folder + "/plate" + c.extension), RunCli(plate).out);
    const std::string summary = ReadFile(folder + "/summary.csv");
    // --crlf reaches the summary as well as the listings.
    const std::string lineEnd = c.name == std::string("CSV rows and CR LF") ? "\r\n" : "\n";
    // The header and one row for each of the two sets.
    EXPECT_EQ(Count(summary, lineEnd), 3u);
    EXPECT_EQ(summary.rfind("set,parts,fibers,area,area exact,area difference %,centroid 1,", 0), 0u);
    // Two parts and three fibers: two in the row and one in the point.
    EXPECT_NE(summary.find(lineEnd + "bars,2,3,"), std::string::npos);
  }
}

// A long set under a limit on address space, with --jobs or without: the workers that do not fit are
// not started, and the set's file is the single run's, whole.
TEST(CliBatch, ALongSetUnderALimitOnAddressSpaceIsWrittenWhole) {
  if (UnderWine()) GTEST_SKIP() << "an address-space limit holds Wine's own loader";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
#endif
  const std::string path = TempPath("long-set.csv");
  WriteFile(path, "set,kind,n\nlong,pipe,1000000\n");
  // The reference is made by one job and without the limit, so the limit can only affect the runs
  // compared with it.
  const std::string single = RunCli({"pipe", "--n=1000000", "--jobs=1"}).out;
  for (const std::vector<std::string>& jobs :
       std::vector<std::vector<std::string>>{{}, {"--jobs=1"}, {"--jobs=64"}}) {
    SCOPED_TRACE(jobs.empty() ? "default jobs" : jobs[0]);
    const std::string folder = FreshFolder("long-set");
    std::vector<std::string> args = {"--batch=" + path, "--out-dir=" + folder};
    args.insert(args.end(), jobs.begin(), jobs.end());
    CliOptions limited;
    // prlimit takes bytes: 400 shifted by 20 is 419430400, which is 400 MiB.
    limited.wrapper = {"/usr/bin/prlimit", "--as=" + std::to_string(400ll << 20)};
    const CliRun run = RunCli(args, limited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Compared inside EXPECT_TRUE so that a mismatch does not print two listings of a million
    // fibers.
    EXPECT_TRUE(ReadFile(folder + "/long.inp") == single);
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"long.inp", "summary.csv"}));
  }
}

TEST(CliBatch, ASetNameThatIsNoPlainFileNameIsRefusedWithItsRow) {
  const std::string path = TempPath("names.csv");
  // The last two names stand on either side of the limit: 251 bytes and the four of ".inp" make
  // 255, which is written, and 252 make 256, which is refused.
  WriteFile(path,
            "set,kind\n"
            "ok,point\n"
            "../x,point\n"
            "a/b,point\n"
            ".hidden,point\n"
            "..,point\n"
            "\"\",point\n"
            "\"a\tb\",point\n"
            "/etc/x,point\n"
            "summary,point\n" +
                std::string(251, 'a') + ",point\n" + std::string(252, 'b') + ",point\n");
  // The output folder lies one level down, so that a name such as "../x" would land in the parent,
  // where the check below would find it.
  const std::string parent = FreshFolder("names");
  const std::string folder = parent + "/out";
  const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder});
  EXPECT_EQ(run.status, 1);
  const std::string at = "tessaline-cli: " + path + ":";
  EXPECT_EQ(run.err, at + "3: set '../x' is not a plain file name: it holds a '/'\n" + at +
                         "4: set 'a/b' is not a plain file name: it holds a '/'\n" + at +
                         "5: set '.hidden' is not a plain file name: it begins with a '.'\n" + at +
                         "6: set '..' is not a plain file name: it begins with a '.'\n" + at +
                         "7: the set has no name\n" + at +
                         "8: the set's name is not a plain file name: it holds a control character\n" + at +
                         "9: set '/etc/x' is not a plain file name: it holds a '/'\n" + at + "12: set '" +
                         std::string(252, 'b') +
                         "' is not a plain file name: with .inp it is longer than 255 bytes\n");
  // "summary" is allowed here because its listing is summary.inp, beside summary.csv.
  EXPECT_EQ(Entries(folder),
            (std::set<std::string>{"ok.inp", "summary.csv", "summary.inp", std::string(251, 'a') + ".inp"}));
  EXPECT_EQ(Entries(parent), (std::set<std::string>{"out"}));

  // In CSV form the set "summary" would be the summary's own file.
  const CliRun csv = RunCli({"--batch=" + path, "--out-dir=" + FreshFolder("names-csv"), "--format=csv"});
  EXPECT_EQ(csv.status, 1);
  // Searched for rather than compared whole, since the refusals of the other names are in the same
  // text.
  EXPECT_NE(csv.err.find(at + "10: set 'summary' would overwrite summary.csv\n"), std::string::npos);
}

// A section file travels: a name that Windows would take for a folder, a drive, a stream, a pattern or a
// device, or that it would shorten, fails its set on every system, and so does a name whose file is an
// earlier set's where case is ignored; the other sets go on.
TEST(CliBatch, ANameWindowsWouldMisreadOrThatDiffersOnlyInCaseFailsItsSet) {
  struct Case {
    std::string cell;  // as written in the file
    std::string err;   // after "FILE:ROW: "; "" when the set is written
  };
  const std::string notPlain = "' is not a plain file name: ";
  // The row numbers inside the messages count from the table: "C1" is its 23rd case and so row 24.
  // A case added before it shifts the rows named for "C1" and the two pairs after it. A clash in
  // case fails the later set; the earlier one keeps its file.
  const Case cases[] = {
      {"x\\..\\..\\evil", "set 'x\\..\\..\\evil" + notPlain + "it holds a '\\'"},
      {"a\\b", "set 'a\\b" + notPlain + "it holds a '\\'"},
      {"a*b", "set 'a*b" + notPlain + "it holds a '*'"},
      {"a?b", "set 'a?b" + notPlain + "it holds a '?'"},
      {"\"a\"\"b\"", "set 'a\"b" + notPlain + "it holds a '\"'"},
      {"a<b", "set 'a<b" + notPlain + "it holds a '<'"},
      {"a>b", "set 'a>b" + notPlain + "it holds a '>'"},
      {"a|b", "set 'a|b" + notPlain + "it holds a '|'"},
      {"C:evil", "set 'C:evil" + notPlain + "it holds a ':'"},
      {"x:stream", "set 'x:stream" + notPlain + "it holds a ':'"},
      {"end.", "set 'end." + notPlain + "it ends in a '.'"},
      {"end ", "set 'end " + notPlain + "it ends in a space"},
      {"CON", "set 'CON" + notPlain + "Windows keeps the name for a device"},
      {"con", "set 'con" + notPlain + "Windows keeps the name for a device"},
      {"NUL", "set 'NUL" + notPlain + "Windows keeps the name for a device"},
      {"AUX", "set 'AUX" + notPlain + "Windows keeps the name for a device"},
      {"prn.txt", "set 'prn.txt" + notPlain + "Windows keeps the name for a device"},
      {"COM1", "set 'COM1" + notPlain + "Windows keeps the name for a device"},
      {"lpt9 .a", "set 'lpt9 .a" + notPlain + "Windows keeps the name for a device"},
      {"COM0", ""},
      {"CONX", ""},
      {"console", ""},
      {"C1", ""},
      {"c1", "set 'c1' would share its file with set 'C1' (row 24) on a file system that ignores case"},
      {"\xC3\x89T\xC3\xA9", ""},  // ÉTé
      {"\xC3\xA9t\xC3\x89",       // étÉ
       "set '\xC3\xA9t\xC3\x89' would share its file with set '\xC3\x89T\xC3\xA9' (row 26) on a file system "
       "that ignores case"},
      {"\xE9x", ""},  // two bytes that are no UTF-8, one file on Windows
      {"\xE8x",
       "set '\xE8x' would share its file with set '\xE9x' (row 28) on a file system that ignores case"},
      {"last", ""},
  };
  std::string file = "set,kind\n";
  // The cell goes in exactly as given, so a case that needs CSV quotes, such as "a""b", brings its
  // own.
  for (const Case& c : cases) file += c.cell + ",point\n";
  const std::string path = TempPath("windows-names.csv");
  WriteFile(path, file);
  const std::string parent = FreshFolder("windows-names");
  const std::string folder = parent + "/out";
  const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder});
  EXPECT_EQ(run.status, 1);
  std::string err;
  std::set<std::string> written = {"summary.csv"};
  // One pass over the table builds both expectations: a case without a message adds a file, one
  // with a message adds an error line. Case i stands at row i + 2, after the header.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].err.empty()) {
      // Windows writes the bytes that are no UTF-8 as U+FFFD.
      written.insert(UnderWine() && cases[i].cell == "\xE9x" ? "\xEF\xBF\xBDx.inp" : cases[i].cell + ".inp");
    } else {
      err += "tessaline-cli: " + path + ":" + std::to_string(i + 2) + ": " + cases[i].err + "\n";
    }
  }
  EXPECT_EQ(run.err, err);
  EXPECT_EQ(Entries(folder), written);
  EXPECT_EQ(Entries(parent), (std::set<std::string>{"out"}));
  EXPECT_EQ(ReadFile(folder + "/C1.inp"), RunCli({"point"}).out);

  // The summary's own file, in any case.
  WriteFile(path, "set,kind\nSummary,point\nSUMMARY,point\n");
  // Both spellings are held against the summary's name, so the second is refused for that and not
  // for sharing a file with the first.
  const CliRun csv = RunCli({"--batch=" + path, "--out-dir=" + FreshFolder("summary-case"), "--format=csv"});
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.err, "tessaline-cli: " + path + ":2: set 'Summary' would overwrite summary.csv\n" +
                         "tessaline-cli: " + path + ":3: set 'SUMMARY' would overwrite summary.csv\n");
}

// What others planted in the output folder is replaced itself, never written through: a link to a file
// elsewhere, a dangling link, a link to a sibling; a FIFO or a folder fails its set, and nothing hangs.
TEST(CliBatch, LinksInTheOutputFolderAreReplacedAndAFifoFailsItsSet) {
  if (UnderWine()) GTEST_SKIP() << "symbolic links and FIFOs";
  const std::string parent = FreshFolder("planted");
  const std::string folder = parent + "/out";
  std::filesystem::create_directories(folder);
  WriteFile(parent + "/victim", "victim\n");
  WriteFile(parent + "/summary-victim", "summary victim\n");
  // A relative link that leads out of the output folder. Writing through it would change the
  // victim, whose text is checked afterwards.
  ASSERT_EQ(::symlink("../victim", (folder + "/C1.inp").c_str()), 0);
  // A link to nothing: writing through it would create made-by-link in the parent, where Entries
  // would show it.
  ASSERT_EQ(::symlink((parent + "/made-by-link").c_str(), (folder + "/C2.inp").c_str()), 0);
  // C4 is a set of the same run, so writing C3 through this link would mix up two results. Both
  // must end as regular files with their own listing.
  ASSERT_EQ(::symlink("C4.inp", (folder + "/C3.inp").c_str()), 0);
  ASSERT_EQ(::symlink("../summary-victim", (folder + "/summary.csv").c_str()), 0);
  // Opening a FIFO for writing blocks until there is a reader, and here there is none.
  ASSERT_EQ(::mkfifo((folder + "/C5.inp").c_str(), 0600), 0);
  std::filesystem::create_directories(folder + "/C6.inp");
  const std::string path = TempPath("planted.csv");
  // Set Cn has n fibers, so a listing that ended up under another set's name would not match its
  // single run.
  WriteFile(path, "set,kind,n\nC1,row,1\nC2,row,2\nC3,row,3\nC4,row,4\nC5,row,5\nC6,row,6\nC7,row,7\n");
  CliOptions options;
  // Turns a hang into a failure: timeout ends the program after 20 seconds and then gives a status
  // other than 1.
  options.wrapper = {"/usr/bin/timeout", "20"};
  const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder}, options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tessaline-cli: " + path + ":6: cannot write " + folder +
                         "/C5.inp: a FIFO is in its place\n" + "tessaline-cli: " + path +
                         ":7: cannot write " + folder + "/C6.inp: a folder is in its place\n");
  EXPECT_EQ(ReadFile(parent + "/victim"), "victim\n");
  EXPECT_EQ(ReadFile(parent + "/summary-victim"), "summary victim\n");
  EXPECT_EQ(Entries(parent), (std::set<std::string>{"out", "summary-victim", "victim"}));
  for (const int n : {1, 2, 3, 4, 7}) {
    SCOPED_TRACE(n);
    const std::string file = folder + "/C" + std::to_string(n) + ".inp";
    // symlink_status looks at the entry itself; a check that followed links would also accept a
    // link to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_EQ(ReadFile(file), RunCli({"row", "--n=" + std::to_string(n)}).out);
  }
  EXPECT_TRUE(std::filesystem::is_fifo(folder + "/C5.inp"));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/summary.csv")));
  // The header and the five sets written; C5 and C6 have no row.
  EXPECT_EQ(Count(ReadFile(folder + "/summary.csv"), "\n"), 6u);
  EXPECT_EQ(Entries(folder), (std::set<std::string>{"C1.inp", "C2.inp", "C3.inp", "C4.inp", "C5.inp",
                                                    "C6.inp", "C7.inp", "summary.csv"}));
}

// A name cell holding a line break would put a line of its own into the set's file: the set fails with
// the part's row and writes nothing; a name ABAQUS would only misread is written and warned of.
TEST(CliBatch, ANameThatWouldInjectALineFailsItsSet) {
  const std::string path = TempPath("inject.csv");
  // The quoted cell runs over a line break, so the set "comma" stands on the file's fifth line,
  // yet the warning below gives row 4: rows are counted, not lines.
  WriteFile(path,
            "set,kind,element,n\n"
            "evil,point,,\n"
            ",point,\"Set\n*Evil keyword\",\n"
            "comma,pipe,\"a,b\",2\n");
  const std::string folder = FreshFolder("inject");
  const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder});
  EXPECT_EQ(run.status, 1);
  const std::string at = "tessaline-cli: " + path + ":";
  EXPECT_EQ(run.err,
            at +
                "3: part 2 (point): --element: the name \"Set\\n*Evil keyword\" holds a line break or "
                "another control character; a name may hold none, since it must stay on its line of the "
                "listing.\n" +
                at + "4: warning: --element: the name \"a,b\" holds a comma, where ABAQUS ends the name\n");
  // The set "evil" leaves no file although its first part is in order, while a warning alone does
  // not hold back "comma".
  EXPECT_EQ(Entries(folder), (std::set<std::string>{"comma.inp", "summary.csv"}));
  EXPECT_EQ(ReadFile(folder + "/comma.inp"), RunCli({"pipe", "--element=a,b", "--n=2"}).out);
}

TEST(CliBatch, WhatIsWrongWithTheSectionFileIsNamedByFileAndRow) {
  struct Case {
    const char* name;
    std::string file;
    std::string err;                // after "tessaline-cli: FILE:"
    std::set<std::string> written;  // the folder's files after the run
  };
  // The first four cases spoil one set and leave the others written; the last two spoil the file
  // and nothing is written, even for the set before the open quote. The text with the NUL states
  // its length, 11 + 12 + 8 = 31 bytes, because it would otherwise end at the NUL, and it is split
  // there so that the 5 is not read as part of the octal escape.
  const Case cases[] = {
      {"a cell in a column its kind lacks fails its set alone",
       "set,kind,D,t\nA,pipe,200,10\nB,circle,200,10\nC,point\n",
       "3: circle has no field 't' (column 4)\n",
       {"A.inp", "C.inp", "summary.csv"}},
      {"a NUL in a cell is shown escaped",
       std::string("set,kind,D\nA,pipe,4.\0"
                   "5\nB,point\n",
                   31),
       "2: '4.\\x005' is not a valid floating point value.\n",
       {"B.inp", "summary.csv"}},
      {"an unknown kind",
       "set,kind\nA,tube\nB,point\n",
       "2: unknown section kind 'tube'\n",
       {"B.inp", "summary.csv"}},
      {"a set given twice",
       "set,kind\nA,point\nB,point\nA,point\n",
       "4: set 'A' is given again (first at row 2): a set's rows follow one another\n",
       {"A.inp", "B.inp", "summary.csv"}},
      {"an unknown column writes nothing",
       "set,kind,D,x\nA,pipe,1,2\n",
       "1: column 4 'x' is not a field of any kind\n",
       {}},
      {"a quote that is not closed writes nothing",
       "set,kind,element\nA,point,x\nB,point,\"y\n",
       "3: the quoted cell in column 3 is not closed\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TempPath("bad.csv");
    WriteFile(path, c.file);
    const std::string folder = TempPath("bad-out");
    // The folder is removed and not made again, so the program has to create it where sets are
    // written.
    std::filesystem::remove_all(folder);
    const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tessaline-cli: " + path + ":" + c.err);
    EXPECT_EQ(Entries(folder), c.written);
  }
  const CliRun missing = RunCli({"--batch=/nonexistent-folder/sections.csv", "--out-dir=" + TempPath("x")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "tessaline-cli: cannot read /nonexistent-folder/sections.csv: No such file or directory\n");

  const std::string path = TempPath("one.csv");
  WriteFile(path, "set,kind\nA,point\n");
  // /proc/version is a file, so no folder can be made below it, whatever rights the test has. That
  // is an output error, hence 3 and not 1.
  const CliRun folder = RunCli({"--batch=" + path, "--out-dir=/proc/version/out"});
  EXPECT_EQ(folder.status, 3);
  // rfind from position 0 asks whether the text starts this way; the system's reason after it is
  // left open.
  EXPECT_EQ(folder.err.rfind("tessaline-cli: cannot create /proc/version/out: ", 0), 0u);
}

// The section file is read as a stream with its header first: a device or endless text is refused from
// its first row, however long it would go on, and what spoils a file at its end writes nothing.
TEST(CliBatch, ASectionFileIsReadAsAStreamAndAnEndlessOneIsRefusedAtOnce) {
  if (UnderWine()) GTEST_SKIP() << "POSIX devices and pipes";
  struct Case {
    const char* name;
    std::vector<std::string> wrapper;  // what starts the program, and feeds its standard input
    std::string file;
    std::string err;  // after "tessaline-cli: FILE:"
  };
  // RunCli's command follows the wrapper, so the shell receives the program as $0 and its
  // arguments as $@, and yes feeds its standard input.
  const std::vector<std::string> yes = {"/usr/bin/timeout", "20", "/bin/sh", "-c", "yes | \"$0\" \"$@\""};
  // The zero bytes hold no comma or line end, so the cap on a cell's length has to stop them. The
  // lines from yes are short, and the first is already no header.
  const Case cases[] = {
      {"endless zero bytes",
       {"/usr/bin/timeout", "20"},
       "/dev/zero",
       "1: the cell in column 1 is longer than 65536 bytes\n"},
      {"endless lines through a pipe", yes, "/dev/stdin", "1: the header must begin with 'set,kind'\n"},
  };
  const std::string folder = TempPath("endless-out");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    CliOptions options;
    options.wrapper = c.wrapper;
    const CliRun run = RunCli({"--batch=" + c.file, "--out-dir=" + folder}, options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tessaline-cli: " + c.file + ":" + c.err);
    // The folder is not even created, since the refusal comes at row 1.
    EXPECT_FALSE(std::filesystem::exists(folder));
  }

  // A cell past the cap in the last row of a regular file: nothing is written, the old summary stays.
  const std::string path = TempPath("long-cell.csv");
  // One byte over the cap of 65536, in the last row: A and B before it are in order and must still
  // not be written.
  WriteFile(path, "set,kind,element\nA,point,\nB,point,\nC,point," + std::string(65537, 'x') + "\n");
  std::filesystem::create_directories(folder);
  WriteFile(folder + "/summary.csv", "the summary before\n");
  const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tessaline-cli: " + path + ":4: the cell in column 3 is longer than 65536 bytes\n");
  EXPECT_EQ(Entries(folder), std::set<std::string>{"summary.csv"});
  EXPECT_EQ(ReadFile(folder + "/summary.csv"), "the summary before\n");

  // The sets of a pipe are those of the same file.
  WriteFile(path, ThreeSets);
  CliOptions piped;
  // The same wrapping with cat, so the section file comes from a stream that cannot be rewound.
  piped.wrapper = {"/bin/sh", "-c", "cat \"" + path + "\" | \"$0\" \"$@\""};
  const CliRun fromPipe =
      RunCli({"--batch=/dev/stdin", "--out-dir=" + FreshFolder("piped"), "--decimal=,"}, piped);
  EXPECT_EQ(fromPipe.status, 1);
  EXPECT_EQ(fromPipe.err, "tessaline-cli: /dev/stdin:5: part 2 (circle): Floating point division by zero.\n");
  EXPECT_EQ(ReadFile(TempPath("piped") + "/tube.inp"), RunCli(TubeRun).out);
  EXPECT_EQ(Entries(TempPath("piped")), (std::set<std::string>{"comma.inp", "summary.csv", "tube.inp"}));
}

TEST(CliBatch, WrongBatchCommandLinesShowTheUsage) {
  // Each entry is a command line and the message it must give; the s.csv named here need not
  // exist, as the command line is refused first.
  const UsageCase cases[] = {
      {{"--batch=s.csv"}, "--batch needs --out-dir=DIR"},
      {{"--out-dir=out"}, "--out-dir needs --batch=FILE"},
      {{"pipe", "--out-dir=out"}, "--out-dir needs --batch=FILE"},
      {{"--batch=", "--out-dir=out"}, "--batch needs a file name"},
      {{"--batch=s.csv", "--out-dir="}, "--out-dir needs a folder name"},
      {{"--batch=a.csv", "--batch=b.csv", "--out-dir=out"}, "--batch is given twice"},
      {{"--batch=s.csv", "--out-dir=out", "pipe"},
       "with --batch the sections come from its file: 'pipe' does not apply"},
      {{"--batch=s.csv", "--out-dir=out", "--n=4"},
       "with --batch the sections come from its file: '--n=4' does not apply"},
      {{"--batch=s.csv", "--out-dir=out", "--svg=a.svg"}, "--svg does not go with --batch"},
      {{"--batch=s.csv", "--out-dir=out", "-o", "x"},
       "--output does not go with --batch: the files go into --out-dir"},
      {{"--batch=s.csv", "--out-dir=out", "--properties-only"},
       "--properties-only does not go with --batch: summary.csv holds the properties"},
      {{"--batch=s.csv", "--out-dir=out", "--format=csv", "--properties"},
       "a CSV table has no room for the properties; a batch's summary.csv holds them"},
      {{"pipe", "--format=csv", "--properties"},
       "a CSV table has no room for the properties; use --properties-only for them"},
      {{"pipe", "--decimal=;"}, "--decimal needs '.' or ',', not ';'"},
      {{"pipe", "--decimal="}, "--decimal needs '.' or ',', not ''"},
      {{"pipe", "--decimal=.", "+", "point", "--decimal=,"}, "--decimal is given twice"},
      {{"pipe", "-o"}, "-o needs a file name"},
      {{"pipe", "--output="}, "--output needs a file name"},
      {{"pipe", "-o", "a", "--output=b"}, "--output is given twice"},
  };
  ExpectUsageErrors(cases);
  // --help is answered even though the same line without it would be refused for having no
  // --out-dir.
  const CliRun help = RunCli({"--batch=s.csv", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--batch=FILE"), std::string::npos);
}

// No temporary file is left beside the outputs.
void ExpectOnly(const std::string& folder, const std::set<std::string>& names) {
  EXPECT_EQ(Entries(folder), names);
}

TEST(CliFiles, AnOutputFileAppearsWholeOrNotAtAll) {
  const std::string folder = FreshFolder("files");
  const std::string listing = folder + "/pipe.inp";
  const std::string picture = folder + "/pipe.svg";

  const CliRun written = RunCli({"pipe", "--n=4", "-o", listing, "--svg=" + picture});
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(ReadFile(listing), RunCli({"pipe", "--n=4"}).out);
  const std::string svgPath = TempPath("files-alone.svg");
  RunCli({"pipe", "--n=4", "--svg=" + svgPath});
  EXPECT_EQ(ReadFile(picture), ReadFile(svgPath));
  // Written over the listing of the run before, so this also checks that a file already there is
  // replaced.
  EXPECT_EQ(RunCli({"point", "+", "point", "--output=" + listing}).status, 0);
  EXPECT_EQ(ReadFile(listing), RunCli({"point", "+", "point"}).out);
  ExpectOnly(folder, {"pipe.inp", "pipe.svg"});

  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Left empty, standard output is captured in run.out; otherwise it goes to this path.
    std::string outPath;  // standard output
    int status;
    std::string err;
  };
  // In the second case the pipe's lines exist before the circle fails, so a listing written as it
  // is composed would be left half done. The third and fourth make one of the two outputs fail and
  // expect the other to stay as it was.
  const Case cases[] = {
      {"a Print failure",
       {"pipe", "--n=0", "-o", listing, "--svg=" + picture},
       "",
       1,
       "tessaline-cli: Floating point division by zero.\n"},
      {"a failure in the second part after the first part's lines",
       {"pipe", "--n=4", "+", "circle", "--n=0", "--output=" + listing, "--svg=" + picture},
       "",
       1,
       "tessaline-cli: part 2 (circle): Floating point division by zero.\n"},
      {"a listing that cannot be written keeps the old picture",
       {"pipe", "--svg=" + picture},
       "/dev/full",
       3,
       "tessaline-cli: cannot write standard output: No space left on device\n"},
      {"a picture that cannot be created keeps the old listing",
       {"pipe", "-o", listing, "--svg=/nonexistent-folder/pipe.svg"},
       "",
       3,
       "tessaline-cli: cannot create /nonexistent-folder/pipe.svg: No such file or directory\n"},
      {"a wrong command line", {"pipe", "-o", listing, "--svg=" + picture, "--x=1"}, "", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are set back before each case, so that one case cannot hide what another did.
    WriteFile(listing, "the listing before\n");
    WriteFile(picture, "the picture before\n");
    const CliRun run = RunCli(c.args, c.outPath);
    EXPECT_EQ(run.status, c.status);
    // An empty text means the message is not checked, as for the wrong command line, where the
    // status is enough.
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    if (c.outPath.empty()) {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadFile(listing), "the listing before\n");
    EXPECT_EQ(ReadFile(picture), "the picture before\n");
    ExpectOnly(folder, {"pipe.inp", "pipe.svg"});
  }

  // A replaced file keeps its permissions.
  ::chmod(listing.c_str(), 0640);
  // Mode 0640 was set just before because a new file under the usual umask of 022 would get 0644,
  // and a lost mode would show.
  EXPECT_EQ(RunCli({"point", "-o", listing}).status, 0);
  struct stat mode {};
  ASSERT_EQ(::stat(listing.c_str(), &mode), 0);
  if (!UnderWine()) {
    EXPECT_EQ(mode.st_mode & 0777, 0640u);
  }
}

TEST(CliFiles, ABatchKeepsTheFileOfAFailingSetAndAFailingFileKeepsTheSummary) {
  const std::string path = TempPath("keep.csv");
  WriteFile(path, ThreeSets);
  const std::string folder = FreshFolder("keep");
  // Stands where the failing set would write, and must come through unchanged.
  WriteFile(folder + "/bad.inp", "bad before\n");
  WriteFile(folder + "/tube.inp", "tube before\n");
  const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder, "--decimal=,"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFile(folder + "/bad.inp"), "bad before\n");
  EXPECT_EQ(ReadFile(folder + "/tube.inp"), RunCli(TubeRun).out);
  ExpectOnly(folder, {"bad.inp", "comma.inp", "summary.csv", "tube.inp"});

  const std::string summary = ReadFile(folder + "/summary.csv");
  // The added row is row 7 and has eight commas, so nine cells under a header of eight.
  WriteFile(path, ThreeSets + "next,pipe,,,,,,,x\n");
  const CliRun spoiled = RunCli({"--batch=" + path, "--out-dir=" + folder, "--decimal=,"});
  EXPECT_EQ(spoiled.status, 1);
  // The failing set is reported as before, and the fault of the file follows it.
  EXPECT_EQ(spoiled.err, run.err + "tessaline-cli: " + path + ":7: 9 cells, the header has 8\n");
  // A file that turns out spoiled after its sets were read leaves the summary of the earlier run.
  EXPECT_EQ(ReadFile(folder + "/summary.csv"), summary);

  // Here the header itself is refused, for its unknown column, and again nothing in the folder
  // changes.
  WriteFile(path, "set,kind,y\n");
  EXPECT_EQ(RunCli({"--batch=" + path, "--out-dir=" + folder}).status, 1);
  EXPECT_EQ(ReadFile(folder + "/summary.csv"), summary);
  ExpectOnly(folder, {"bad.inp", "comma.inp", "summary.csv", "tube.inp"});
}

// The names in `folder` that begin with '.': temporary files.
std::set<std::string> Temporaries(const std::string& folder) {
  // No set's file can be counted by mistake, since a set's name may not begin with a '.'.
  std::set<std::string> names;
  for (const std::string& name : Entries(folder)) {
    if (name.starts_with(".")) names.insert(name);
  }
  return names;
}

// Ended by Ctrl-C, SIGTERM or SIGHUP while a large file is half written, a run removes its temporary
// files, leaves the files that were there as they were and ends with the signal's status.
TEST(CliFiles, ASignalThatEndsARunRemovesItsTemporaryFiles) {
  if (UnderWine()) GTEST_SKIP() << "POSIX signals";
  const std::string path = TempPath("signal.csv");
  // The small set is done at once, and its file tells the test that the large one is next. The
  // large one is big enough to be still in progress when the signal comes.
  WriteFile(path, "set,kind,n\nsmall,pipe,4\nlarge,pipe,100000000\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;  // with FOLDER for the run's folder
    bool named;  // its large file is written under a temporary name (a batch's has none, where Linux allows)
  };
  const Case cases[] = {
      {"a listing and its picture",
       {"pipe", "--n=100000000", "-o", "FOLDER/l.inp", "--svg=FOLDER/l.svg"},
       true},
      {"a batch", {"--batch=" + path, "--out-dir=FOLDER"}, false},
  };
  for (const Case& c : cases) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(c.name) + ", signal " + std::to_string(signal));
      const std::string folder = FreshFolder("signal");
      // Both old files are written for both cases, though a case aims at only one of them, so the
      // checks at the end are the same.
      WriteFile(folder + "/l.inp", "the listing before\n");
      WriteFile(folder + "/large.inp", "the large set before\n");
      std::vector<std::string> args = c.args;
      for (std::string& arg : args) {
        // 6 is the length of "FOLDER"; one occurrence in an argument is replaced.
        if (const std::size_t at = arg.find("FOLDER"); at != std::string::npos) arg.replace(at, 6, folder);
      }
      const int pid = StartCli(args);
      ASSERT_GT(pid, 0);
      // Until the large file is being written: its temporary file is there, or the batch's small set is
      // written and the large one comes next.
      const auto writing = [&] {
        return c.named ? !Temporaries(folder).empty() : std::filesystem::exists(folder + "/small.inp");
      };
      const auto start = std::chrono::steady_clock::now();
      // Polls each millisecond and gives up after 20 seconds; the check after the pause then
      // reports it.
      while (!writing() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // A temporary file shows that writing has begun, so a short pause will do. The small set's
      // file only shows that the large one is next, so the batch gets longer.
      std::this_thread::sleep_for(std::chrono::milliseconds(c.named ? 20 : 200));
      EXPECT_TRUE(writing());
      ::kill(pid, signal);
      int status = 0;
      // The folder is looked at only after the process is gone, when its clean-up is over.
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      // The process must end by the signal itself and not exit with a number of its own, so that a
      // calling shell sees an interrupted run.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(Temporaries(folder), std::set<std::string>{});
      EXPECT_EQ(ReadFile(folder + "/l.inp"), "the listing before\n");
      EXPECT_EQ(ReadFile(folder + "/large.inp"), "the large set before\n");
    }
  }
}

// -o through a link to nothing yet makes the link's target whole or not at all, beside it.
TEST(CliFiles, ALinkToNothingYetHasItsTargetMadeWholeOrNotAtAll) {
  if (UnderWine()) GTEST_SKIP() << "symbolic links";
  const std::string folder = FreshFolder("dangling");
  std::filesystem::create_directories(folder + "/sub");
  // Two links in a row: l.inp leads to sub/step, and that to later.inp, which is taken relative to
  // sub and not to the folder of the first link.
  ASSERT_EQ(::symlink("sub/step", (folder + "/l.inp").c_str()), 0);
  ASSERT_EQ(::symlink("later.inp", (folder + "/sub/step").c_str()), 0);
  const CliRun failed = RunCli({"pipe", "--n=0", "-o", folder + "/l.inp"});
  EXPECT_EQ(failed.status, 1);
  // Neither the target nor a temporary file beside it is left by the failing run.
  EXPECT_EQ(Entries(folder + "/sub"), std::set<std::string>{"step"});
  const CliRun written = RunCli({"pipe", "--n=4", "-o", folder + "/l.inp"});
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(ReadFile(folder + "/sub/later.inp"), RunCli({"pipe", "--n=4"}).out);
  // Unlike a batch, which replaces links in its output folder, -o follows them, so both links must
  // still be there.
  EXPECT_TRUE(std::filesystem::is_symlink(folder + "/l.inp"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder + "/sub/step"));
  EXPECT_EQ(Entries(folder), (std::set<std::string>{"l.inp", "sub"}));
  EXPECT_EQ(Entries(folder + "/sub"), (std::set<std::string>{"later.inp", "step"}));
  // A chain that never ends is refused with its reason.
  ASSERT_EQ(::symlink("loop", (folder + "/loop").c_str()), 0);
  // The link leads to itself. The status is 3, as for other files that cannot be created.
  const CliRun loop = RunCli({"point", "-o", folder + "/loop"});
  EXPECT_EQ(loop.status, 3);
  EXPECT_EQ(loop.err,
            "tessaline-cli: cannot create " + folder + "/loop: Too many levels of symbolic links\n");
}

// The listing and its picture into one file would lose the listing: refused before anything is written.
TEST(CliFiles, TheListingAndThePictureIntoOneFileAreRefused) {
  const std::string folder = FreshFolder("same");
  const std::string file = folder + "/x.inp";
  const std::string message = "--svg names the file of --output: the picture would take the listing's place";
  // The second spelling differs as text and names the same file, so comparing the two arguments
  // would not be enough.
  std::vector<UsageCase> cases = {
      {{"pipe", "-o", file, "--svg=" + file}, message},
      {{"pipe", "-o", file, "--svg=" + folder + "/./x.inp"}, message},
  };
  if (!UnderWine()) {
    WriteFile(folder + "/y.inp", "y before\n");
    ASSERT_EQ(::symlink("y.inp", (folder + "/link").c_str()), 0);
    // Here the names differ and a link makes them one file.
    cases.push_back({{"pipe", "-o", folder + "/y.inp", "--svg=" + folder + "/link"}, message});
  }
  ExpectUsageErrors(cases);
  // The refused runs add nothing: the folder holds what the test put there, which is nothing under
  // Wine.
  EXPECT_EQ(Entries(folder),
            (UnderWine() ? std::set<std::string>{} : std::set<std::string>{"link", "y.inp"}));
  if (!UnderWine()) {
    EXPECT_EQ(ReadFile(folder + "/y.inp"), "y before\n");
    // Two outputs into /dev/null are allowed, as there is no listing to lose there.
    EXPECT_EQ(RunCli({"pipe", "-o", "/dev/null", "--svg=/dev/null"}).status, 0);
  }
}

// A summary longer than the batch keeps in memory goes into its file as it grows: every row, in order.
TEST(CliBatch, ALongSummaryIsWrittenWholeAndInOrder) {
  const int sets = 12000;  // about 1.2 MB of summary
  std::string file = "set,kind,n\n";
  // The number of fibers goes round from 1 to 5, so neighbouring rows differ in more than their
  // name.
  for (int s = 0; s < sets; ++s) file += "S" + std::to_string(s) + ",row," + std::to_string(s % 5 + 1) + "\n";
  const std::string path = TempPath("long-summary.csv");
  WriteFile(path, file);
  const std::string folder = FreshFolder("long-summary");
  const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string summary = ReadFile(folder + "/summary.csv");
  // Makes sure the summary has really passed 1 MiB; if its rows became shorter, the number of sets
  // would have to grow.
  EXPECT_GT(summary.size(), std::size_t{1} << 20);
  ASSERT_EQ(summary.rfind(SummaryHeader(), 0), 0u);
  std::size_t at = SummaryHeader().size();
  for (int s = 0; s < sets && at < summary.size(); ++s) {
    // Set 7 must begin "S7,1,3,": one part and 7 % 5 + 1 = 3 fibers.
    const std::string start = "S" + std::to_string(s) + ",1," + std::to_string(s % 5 + 1) + ",";
    ASSERT_EQ(summary.compare(at, start.size(), start), 0) << "row of set " << s;
    at = summary.find('\n', at) + 1;
  }
  EXPECT_EQ(at, summary.size());
  // One file for each set and the summary.
  EXPECT_EQ(Entries(folder).size(), static_cast<std::size_t>(sets) + 1);
  EXPECT_TRUE(Temporaries(folder).empty());
}

// Sets are composed side by side and written in their order: a batch of many, some failing, some too
// long to be held in memory (more than a megabyte of listing), each file the single run's, each failure
// in the order of the file, the summary's rows in order; into a new folder and into the same again.
TEST(CliBatch, SetsComposedSideBySideComeOutInTheOrderOfTheFile) {
  std::string file = "set,kind,n,start\n";
  std::string expectedErr;
  std::vector<std::vector<std::string>> runs;  // each written set's single run
  const std::string path = TempPath("many-sets.csv");
  for (int s = 0; s < 120; ++s) {
    const std::string name = "S" + std::to_string(s);
    // Every 9th divides by zero; the 20th, 50th and 110th print 15,000 fibers (1.4 MB).
    const int n = s % 9 == 4 ? 0 : s % 30 == 20 ? 15000 : s % 7 + 2;
    // Each set starts at its own number, s + 1, so no two listings are alike and the name can be
    // worked out again from the start.
    file += name + ",pipe," + std::to_string(n) + "," + std::to_string(s + 1) + "\n";
    if (n == 0) {
      // Set s stands at row s + 2, after the header. The messages are gathered in that order, and
      // run.err must match them whole.
      expectedErr +=
          "tessaline-cli: " + path + ":" + std::to_string(s + 2) + ": Floating point division by zero.\n";
    } else {
      runs.push_back({"pipe", "--n=" + std::to_string(n), "--start=" + std::to_string(s + 1)});
    }
  }
  WriteFile(path, file);
  const std::string folder = FreshFolder("many-sets");
  // The second round finds a file in place for each set that is written, and must give the same
  // result.
  for (const char* round : {"a new folder", "the folder written before"}) {
    SCOPED_TRACE(round);
    const CliRun run = RunCli({"--batch=" + path, "--out-dir=" + folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, expectedErr);
    EXPECT_EQ(Entries(folder).size(), runs.size() + 1);
    std::string rows;
    for (const std::vector<std::string>& single : runs) {
      // "--start=" has 8 characters: "--start=21" gives 21, less 1, so the set S20.
      const std::string name = "S" + std::to_string(std::stoi(single[2].substr(8)) - 1);
      const std::string listing = RunCli(single).out;
      ASSERT_TRUE(ReadFile(folder + "/" + name + ".inp") == listing) << name;
      rows += name + ",1,";
    }
    std::string names;  // the summary's sets, in its order
    const std::string summary = ReadFile(folder + "/summary.csv");
    // Begins after the header and goes from line to line.
    for (std::size_t at = summary.find('\n') + 1; at < summary.size(); at = summary.find('\n', at) + 1) {
      // The second comma of the row; the text up to and including it is the set and its number of
      // parts, such as "S0,1,".
      const std::size_t parts = summary.find(',', summary.find(',', at) + 1);
      names += summary.substr(at, parts + 1 - at);
    }
    // One comparison covers the order and the absence of failing sets, which have no entry in the
    // expected rows.
    EXPECT_EQ(names, rows);
  }
}

// Windows writes its devices in place: NUL in any case and with any extension.
TEST(CliFiles, WindowsDevicesAreWrittenInPlace) {
  if (!UnderWine()) GTEST_SKIP() << "Windows' device names";
  for (const char* device : {"NUL", "nul", "NUL.txt", "nul.inp"}) {
    SCOPED_TRACE(device);
    for (const std::string& option : {std::string("--output="), std::string("--svg=")}) {
      const CliRun run = RunCli({"pipe", option + device});
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      // --svg leaves the listing on standard output, while --output sends it to the device and
      // nothing is printed.
      EXPECT_EQ(run.out, option == "--svg=" ? RunCli({"pipe"}).out : "");
    }
  }
}

// A batch stopped by a file it cannot write still says in summary.csv what it wrote; when the summary
// cannot be written either, the one an earlier run left is removed, since it would say otherwise.
TEST(CliFiles, ABatchStoppedByAnOutputErrorLeavesNoOlderSummary) {
  if (UnderWine()) GTEST_SKIP() << "a file size limit";
  CliOptions limited;
  // The limit is 3000 bytes for one file, so small listings pass and a long one does not.
  limited.wrapper = {"/usr/bin/prlimit", "--fsize=3000"};
  const std::string path = TempPath("limited.csv");
  const std::string folder = FreshFolder("limited");
  const std::string summary = folder + "/summary.csv";

  // A fits, B with its 1000 fibers does not, and C would fit but comes after the stop, so it must
  // not appear.
  WriteFile(path, "set,kind,n\nA,point,\nB,pipe,1000\nC,point,\n");
  WriteFile(summary, "the summary before\n");
  const CliRun stopped = RunCli({"--batch=" + path, "--out-dir=" + folder}, limited);
  EXPECT_EQ(stopped.status, 3);
  EXPECT_EQ(stopped.err, "tessaline-cli: cannot write " + folder + "/B.inp: File too large\n");
  EXPECT_EQ(Entries(folder), (std::set<std::string>{"A.inp", "summary.csv"}));
  const std::string written = ReadFile(summary);
  // The header and the row of A, the one set that was written.
  EXPECT_EQ(Count(written, "\n"), 2u);
  // One part and one fiber, with an area that begins with 20.
  EXPECT_EQ(written.substr(written.find('\n') + 1, 8), "A,1,1,20");

  std::string many = "set,kind\n";
  // Each listing fits under the limit, but the header and a hundred rows do not, so here the
  // summary is what fails.
  for (int s = 0; s < 100; ++s) many += "S" + std::to_string(s) + ",point\n";
  WriteFile(path, many);
  WriteFile(summary, "the summary before\n");
  const CliRun lost = RunCli({"--batch=" + path, "--out-dir=" + folder}, limited);
  EXPECT_EQ(lost.status, 3);
  EXPECT_EQ(lost.err, "tessaline-cli: cannot write " + summary + ": File too large\n" +
                          "tessaline-cli: removed " + summary + ", the summary of an earlier run\n");
  // The old text would describe another run than the files now in the folder.
  EXPECT_FALSE(std::filesystem::exists(summary));
  EXPECT_TRUE(Temporaries(folder).empty());
}

// A locale whose decimal symbol is ",", made from the system's locale sources into a folder of the test.
class CliCommaLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = TempPath("locales");
    std::filesystem::create_directories(folder_);
    const std::string command = "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
    // Only noted here; the test asserts it, so a system without the locale sources gets a message
    // that says what to install.
    made_ = std::system(command.c_str()) == 0;
  }
  // LOCPATH makes the C library look for locales in the test's folder, and LC_ALL chooses the one
  // made there over other locale variables.
  static std::vector<std::string> Environment() { return {"LOCPATH=" + folder_, "LC_ALL=de_DE.UTF-8"}; }
  static inline std::string folder_;
  static inline bool made_ = false;
};

TEST_F(CliCommaLocale, DecimalFixesTheSymbolOverTheLocales) {
  ASSERT_TRUE(made_) << "localedef could not make de_DE.UTF-8 (Debian package locales)";
  const std::string dot = RunCli({"pipe", "--D=219.1", "--n=4"}).out;
  const std::string comma = RunCli({"pipe", "--D=219,1", "--n=4", "--decimal=,"}).out;
  // Two failed runs would both give empty text and compare equal, so the reference must hold
  // something.
  ASSERT_NE(dot, "");
  EXPECT_EQ(comma, dot);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> environment;
    std::string out;
    std::string err;
  };
  const std::string notReal = "tessaline-cli: '219.1' is not a valid floating point value.\n";
  // The hint names where the symbol came from: here the locale, in the text below the option. Each
  // suggests a remedy that fits its source.
  const std::string fromLocale =
      notReal +
      "tessaline-cli: reals are read with the decimal symbol ',' of the locale; for '.', "
      "give --decimal=. or run under a locale that writes '.', such as LC_ALL=C.UTF-8\n";
  const std::string fromOption =
      notReal +
      "tessaline-cli: reals are read with the decimal symbol ',' that --decimal gives; for '.', give "
      "--decimal=.\n";
  // The cases set the locale and the option against each other in both directions. In the last,
  // --decimal stands in the second part, yet the first part's "1,5" is read by it.
  const Case cases[] = {
      {"the comma locale reads ','", {"pipe", "--D=219,1", "--n=4"}, Environment(), dot, ""},
      {"the comma locale does not read '.'", {"pipe", "--D=219.1", "--n=4"}, Environment(), "", fromLocale},
      {"--decimal=. over the comma locale",
       {"pipe", "--D=219.1", "--n=4", "--decimal=."},
       Environment(),
       dot,
       ""},
      {"--decimal=, over the C locale", {"pipe", "--D=219.1", "--n=4", "--decimal=,"}, {}, "", fromOption},
      {"--decimal in a later part holds for the run",
       {"point", "--A=1,5", "+", "point", "--decimal=,"},
       {},
       RunCli({"point", "--A=1.5", "+", "point"}).out,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.args, Under(c.environment));
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }

  // A batch under the comma locale, told to read ".".
  const std::string path = TempPath("dot.csv");
  WriteFile(path, "set,kind,D,n\nP,pipe,219.1,4\n");
  const std::string folder = FreshFolder("dot");
  // Here the '.' is in a cell of the file and not in an argument; --decimal must hold for both.
  const CliRun batch =
      RunCli({"--batch=" + path, "--out-dir=" + folder, "--decimal=."}, Under(Environment()));
  EXPECT_EQ(batch.status, 0);
  EXPECT_EQ(ReadFile(folder + "/P.inp"), dot);
}

// Everything a terminal shows until the descriptor gives no more for a while.
std::string DrainTerminal(int fd) {
  std::string text;
  char buffer[4096];
  pollfd wait{fd, POLLIN, 0};
  // Waits up to 200 ms for more. The text is complete because the run has ended before this is
  // called.
  while (::poll(&wait, 1, 200) > 0) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // Once the other end is closed, Linux reports an error here instead of an end of file, so both
    // end the loop.
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

TEST(CliBatch, ALongRunShowsItsProgressOnATerminalAndErasesIt) {
  if (UnderWine()) GTEST_SKIP() << "a POSIX terminal";
  // The section file comes through a FIFO held back for 0.7 s, so the run lasts longer than half a second.
  const std::string fifo = TempPath("slow.csv");
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int terminal = -1, child = -1;
  ASSERT_EQ(::openpty(&terminal, &child, nullptr, nullptr, nullptr), 0);
  const std::string folder = FreshFolder("slow");
  const std::vector<std::string> args = {"--batch=" + fifo, "--out-dir=" + folder, "--decimal=,"};
  // Opening a FIFO for writing waits for a reader, so this must run beside RunCli; on one thread
  // neither side would get on.
  std::thread feeder([&] {
    std::ofstream file(fifo, std::ios::binary);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    file << ThreeSets;
  });
  const CliRun run = RunCli(args, OnTerminal(child));
  // The thread uses the test's locals by reference and has to end before they do.
  feeder.join();
  ::close(child);
  const std::string screen = DrainTerminal(terminal);
  ::close(terminal);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Entries(folder), (std::set<std::string>{"comma.inp", "summary.csv", "tube.inp"}));

  // "\r0 of 3 sets, 0 fibers" drawn, erased for the message.
  const std::string progress = "0 of 3 sets, 0 fibers";
  // Back to the start of the line, as many spaces as the text is long, and back again, so that a
  // message starts on a clean line.
  const std::string erase = "\r" + std::string(progress.size(), ' ') + "\r";
  const std::string message =
      "tessaline-cli: " + fifo +
      ":5: part 2 (circle): Floating point division by zero.\r\n";  // LF as a terminal shows it
  ASSERT_EQ(screen.rfind("\r" + progress + erase + message, 0), 0u) << screen;
  // Then "\r2 of 3 sets, 48 fibers, 1 s left", erased at the end.
  const std::string rest = screen.substr(progress.size() + erase.size() + message.size() + 1);
  // The text between the first carriage return and the next. It is taken from the screen because
  // the seconds left vary from run to run.
  const std::string drawn = rest.substr(1, rest.find('\r', 1) - 1);
  EXPECT_EQ(rest, "\r" + drawn + "\r" + std::string(drawn.size(), ' ') + "\r");
  // The set that failed counts as done, so tube and bad make 2; the 48 fibers are those of tube
  // alone.
  EXPECT_EQ(drawn.rfind("2 of 3 sets, 48 fibers, ", 0), 0u) << drawn;
  EXPECT_TRUE(drawn.ends_with(" s left")) << drawn;

  // Not on a terminal: the message alone.
  WriteFile(TempPath("fast.csv"), ThreeSets);
  // With no descriptor given, standard error is no terminal, and its line ends in a plain LF.
  const CliRun plain = RunCli({"--batch=" + TempPath("fast.csv"), "--out-dir=" + folder, "--decimal=,"});
  EXPECT_EQ(plain.err, "tessaline-cli: " + TempPath("fast.csv") +
                           ":5: part 2 (circle): Floating point division by zero.\n");
}

}  // namespace
}  // namespace tessaline
