#pragma once
// The rebar listing: the ABAQUS keyword text that declares every fiber of a section.
//
//   *Transverse Shear
//   1e+10,1e+10
//   *rebar,element=beam,material=iSteel01,name=rebar-001      <- keyword line of fiber 1
//   _PickedSet2,298.451302,93.830392,14.861274                <- data line of fiber 1
//   ...

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaline {

inline constexpr std::string_view HeaderLine1 = "*Transverse Shear";
inline constexpr std::string_view HeaderLine2 = "1e+10,1e+10";

// The three common inputs of a tab, read last.
struct RebarSettings {
  std::string elementSet;  // at most 255 bytes; first on every data line
  std::string material;    // at most 255 bytes; in every keyword line
  std::int32_t firstNumber = 1;
};

// The point of the section from which the fibers are placed.
struct ReferencePoint {
  double coord1 = 0;
  double coord2 = 0;
};

struct Fiber {
  std::int32_t number = 0;
  double area = 0;  // already through RoundArea
  double coord1 = 0;
  double coord2 = 0;
};

class FiberWriter;

// Where a Print writes its lines. Append-only: a failure leaves what was appended before it.
class RebarListing {
 public:
  virtual ~RebarListing() = default;
  // Empties the listing; the first step of every Print.
  virtual void Clear() = 0;
  // Appends one line, without its line ending.
  virtual void AppendLine(std::string_view line) = 0;
  // Appends the two lines of one fiber; sinks that want the numbers themselves override it.
  virtual void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine);
  // Appends the two lines `writer` composes for `fiber`: by AppendFiber, unless the sink composes them
  // in its own memory.
  virtual void ComposeFiber(const Fiber& fiber, FiberWriter& writer);
  // Told before the header lines how many fibers the Print is about to write; may refuse by throwing.
  virtual void ExpectFibers(std::int64_t count);
};

// A listing held as its lines, for tests and for callers that want the whole text at once.
class LineListing : public RebarListing {
 public:
  void Clear() override { lines_.clear(); }
  void AppendLine(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }
  // Every line followed by `lineEnd`, the last included.
  std::string Text(std::string_view lineEnd = "\n") const;

 private:
  std::vector<std::string> lines_;
};

// The keyword line and the data line of one fiber.
// FiberLines({1, 298.451302, 93.830392, 14.861274}, {"_PickedSet2", "iSteel01", 1}) ->
//   {"*rebar,element=beam,material=iSteel01,name=rebar-001", "_PickedSet2,298.451302,93.830392,14.861274"}
std::pair<std::string, std::string> FiberLines(const Fiber& fiber, const RebarSettings& settings);

}  // namespace tessaline
