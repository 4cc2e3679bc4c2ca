/*
 * Writes one fiber, or one header line, in the run's format. Append picks the layout and adds the
 * closing line end for all formats; both OpenSees forms share AppendCommand and differ only in the
 * words around the values.
 */
#include "composition/FiberRows.h"

#include "core/NumberText.h"

namespace tessaline {

void FiberRows::Append(std::string& text, const Fiber& fiber, std::string_view keywordLine,
                       std::string_view dataLine) {
  // One buffer serves several numbers, so each is appended before the next is formatted.
  char number[MaxNumberTextLength];
  switch (format_) {
    case OutputFormat::Abaqus:
      // The listing's lines arrive ready made; only the break between them is added here.
      text += keywordLine;
      text += lineEnd_;
      text += dataLine;
      break;
    case OutputFormat::Csv:
      text += FormatFiberNumberTo(number, fiber.number);
      text += ',';
      text += areaText_.Of(fiber.area);
      text += ',';
      text += FormatFixedTo(number, fiber.coord1);
      text += ',';
      text += FormatFixedTo(number, fiber.coord2);
      break;
    case OutputFormat::OpenSees:
      AppendCommand(text, fiber, "fiber ", " ", "");
      break;
    case OutputFormat::OpenSeesPy:
      AppendCommand(text, fiber, "ops.fiber(", ", ", ")");
      break;
  }
  text += lineEnd_;
}

void FiberRows::AppendCommand(std::string& text, const Fiber& fiber, std::string_view open,
                              std::string_view separator, std::string_view close) {
  char number[MaxNumberTextLength];
  text += open;
  text += FormatFixedTo(number, fiber.coord1);
  text += separator;
  text += FormatFixedTo(number, fiber.coord2);
  text += separator;
  text += areaText_.Of(fiber.area);
  text += separator;
  // The tag is "1" until SetMatTag changes it.
  text += matTag_;
  text += close;
}

std::optional<std::string_view> HeaderRow(OutputFormat format, std::string_view line) {
  switch (format) {
    case OutputFormat::Abaqus:
      return line;
    case OutputFormat::Csv:
      // Matched by text, so other header lines yield no row.
      if (line == HeaderLine1) return "number,area,coord1,coord2";
      break;
    case OutputFormat::OpenSees:
    case OutputFormat::OpenSeesPy:
      break;
  }
  return std::nullopt;
}

}  // namespace tessaline
