// The rolled profiles and their catalogue: their refusals, their exact sections against closed forms built of
// rectangles and fillets independently of the outline, and their fibers converging to the exact section.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/PrintErrors.h"
#include "properties/SectionProperties.h"
#include "sections/Profiles.h"
#include "sections/SectionFile.h"
#include "sections/Sections.h"
#include "tests/PrintHarness.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

using testing::Failure;
using testing::PrintOutcome;
using testing::RunSection;

constexpr double Pi = std::numbers::pi;
const std::string Refused = std::string(InputErrorText) + ": ";

// Area, I11 (about the axis along coordinate 1) and I22 of a section centred on its reference point.
struct Moments {
  double area, i11, i22;
};

// The spandrel between two faces meeting at a right angle and a fillet of radius r touching both, about
// an axis through the corner along one face: its area, first and second moments.
struct Spandrel {
  double area, first, second;
};
Spandrel SpandrelOf(double r) {
  return {r * r * (1 - Pi / 4), r * r * r * (5.0 / 6 - Pi / 4), r * r * r * r * (1 - 5 * Pi / 16)};
}

// The I: its three rectangles and four spandrels, each by the parallel axes.
Moments IBeamClosedForm(double h, double b, double tw, double tf, double r) {
  const Spandrel s = SpandrelOf(r);
  const double hw = h - 2 * tf;
  const double y = hw / 2, x = tw / 2;  // the spandrels' corners, the fillet towards the middle
  return {b * h - (b - tw) * hw + 4 * s.area,
          (b * h * h * h - (b - tw) * hw * hw * hw) / 12 + 4 * (y * y * s.area - 2 * y * s.first + s.second),
          (2 * tf * b * b * b + hw * tw * tw * tw) / 12 + 4 * (x * x * s.area + 2 * x * s.first + s.second)};
}

// A rectangle w by d with its corners rounded to radius: the full rectangle less four corner pieces
// (a square r by r less a quarter circle, the spandrel about the rectangle's edges).
Moments RoundedClosedForm(double w, double d, double radius) {
  const Spandrel s = SpandrelOf(radius);
  const double x = w / 2, y = d / 2;  // the corners, the spandrels reaching inwards
  return {w * d - 4 * s.area, w * d * d * d / 12 - 4 * (y * y * s.area - 2 * y * s.first + s.second),
          d * w * w * w / 12 - 4 * (x * x * s.area - 2 * x * s.first + s.second)};
}

Moments RhsClosedForm(double h, double b, double t, double ro, double ri) {
  const Moments out = RoundedClosedForm(b, h, ro), in = RoundedClosedForm(b - 2 * t, h - 2 * t, ri);
  return {out.area - in.area, out.i11 - in.i11, out.i22 - in.i22};
}

// Sums of rectangles and spandrels, each added or taken away, about the origin; then about the centroid.
class Parts {
 public:
  void Rectangle(double x0, double x1, double y0, double y1) {
    const double a = (x1 - x0) * (y1 - y0);
    Add(a, a * (x0 + x1) / 2, a * (y0 + y1) / 2, a * (x0 * x0 + x0 * x1 + x1 * x1) / 3,
        a * (y0 * y0 + y0 * y1 + y1 * y1) / 3);
  }
  // The spandrel in the corner (x, y) whose faces run towards (sx, sy), each +1 or -1; `sign` +1 fills
  // it (a root fillet), -1 cuts it away (a rounded toe).
  void Spandrel(double x, double y, int sx, int sy, double r, int sign) {
    const tessaline::Spandrel s = SpandrelOf(r);
    Add(sign * s.area, sign * (s.area * x + sx * s.first), sign * (s.area * y + sy * s.first),
        sign * (s.area * x * x + 2 * x * sx * s.first + s.second),
        sign * (s.area * y * y + 2 * y * sy * s.first + s.second));
  }
  // Area, I11 about the centroid's axis along coordinate 1, I22.
  Moments Central() const { return {area_, yy_ - y_ * y_ / area_, xx_ - x_ * x_ / area_}; }

