#include "cli/FiberOutput.h"

#include "core/NumberText.h"

namespace tessaline::cli {

FiberOutput::FiberOutput(OutputStream& out, OutputFormat format, bool writeFibers, bool crlf)
    : out_(out), format_(format), writeFibers_(writeFibers), lineEnd_(crlf ? "\r\n" : "\n") {
  row_.reserve(4 * MaxNumberTextLength + 16);
}

void FiberOutput::BeginPart(std::int32_t matTag) {
  ++part_;
  matTag_ = std::to_string(matTag);
  lastNumber_.reset();
}

void FiberOutput::WriteLine(std::string_view line) {
  out_.Write(line);
  out_.Write(lineEnd_);
}

// The generators append only their two header lines this way; a run has one header, its first part's.
void FiberOutput::AppendLine(std::string_view line) {
  if (!writeFibers_ || part_ > 1) return;
  switch (format_) {
    case OutputFormat::Abaqus:
      WriteLine(line);
      break;
    case OutputFormat::Csv:
      if (line == HeaderLine1) WriteLine("number,area,coord1,coord2");
      break;
    case OutputFormat::OpenSees:
      break;
  }
}

void FiberOutput::AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) {
  lastNumber_ = fiber.number;
  if (!writeFibers_) return;
  char text[MaxNumberTextLength];
  switch (format_) {
    case OutputFormat::Abaqus:
      out_.Write(keywordLine, lineEnd_, dataLine, lineEnd_);
      return;
    case OutputFormat::Csv:
      row_.assign(FormatFiberNumberTo(text, fiber.number));
      row_ += ',';
      row_ += areaText_.Of(fiber.area);
      row_ += ',';
      row_ += FormatFixedTo(text, fiber.coord1);
      row_ += ',';
      row_ += FormatFixedTo(text, fiber.coord2);
      break;
    case OutputFormat::OpenSees:
      row_.assign("fiber ");
      row_ += FormatFixedTo(text, fiber.coord1);
      row_ += ' ';
      row_ += FormatFixedTo(text, fiber.coord2);
      row_ += ' ';
      row_ += areaText_.Of(fiber.area);
      row_ += ' ';
      row_ += matTag_;
      break;
  }
  out_.Write(row_, lineEnd_);
}

}  // namespace tessaline::cli
