// tessaline-cli profile: a catalogue profile as its kind's part, the refusals of a name, the list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/CliRun.h"

namespace tessaline {
namespace {

// Counts line breaks, so a last line without one is not counted: "a\nb" gives 1. The comparison
// adds 0 or 1 for each character.
std::size_t Lines(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

// The profile is its kind with the catalogue's dimensions and counts; the other fields as given, in
// any part of a composite section.
TEST(CliProfile, AProfileIsItsKindWithTheCataloguesDimensions) {
  const CliRun profile =
      RunCli({"profile", "--name=HEB300", "--coord1=10", "--material=S355", "--properties"});
  // The profile was given no counts, so n1=55 and n2=40 must come from the catalogue; "HEB300"
  // without blanks must find the profile that the list shows as HE 300 B.
  const CliRun ibeam = RunCli({"ibeam", "--h=300", "--b=300", "--tw=11.0", "--tf=19.0", "--r=27", "--n1=55",
                               "--n2=40", "--coord1=10", "--material=S355", "--properties"});
  EXPECT_EQ(profile.status, 0) << profile.err;
  EXPECT_EQ(profile.err, "");
  EXPECT_EQ(profile.out, ibeam.out);
  EXPECT_NE(profile.out.find("material=S355"), std::string::npos);

  // A count given beside the name replaces the catalogue's: n1 is 20 as typed, while n2 stays the
  // catalogue's 57. Lower case and a hyphen for the blank must not matter to the lookup.
  const CliRun both = RunCli({"profile", "--name=ipe-300", "--n1=20", "+", "profile",
                              "--name=SHS-HF 200 x 200 x 10", "--coord2=400", "--properties-only"});
  const CliRun kinds = RunCli({"ibeam", "--h=300.0", "--b=150", "--tw=7.1", "--tf=10.7", "--r=15", "--n1=20",
                               "--n2=57", "+", "rhs", "--h=200.0", "--b=200.0", "--t=10.0", "--ro=15",
                               "--ri=10", "--n1=40", "--n2=40", "--coord2=400", "--properties-only"});
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(both.out, kinds.out);
}

TEST(CliProfile, BadNamesAndFieldsAreRefusedWithTheUsage) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"profile", "--name=HE 310 B"},
       "tessaline-cli: unknown profile 'HE 310 B'; the nearest are HE 320 B, HE 300 B, HE 340 B\n"},
      {{"profile"}, "tessaline-cli: profile needs --name=NAME or --list\n"},
      {{"profile", "--name=IPE 300", "--name=IPE 300"}, "tessaline-cli: --name is given twice\n"},
      {{"profile", "--name=IPE 300", "--tw=8"}, "tessaline-cli: profile IPE 300 fixes tw\n"},
      {{"pipe", "+", "profile", "--name=IPE 3"},
       "tessaline-cli: part 2: unknown profile 'IPE 3'; the nearest are IPE 80, IPE 300, IPE 330\n"},
      {{"profile", "--name=IPE 300", "--x=1"}, "tessaline-cli: ibeam has no field 'x'\n"},
      {{"profile", "--list=zzz"}, "tessaline-cli: no profile's name holds 'zzz'\n"},
      {{"profile", "--list", "--n1=3"}, "tessaline-cli: profile --list goes alone\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Compares what stands before the usage, whole and with its line break. Without any usage in
    // the text, find gives npos, substr returns everything and the next check fails.
    EXPECT_EQ(run.err.substr(0, run.err.find("usage:")), c.message);
    EXPECT_NE(run.err.find("profile --name=NAME"), std::string::npos);
  }
}

TEST(CliProfile, ListShowsTheProfilesAFilterHolds) {
  const CliRun all = RunCli({"profile", "--list"});
  EXPECT_EQ(all.status, 0);
  // One line per profile, 918 in all; a profile added to the catalogue changes this sum.
  EXPECT_EQ(Lines(all.out), 192u + 517u + 209u);
  EXPECT_EQ(all.out.substr(0, all.out.find('\n') + 1),
            "IPE 750 x 220  ibeam  h=779.0 b=266 tw=16.5 tf=30.0 r=17\n");
  // The filter must match as loosely as a name does: "HEB 30" is no part of the text "HE 300 B",
  // yet it must find that profile and no other.
  const CliRun heb = RunCli({"profile", "--list=HEB 30"});
  EXPECT_EQ(heb.status, 0);
  EXPECT_EQ(heb.out, "HE 300 B  ibeam  h=300 b=300 tw=11.0 tf=19.0 r=27\n");
  const CliRun shs = RunCli({"profile", "--list=shs-cf 40 x 40 x 4"});
  EXPECT_EQ(shs.out, "SHS-CF 40 x 40 x 4.0  rhs  h=40.0 b=40.0 t=4.0 ro=8 ri=4\n");
}

}  // namespace
}  // namespace tessaline