 private:
  void Add(double a, double x, double y, double xx, double yy) {
    area_ += a, x_ += x, y_ += y, xx_ += xx, yy_ += yy;
  }
  double area_ = 0, x_ = 0, y_ = 0, xx_ = 0, yy_ = 0;
};

// The angle with its heel at the origin: two legs, the root fillet, the two toes.
Moments AngleClosedForm(double h, double b, double t, double r1, double r2) {
  Parts parts;
  parts.Rectangle(0, b, 0, t);
  parts.Rectangle(0, t, t, h);
  parts.Spandrel(t, t, 1, 1, r1, 1);
  parts.Spandrel(b, t, -1, -1, r2, -1);
  parts.Spandrel(t, h, -1, -1, r2, -1);
  return parts.Central();
}

// The channel with its web's back on coordinate 2's axis.
Moments ChannelClosedForm(double h, double b, double tw, double tf, double r1, double r2) {
  const double y = h / 2, f = y - tf;
  Parts parts;
  parts.Rectangle(0, b, -y, -f);
  parts.Rectangle(0, b, f, y);
  parts.Rectangle(0, tw, -f, f);
  parts.Spandrel(tw, -f, 1, 1, r1, 1);
  parts.Spandrel(tw, f, 1, -1, r1, 1);
  parts.Spandrel(b, -f, -1, -1, r2, -1);
  parts.Spandrel(b, f, -1, 1, r2, -1);
  return parts.Central();
}

void ExpectExact(const std::string& kindName, const testing::Fields& fields, const Moments& expected) {
  const SectionKind& kind = *FindSectionKind(kindName);
  std::vector<FieldOverride> overrides(fields.begin(), fields.end());
  const CentralMoments exact = *PrintProperties(kind, DefaultTextsWith(kind, overrides)).exact.Central();
  EXPECT_NEAR(static_cast<double>(exact.area) / expected.area, 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(exact.i11) / expected.i11, 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(exact.i22) / expected.i22, 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(exact.centroid1), 0, 1e-9);
  EXPECT_NEAR(static_cast<double>(exact.centroid2), 0, 1e-9);
}

