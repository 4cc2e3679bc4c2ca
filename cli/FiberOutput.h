#pragma once
// The fibers of every part on standard output, in the chosen format, as the generators produce them:
// the rebar listing, CSV rows or OpenSees fiber commands. Nothing is kept but the last fiber's number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "core/FiberText.h"
#include "core/RebarListing.h"

namespace tessaline::cli {

class FiberOutput : public RebarListing {
 public:
  // With `writeFibers` false only the properties are wanted: nothing is written but WriteLine's lines.
  FiberOutput(OutputStream& out, OutputFormat format, bool writeFibers, bool crlf);

  // The next part begins; its fibers carry `matTag`. Only the first part's header is written.
  void BeginPart(std::int32_t matTag);
  // The number of the current part's last fiber; nullopt while it has written none.
  std::optional<std::int32_t> LastNumber() const { return lastNumber_; }
  // A line of its own, such as the properties table, with the run's line ending.
  void WriteLine(std::string_view line);

  void Clear() override {}
  void AppendLine(std::string_view line) override;
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override;

 private:
  OutputStream& out_;
  OutputFormat format_;
  bool writeFibers_;
  std::string_view lineEnd_;
  int part_ = 0;
  std::string matTag_;
  std::optional<std::int32_t> lastNumber_;
  std::string row_;
  AreaText areaText_;
};

}  // namespace tessaline::cli