TEST(Profiles, ExactSectionsAreTheClosedFormsOfRectanglesAndFillets) {
  // HE 300 B, IPE 300, a thin-webbed I, one without fillets and one whose fillets fill the flange.
  for (const auto& [h, b, tw, tf, r] : std::vector<std::array<double, 5>>{{300, 300, 11, 19, 27},
                                                                          {300, 150, 7.1, 10.7, 15},
                                                                          {1000, 300, 5, 40, 30},
                                                                          {200, 100, 6, 10, 0},
                                                                          {200, 100, 6, 10, 47}}) {
    SCOPED_TRACE("ibeam " + std::to_string(h) + " " + std::to_string(b) + " r " + std::to_string(r));
    ExpectExact("ibeam",
                {{"h", std::to_string(h)},
                 {"b", std::to_string(b)},
                 {"tw", std::to_string(tw)},
                 {"tf", std::to_string(tf)},
                 {"r", std::to_string(r)}},
                IBeamClosedForm(h, b, tw, tf, r));
  }
  // Hot-finished, cold-formed (ri = ro - t), sharp inside, sharp both, a square whose corners are round.
  for (const auto& [h, b, t, ro, ri] : std::vector<std::array<double, 5>>{{200, 100, 10, 15, 10},
                                                                          {200, 100, 8, 20, 12},
                                                                          {100, 100, 5, 10, 0},
                                                                          {100, 60, 4, 0, 0},
                                                                          {100, 100, 10, 50, 40}}) {
    SCOPED_TRACE("rhs " + std::to_string(h) + " " + std::to_string(b) + " ro " + std::to_string(ro));
    ExpectExact("rhs",
                {{"h", std::to_string(h)},
                 {"b", std::to_string(b)},
                 {"t", std::to_string(t)},
                 {"ro", std::to_string(ro)},
                 {"ri", std::to_string(ri)}},
                RhsClosedForm(h, b, t, ro, ri));
  }
  // L 100 x 100 x 10, L 150 x 90 x 10, one sharp, one whose toes are round through the leg.
  for (const auto& [h, b, t, r1, r2] : std::vector<std::array<double, 5>>{
           {100, 100, 10, 12, 6}, {150, 90, 10, 12, 6}, {80, 60, 8, 0, 0}, {80, 60, 8, 10, 8}}) {
    SCOPED_TRACE("angle " + std::to_string(h) + " " + std::to_string(b) + " r1 " + std::to_string(r1));
    ExpectExact("angle",
                {{"h", std::to_string(h)},
                 {"b", std::to_string(b)},
                 {"t", std::to_string(t)},
                 {"r1", std::to_string(r1)},
                 {"r2", std::to_string(r2)}},
                AngleClosedForm(h, b, t, r1, r2));
  }
  // UPE 200, a PFC 300 x 100, a channel with round toes.
  for (const auto& [h, b, tw, tf, r1, r2] : std::vector<std::array<double, 6>>{
           {200, 80, 6, 11, 13, 0}, {300, 100, 9, 16.5, 15, 0}, {160, 70, 7.5, 10.5, 10.5, 5.5}}) {
    SCOPED_TRACE("channel " + std::to_string(h) + " " + std::to_string(b) + " r2 " + std::to_string(r2));
    ExpectExact("channel",
                {{"h", std::to_string(h)},
                 {"b", std::to_string(b)},
                 {"tw", std::to_string(tw)},
                 {"tf", std::to_string(tf)},
                 {"r1", std::to_string(r1)},
                 {"r2", std::to_string(r2)}},
                ChannelClosedForm(h, b, tw, tf, r1, r2));
  }
}

// The fibers' area is the exact one at any count (the cells are clipped exactly; the listing rounds each
// fiber's area to its digits); their second moments
// leave out each cell's own, which shrinks as the cells do: the error falls by about four when the
// counts double, and the defaults already land within a percent.
TEST(Profiles, FibersConvergeToTheExactSectionAsTheCellsShrink) {
  // The defaults, the angle and the channel with the radii of an L 100 x 100 x 10 and a UPE 200.
  const struct {
    const char* kind;
    std::vector<std::pair<std::string, std::string>> fields;
  } cases[] = {{"ibeam", {}},
               {"rhs", {}},
               {"angle", {{"r1", "12"}, {"r2", "6"}}},
               {"channel", {{"tf", "11"}, {"r1", "13"}}}};
  for (const auto& c : cases) {
    const std::string name = c.kind;
    const SectionKind& kind = *FindSectionKind(name);
    const std::int32_t n1 = std::stoi(std::string(kind.fields[*FieldIndex(kind, "n1")].defaultText));
    const std::int32_t n2 = std::stoi(std::string(kind.fields[*FieldIndex(kind, "n2")].defaultText));
    std::vector<double> errors;
    for (const std::int32_t factor : {1, 2, 4, 8}) {
      SCOPED_TRACE(name + " x" + std::to_string(factor));
      std::vector<std::pair<std::string, std::string>> fields = c.fields;
      fields.emplace_back("n1", std::to_string(n1 * factor));
      fields.emplace_back("n2", std::to_string(n2 * factor));
      const std::vector<FieldOverride> overrides(fields.begin(), fields.end());
      const SectionProperties properties = PrintProperties(kind, DefaultTextsWith(kind, overrides));
      const CentralMoments exact = *properties.exact.Central(), fibers = *properties.fibers.Central();
      // Each fiber's area to the listing's six decimals: a few millionths of the smallest cells.
      EXPECT_NEAR(static_cast<double>(fibers.area / exact.area), 1, 1e-5);
      const double e11 = std::abs(static_cast<double>(fibers.i11 / exact.i11) - 1);
      const double e22 = std::abs(static_cast<double>(fibers.i22 / exact.i22) - 1);
      EXPECT_LT(std::max(e11, e22), 0.01);
      errors.push_back(std::max(e11, e22));
    }
    for (std::size_t i = 1; i < errors.size(); ++i)
      EXPECT_LT(errors[i], errors[i - 1] / 3) << name << " " << i;
  }
}

TEST(Profiles, RefusalsNameTheField) {
  const struct {
    const char* kind;
    testing::Fields fields;
    const char* message;
  } cases[] = {
      {"ibeam", {{"h", "0"}}, "h must be greater than 0"},
      {"ibeam", {{"b", "-1"}}, "b must be greater than 0"},
      {"ibeam", {{"tw", "0"}}, "tw must be greater than 0"},
      {"ibeam", {{"tw", "300"}}, "tw must be less than b"},
      {"ibeam", {{"tf", "0"}}, "tf must be greater than 0"},
      {"ibeam", {{"tf", "150"}}, "tf must be less than h / 2"},
      {"ibeam", {{"r", "-1"}}, "r must not be negative"},
      {"ibeam", {{"r", "145"}}, "r must fit beside the web: tw + 2 r must not exceed b"},
      {"ibeam", {{"b", "400"}, {"r", "132"}}, "r must fit between the flanges: 2 tf + 2 r must not exceed h"},
      {"angle", {{"h", "0"}}, "h must be greater than 0"},
      {"angle", {{"b", "0"}}, "b must be greater than 0"},
      {"angle", {{"t", "0"}}, "t must be greater than 0"},
      {"angle", {{"t", "100"}}, "t must be less than h"},
      {"angle", {{"h", "200"}, {"t", "100"}}, "t must be less than b"},
      {"angle", {{"r1", "-1"}}, "r1 must not be negative"},
      {"angle", {{"r2", "-1"}}, "r2 must not be negative"},
      {"angle", {{"r2", "11"}}, "r2 must not exceed t"},
      {"angle",
       {{"r1", "81"}, {"r2", "10"}},
       "r1 and r2 must fit along the legs: t + r1 + r2 must not exceed h"},
      {"angle",
       {{"h", "200"}, {"r1", "81"}, {"r2", "10"}},
       "r1 and r2 must fit along the legs: t + r1 + r2 must not exceed b"},
      {"channel", {{"h", "0"}}, "h must be greater than 0"},
      {"channel", {{"b", "0"}}, "b must be greater than 0"},
      {"channel", {{"tw", "0"}}, "tw must be greater than 0"},
      {"channel", {{"tw", "80"}}, "tw must be less than b"},
      {"channel", {{"tf", "0"}}, "tf must be greater than 0"},
      {"channel", {{"tf", "100"}}, "tf must be less than h / 2"},
      {"channel", {{"r1", "-1"}}, "r1 must not be negative"},
      {"channel", {{"r2", "-1"}}, "r2 must not be negative"},
      {"channel", {{"r2", "11"}}, "r2 must not exceed tf"},
      {"channel",
       {{"r1", "70"}, {"r2", "5"}},
       "r1 and r2 must fit along the flange: tw + r1 + r2 must not exceed b"},
      {"channel",
       {{"b", "200"}, {"r1", "91"}},
       "r1 must fit between the flanges: 2 tf + 2 r1 must not exceed h"},
      {"rhs", {{"h", "0"}}, "h must be greater than 0"},
      {"rhs", {{"b", "0"}}, "b must be greater than 0"},
      {"rhs", {{"t", "0"}}, "t must be greater than 0"},
      {"rhs", {{"t", "100"}, {"b", "300"}}, "t must be less than h / 2"},
      {"rhs", {{"t", "50"}}, "t must be less than b / 2"},
      {"rhs", {{"ro", "-1"}}, "ro must not be negative"},
      {"rhs", {{"ro", "51"}}, "ro must not exceed half of h or of b"},
      {"rhs", {{"ri", "-1"}}, "ri must not be negative"},
      {"rhs", {{"ri", "41"}}, "ri must not exceed half of h - 2 t or of b - 2 t"},
      // The inside corner's circle reaching through the outside one's.
      {"rhs",
       {{"ro", "50"}, {"ri", "0"}},
       "ro leaves no wall at the corners: ro - t - ri is too large beside ro - ri"},
  };
  for (const auto& c : cases) {
    const PrintOutcome outcome = RunSection(c.kind, c.fields);
    SCOPED_TRACE(std::string(c.kind) + ": " + c.message);
    EXPECT_EQ(outcome.failure, Failure::Input);
    EXPECT_EQ(outcome.message, Refused + c.message);
    EXPECT_TRUE(outcome.lines.empty());
  }
  // Edge cases that make a section: fillets that fill the flange's inner face, no fillets, cold-formed
  // corners (ri = ro - t), no inside radius.
  const struct {
    const char* kind;
    testing::Fields fields;
  } sound[] = {{"ibeam", {{"r", "144.5"}, {"h", "400"}}}, {"ibeam", {{"r", "0"}}},
               {"rhs", {{"ro", "20"}, {"ri", "10"}}},     {"rhs", {{"ri", "0"}}},
               {"angle", {{"r1", "80"}, {"r2", "10"}}},   {"channel", {{"r1", "90"}, {"b", "200"}}}};
  for (const auto& c : sound) EXPECT_EQ(RunSection(c.kind, c.fields).failure, Failure::None) << c.kind;
}

// The exact area of a profile's outline; an I's or a hollow rectangle's fibers' second moments, with
// the catalogue's counts, are within half a percent of the exact ones (a pipe's are its own ring's).
double ExactArea(const ProfileRow& row) {
  const SectionProperties properties = PrintProperties(ProfileKind(row), ProfileTexts(row));
  const CentralMoments exact = *properties.exact.Central(), fibers = *properties.fibers.Central();
  if (row.kind != "pipe") {
    EXPECT_NEAR(static_cast<double>(fibers.i11 / exact.i11), 1, 0.005) << row.designation;
    EXPECT_NEAR(static_cast<double>(fibers.i22 / exact.i22), 1, 0.005) << row.designation;
  }
  return static_cast<double>(exact.area);
}

// The mass per metre of the exact outline at 7850 kg/m3 is the file's at the column's precision: half a
// unit of its last digit, and never finer than three significant figures (the I-sections' "220.0" is
// 220). It is so for all rows but these, where the file's mass is not the dimensions' own: the outline
// is the profile, fillets and corners included (sharp corners or no fillets miss by 0.4 to 9 %).
TEST(ProfileCatalogue, EachMassIsTheExactAreasButAFewWithTheirReasons) {
  const std::map<std::string, std::string> differing = {
      {"IPE 750 x 196", "the nominal mass of the name (196.9 from the dimensions)"},
      {"IPE 750 x 173", "the nominal mass of the name (173.7 from the dimensions)"},
      {"HE 1000 x 438", "the nominal mass of the name (436.7 from the dimensions)"},
      {"IPE V 450", "a misprint: 107.0 for the dimensions' 103.6"},
      {"IPE AA 80", "4.950 cut to 4.9, not rounded"},
      {"HE 220 C", "94.15 cut to 94.1, not rounded"},
  };
  std::map<std::string, std::string> found;
  for (const ProfileRow& row : Profiles()) {
    const double mass = ExactArea(row) * 7850e-6;
    const std::string printed(row.mass);
    const std::size_t point = printed.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    const double file = std::stod(printed);
    const double precision =
        std::max(0.5 * std::pow(10.0, -decimals), 0.5 * std::pow(10.0, std::floor(std::log10(file)) - 2));
    if (std::abs(mass - file) > precision * (1 + 1e-9))
      found[std::string(row.designation)] = printed + " against " + std::to_string(mass);
  }
  std::vector<std::string> expected, actual;
  for (const auto& entry : differing) expected.push_back(entry.first);
  for (const auto& entry : found) actual.push_back(entry.first + ": " + entry.second);
  std::vector<std::string> actualNames;
  for (const auto& entry : found) actualNames.push_back(entry.first);
  EXPECT_EQ(actualNames, expected) << ::testing::PrintToString(actual);
}

// A profile of each series composes as its kind with the file's dimensions and the rule's corner radii.
TEST(ProfileCatalogue, ProfilesAreTheirKindsWithTheFilesDimensions) {
  const struct {
    const char* name;
    const char* kind;
    std::vector<std::pair<std::string_view, std::string>> dimensions;
  } cases[] = {
      {"HE 300 B", "ibeam", {{"h", "300"}, {"b", "300"}, {"tw", "11.0"}, {"tf", "19.0"}, {"r", "27"}}},
      {"RHS-HF 50 x 30 x 3.2",
       "rhs",
       {{"h", "50.0"}, {"b", "30.0"}, {"t", "3.2"}, {"ro", "4.8"}, {"ri", "3.2"}}},
      {"SHS-CF 40 x 40 x 4.0", "rhs", {{"h", "40.0"}, {"b", "40.0"}, {"t", "4.0"}, {"ro", "8"}, {"ri", "4"}}},
      {"CHS-HF 42.4 x 3.2", "pipe", {{"D", "42.4"}, {"t", "3.2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProfileRow* row = FindProfile(c.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->designation, c.name);
    EXPECT_EQ(&ProfileKind(*row), FindSectionKind(c.kind));
    EXPECT_EQ(ProfileDimensions(*row), c.dimensions);
  }
  const std::vector<std::string> texts = ProfileTexts(*FindProfile("HE 300 B"));
  const SectionKind& ibeam = *FindSectionKind("ibeam");
  EXPECT_EQ(texts[*FieldIndex(ibeam, "n1")], "55");
  EXPECT_EQ(texts[*FieldIndex(ibeam, "n2")], "40");
  EXPECT_EQ(texts[*FieldIndex(ibeam, "material")], "Q345");
  // The cold-formed rule steps at t = 6 and t = 10; the hot-finished one does not.
  std::map<std::string, std::pair<std::string, std::string>> radii;
  for (const ProfileRow& row : Profiles()) {
    if (row.kind != "rhs") continue;
    const auto dimensions = ProfileDimensions(row);
    const double t = std::stod(dimensions[2].second), ro = std::stod(dimensions[3].second),
                 ri = std::stod(dimensions[4].second);
    SCOPED_TRACE(std::string(row.designation));
    if (row.series.ends_with("-HF")) {
      EXPECT_DOUBLE_EQ(ro, 1.5 * t);
      EXPECT_DOUBLE_EQ(ri, t);
    } else {
      EXPECT_DOUBLE_EQ(ro, (t <= 6 ? 2 : t <= 10 ? 2.5 : 3) * t);
      EXPECT_DOUBLE_EQ(ri, ro - t);
    }
  }
}

// Every designation of the files is found by itself and as it may be typed; no two share a key.
TEST(ProfileCatalogue, EveryDesignationIsFoundAsTyped) {
  std::set<std::string> keys;
  for (const ProfileRow& row : Profiles()) {
    const std::string name(row.designation);
    SCOPED_TRACE(name);
    EXPECT_TRUE(keys.insert(ProfileKey(name)).second) << "twice";
    std::string lower = name, joined, hyphens = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char c : name)
      if (c != ' ') joined += c;
    for (char& c : hyphens)
      if (c == ' ') c = '-';
    for (const std::string& typed : {name, lower, joined, hyphens})
      EXPECT_EQ(FindProfile(typed), &row) << typed;
  }
  for (const char* typed : {"HEB300", "he 300 b", "HE-300-B", "HEB 300", "heb-300"})
    EXPECT_EQ(FindProfile(typed), FindProfile("HE 300 B")) << typed;
  EXPECT_EQ(FindProfile("HEAA 240"), FindProfile("HE 240 AA"));
  // A wall as makers print it, without the file's ".0"; a real decimal stays.
  EXPECT_EQ(FindProfile("SHS-HF 200 x 200 x 10"), FindProfile("SHS-HF 200 x 200 x 10.0"));
  EXPECT_NE(FindProfile("SHS-HF 200 x 200 x 10.0"), nullptr);
  EXPECT_EQ(FindProfile("CHS-HF 42.4 x 3.2")->designation, "CHS-HF 42.4 x 3.2");
  EXPECT_EQ(FindProfile("CHS-HF 42 x 3.2"), nullptr);
  for (const char* unknown : {"HE 310 B", "IPE", "", "HE 300 B x", "HEX300"})
    EXPECT_EQ(FindProfile(unknown), nullptr);
  EXPECT_EQ(NearestProfiles("HE 300 BB")[0]->designation, "HE 300 B");
  // Of the names one letter away, the nearest in size.
  std::vector<std::string_view> nearest;
  for (const ProfileRow* row : NearestProfiles("HE 310 B")) nearest.push_back(row->designation);
  EXPECT_EQ(nearest, (std::vector<std::string_view>{"HE 320 B", "HE 300 B", "HE 340 B"}));
  EXPECT_EQ(NearestProfiles("IPE 3000")[0]->designation, "IPE 300");
}

// In a section file a row of kind profile names its profile in the profile column; it reads as the
// profile's kind and texts, its other columns as given. A name no profile has, a profile name on a
// row of another kind, a dimension the profile fixes spoil the set.
TEST(ProfileCatalogue, SectionFileRowsNameTheirProfiles) {
  const std::vector<SectionSet> sets = ReadSectionFile(
      "set,kind,profile,n1,coord2,h\n"
      "A,profile,HEB300,20,100,\n"
      "A,rhs,,,,150\n"
      "B,profile,HE 310 B,,,\n"
      "C,pipe,IPE 300,,,\n"
      "D,profile,IPE 300,,,300\n"
      "E,profile,,,,\n");
  ASSERT_EQ(sets.size(), 5u);
  ASSERT_FALSE(sets[0].error);
  ASSERT_EQ(sets[0].parts.size(), 2u);
  const Part& profile = sets[0].parts[0];
  const SectionKind& ibeam = *FindSectionKind("ibeam");
  EXPECT_EQ(profile.kind, &ibeam);
  std::vector<std::string> texts = ProfileTexts(*FindProfile("HE 300 B"));
  texts[*FieldIndex(ibeam, "n1")] = "20";
  texts[*FieldIndex(ibeam, "coord2")] = "100";
  EXPECT_EQ(profile.texts, texts);
  EXPECT_EQ(sets[0].parts[1].texts, DefaultTextsWith(*FindSectionKind("rhs"), {{"h", "150"}}));
  const auto error = [&](std::size_t set) {
    return sets[set].error ? std::string(sets[set].error->what()) : "";
  };
  EXPECT_NE(error(1).find("unknown profile 'HE 310 B'; the nearest are HE 320 B, HE 300 B, HE 340 B"),
            std::string::npos)
      << error(1);
  EXPECT_NE(error(2).find("a profile name needs kind profile (column 3)"), std::string::npos) << error(2);
  EXPECT_NE(error(3).find("profile IPE 300 fixes h (column 6)"), std::string::npos) << error(3);
  EXPECT_NE(error(4).find("kind profile needs its name in the profile column"), std::string::npos)
      << error(4);
}

}  // namespace
}  // namespace tessaline
