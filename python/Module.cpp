// The compiled half of the Python module `tessaline`: sections made of parts from the table of kinds,
// printed through the core's composition into NumPy arrays, the listing's texts, the properties and the
// check diagram. The package's __init__.py builds the kinds' functions and the batch on top of it.
//
//   >>> import tessaline
//   >>> s = tessaline.pipe(D=400, t=12, n=36) + tessaline.circle(n=12, A=490.9)
//   >>> s.listing(format="csv")[:40]
//   'number,area,coord1,coord2\n001,402.433594,'

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/AtomicFile.h"
#include "cli/OutputStream.h"
#include "composition/Composition.h"
#include "composition/FiberRows.h"
#include "composition/PanelDiagram.h"
#include "core/PrintErrors.h"
#include "diagram/SvgDiagram.h"
#include "properties/PropertiesTable.h"
#include "sections/Part.h"
#include "sections/SectionFile.h"
#include "sections/Sections.h"

namespace py = pybind11;

namespace tessaline::python {
namespace {

// The module's exception classes, made once at import.
struct Errors {
  // These pointers are null until the module's init fills them, so nothing here may raise through
  // them before that. Each keeps the reference it was created with and none is released, so the
  // classes last as long as the process.
  PyObject* error = nullptr;    // tessaline.Error, the base of the others
  PyObject* print = nullptr;    // a Print failed
  PyObject* input = nullptr;    // a part or a section file that tessaline-cli refuses, also a ValueError
  PyObject* name = nullptr;     // a name that would break the listing, also a ValueError
  PyObject* output = nullptr;   // a file could not be written, also an OSError
  PyObject* warning = nullptr;  // the listing's warnings, a UserWarning
} errors;

// Raises `type` with `message` and the attributes given.
[[noreturn]] void Raise(PyObject* type, const std::string& message,
                        std::initializer_list<std::pair<const char*, py::object>> attributes = {}) {
  // The class is called to make the instance first, because the attributes belong on that object
  // and not on the class. The Python error has to be set before the throw: error_already_set picks
  // up the pending error when it is constructed. The caller must hold the interpreter lock.
  py::object error = py::reinterpret_borrow<py::object>(type)(py::str(message));
  for (const auto& [name, value] : attributes) error.attr(name) = value;
  PyErr_SetObject(type, error.ptr());
  throw py::error_already_set();
}

// A section: its parts in order, as tessaline-cli's `A + B + ...` gives them. Never changed once made.
struct Section {
  // A part's position here is the index reported everywhere else: in the `part` array of the
  // fibers and in the `part` attribute of PrintError and NameRefused.
  std::vector<Part> parts;
};

// The match is exact and case-sensitive, so "CSV" gives nothing and is left to the caller to
// refuse.
std::optional<OutputFormat> FormatNamed(std::string_view name) {
  if (name == "abaqus") return OutputFormat::Abaqus;
  if (name == "csv") return OutputFormat::Csv;
  if (name == "opensees") return OutputFormat::OpenSees;
  return std::nullopt;
}

// Raise does not return, so the optional is known to hold a value when it is read at the end.
OutputFormat FormatOf(const std::string& name) {
  const std::optional<OutputFormat> format = FormatNamed(name);
  if (!format) Raise(errors.input, "unknown format '" + name + "' (abaqus, csv or opensees)");
  return *format;
}

// The whole text is compared, so an empty text or ".," is refused as well. Callers keep the
// returned string in a local, because OptionsOf takes only a view of it.
std::string DecimalOf(const std::string& decimal) {
  if (decimal != "." && decimal != ",")
    Raise(errors.input, "--decimal needs '.' or ',', not '" + decimal + "'");
  return decimal;
}

// A field's value as the text the part holds: a text unchanged, a whole number in decimal digits, a
// real as its shortest text that reads back as the same double ("400", "0.1", "1e+22").
std::string FieldText(std::string_view symbol, py::handle value) {
  // The order of the tests decides the text. D="400.0" stays "400.0", while D=400 and D=400.0 both
  // become "400".
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  // A Python bool is a subclass of int, so this test must come before the one for whole numbers,
  // or True would be stored as "1".
  if (PyBool_Check(value.ptr())) {
    throw py::type_error("field '" + std::string(symbol) + "' takes a number or a text, not a bool");
  }
  // Integers of other types, such as NumPy's, come in through __index__. They are tested before
  // __float__, which they also have: through a double, a whole number above 2^53 could lose its
  // last digits.
  if (PyLong_Check(value.ptr()) || (!PyFloat_Check(value.ptr()) && PyIndex_Check(value.ptr()))) {
    return py::str(py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()))).cast<std::string>();
  }
  if (PyFloat_Check(value.ptr()) || PyObject_HasAttrString(value.ptr(), "__float__")) {
    const double real = value.cast<double>();
    // The shortest text of a double is at most 24 characters, so to_chars cannot run out of room
    // here and its error code is not looked at.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, real);
    return std::string(text, written.ptr);
  }
  throw py::type_error("field '" + std::string(symbol) + "' takes a number or a text, not " +
                       std::string(py::str(py::type::handle_of(value).attr("__name__"))));
}

// One part of `kindName` with the fields given as keywords; "mattag" is the OpenSees material tag.
Section MakePart(const std::string& kindName, const py::kwargs& fields) {
  // An unknown kind is refused before any field is read. The parts made here start from NewPart,
  // and only the fields named by the keywords are replaced.
  const SectionKind* kind = FindSectionKind(kindName);
  if (kind == nullptr) Raise(errors.input, "unknown section kind '" + kindName + "'");
  Section section;
  // The reference stays valid through the loop because no second part is added to the vector.
  Part& part = section.parts.emplace_back(NewPart(*kind));
  for (const auto& [key, value] : fields) {
    const std::string symbol = py::str(key);
    if (symbol == "mattag") {
      // A tag given as a text and one given as a number go through the same reader: 3, 3.0 and "3"
      // all reach ReadTag as "3".
      const std::optional<std::int32_t> tag = py::isinstance<py::str>(value)
                                                  ? ReadTag(value.cast<std::string>())
                                                  : ReadTag(FieldText(symbol, value));
      if (!tag)
        Raise(errors.input, "--mattag needs a whole number, not '" + std::string(py::str(value)) + "'");
      part.matTag = *tag;
      continue;
    }
    // The index found in the kind's fields is also the index into the part's texts; the two run in
    // parallel, and PartsOf and Repr rely on that.
    const std::optional<std::size_t> index = FieldIndex(*kind, symbol);
    if (!index) Raise(errors.input, std::string(kind->name) + " has no field '" + symbol + "'");
    // The text is stored without being read as a number here, so a value such as n="abc" is
    // accepted at this point.
    part.texts[*index] = FieldText(symbol, value);
    // The flag is set even when the text equals the default, because a start that was given counts
    // as different from one left out, in Repr and in comparison.
    if (symbol == "start") part.startGiven = true;
  }
  return section;
}

// The listing's text in one of the formats, kept whole or handed on to a file a megabyte at a time.
class TextSink : public CompositionSink {
 public:
  // With `out` null the whole text stays in the sink for Text(). With a stream, the sink keeps
  // only what has gathered since the last flush, and the caller must flush once more at the end.
  // The stream is not owned and must outlive the sink.
  TextSink(OutputFormat format, bool crlf, cli::OutputStream* out = nullptr)
      : format_(format), lineEnd_(crlf ? "\r\n" : "\n"), rows_(format, lineEnd_), out_(out) {}

  // The material tag has to reach the row writer before the part's first fiber. Resetting the last
  // number makes LastNumber empty until this part has appended one.
  void BeginPart(std::size_t, const Part& part) override {
    rows_.SetMatTag(part.matTag);
    last_.reset();
  }
  std::optional<std::int32_t> LastNumber() const override { return last_; }
  void Clear() override {}
  void ExpectFibers(std::int64_t count) override {
    // A listing's fiber takes about a hundred bytes, a row about forty.
    const std::size_t bytes = format_ == OutputFormat::Abaqus ? 112 : 48;
    // Nothing is reserved when writing to a file, since the text is emptied at each megabyte. A
    // count of zero or less is skipped, as a negative one would turn into a huge size. For 36 csv
    // rows, 36 * 48 = 1728 bytes are added to what is held.
    if (out_ == nullptr && count > 0) text_.reserve(text_.size() + static_cast<std::size_t>(count) * bytes);
  }
  void AppendLine(std::string_view line) override {
    // Lines for which HeaderRow has no row in this format are dropped. Rows for the fibers
    // themselves come from AppendFiber.
    if (const std::optional<std::string_view> row = HeaderRow(format_, line)) {
      text_ += *row;
      text_ += lineEnd_;
    }
  }
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override {
    last_ = fiber.number;
    rows_.Append(text_, fiber, keywordLine, dataLine);
    // The size is checked after a whole fiber is appended, so the buffer can pass 1048576 bytes by
    // one fiber's text before it is written.
    if (out_ != nullptr && text_.size() >= (1 << 20)) Flush();
  }
  // What is held goes to the file.
  void Flush() {
    // Needs a stream, so it must not be called on a sink made without one. If Write throws, the
    // text is not cleared.
    out_->Write(text_);
    text_.clear();
  }
  std::string& Text() { return text_; }

 private:
  OutputFormat format_;
  // A view of a string literal, so it cannot dangle. It is declared before `rows_` because members
  // are initialised in this order and `rows_` is built from it.
  std::string_view lineEnd_;
  FiberRows rows_;
  cli::OutputStream* out_;
  std::string text_;
  std::optional<std::int32_t> last_;
};

// The fibers themselves, column by column.
class ArraySink : public CompositionSink {
 public:
  // The index is kept because AppendFiber is not told which part its fiber belongs to.
  void BeginPart(std::size_t index, const Part&) override {
    part_ = static_cast<std::int32_t>(index);
    last_.reset();
  }
  std::optional<std::int32_t> LastNumber() const override { return last_; }
  void Clear() override {}
  void ExpectFibers(std::int64_t count) override {
    // Without this, a negative count would become a huge unsigned size and reserve would throw.
    if (count <= 0) return;
    // The count is added to the fibers already held: with 36 held and 12 expected, room is made
    // for 48.
    const std::size_t size = number.size() + static_cast<std::size_t>(count);
    number.reserve(size);
    area.reserve(size);
    coord1.reserve(size);
    coord2.reserve(size);
    part.reserve(size);
  }
  void AppendLine(std::string_view) override {}
  void AppendFiber(const Fiber& fiber, std::string_view, std::string_view) override {
    last_ = fiber.number;
    // One entry goes into each of the five columns per fiber, so they keep equal lengths and row i
    // of each describes the same fiber.
    number.push_back(fiber.number);
    area.push_back(fiber.area);
    coord1.push_back(fiber.coord1);
    coord2.push_back(fiber.coord2);
    part.push_back(part_);
  }

  std::vector<std::int32_t> number;
  std::vector<double> area;
  std::vector<double> coord1;
  std::vector<double> coord2;
  std::vector<std::int32_t> part;

 private:
  std::int32_t part_ = 0;
  std::optional<std::int32_t> last_;
};

// Only the numbers, for the properties and the picture.
class NumberSink : public CompositionSink {
 public:
  // The sink stores no fibers, but it still has to answer LastNumber for the part being printed,
  // so the number is tracked and reset as in the other sinks.
  void BeginPart(std::size_t, const Part&) override { last_.reset(); }
  std::optional<std::int32_t> LastNumber() const override { return last_; }
  void Clear() override {}
  void AppendLine(std::string_view) override {}
  void AppendFiber(const Fiber& fiber, std::string_view, std::string_view) override { last_ = fiber.number; }

 private:
  std::optional<std::int32_t> last_;
};

// The composition of the section's parts, a refused name raised as tessaline.NameRefused.
Composition Compose(const Section& section, const CompositionOptions& options) {
  try {
    // A refused name surfaces here, before any sink or file has been opened by the callers.
    return Composition(section.parts, options);
  } catch (const PartNameError& error) {
    Raise(errors.name, error.what(), {{"part", py::int_(error.Part())}});
  }
}

// `rebarListing` is true only for the abaqus text in Listing and Write, and `properties` only in
// PrintProperties; the arrays and the picture ask for neither.
CompositionOptions OptionsOf(std::string_view decimal, bool rebarListing, bool properties) {
  return {decimal, FieldNaming::Option, rebarListing, properties};
}

// Prints with the interpreter free for other threads: the sink and the surface hold no Python objects.
CompositionResult PrintFree(const Composition& composition, CompositionSink& sink,
                            CheckDiagram* surface = nullptr) {
  // The lock is taken back when this object goes out of scope, also when Print throws, so callers
  // may touch Python again straight after the call.
  py::gil_scoped_release free;
  return composition.Print(sink, surface);
}

// A failed part as tessaline.PrintError: the message tessaline-cli gives, the part's index and the
// symbol of the field whose reading failed (None when the failure came after the fields were read).
void RaiseFailure(const Composition& composition, const CompositionResult& result) {
  // A failed part comes back inside the result instead of as an exception, so each caller must
  // call this before using what the sink gathered; otherwise a partial output would pass for a
  // whole one.
  if (!result.failure) return;
  const PartFailure& failure = *result.failure;
  py::object field = py::none();
  if (failure.Field()) {
    // The failure holds the field's index, which is looked up in the kind of the part that failed,
    // since the same index names another field in another kind.
    field = py::str(std::string(composition.Parts()[failure.Part()].kind->fields[*failure.Field()].symbol));
  }
  Raise(errors.print, failure.what(), {{"part", py::int_(failure.Part())}, {"field", field}});
}

void Warn(const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    // A non-zero return means that a warnings filter turned the warning into an exception, which
    // is then pending in Python. It is passed on, and the warnings after it are not issued.
    if (PyErr_WarnEx(errors.warning, warning.c_str(), 1) != 0) throw py::error_already_set();
  }
}

template <class T>
py::array_t<T> ArrayOf(std::vector<T>&& values) {
  // The vector moves to the heap and the capsule becomes the array's base, so NumPy reads the same
  // memory without a copy. The vector is deleted when the last array or view that refers to it is
  // gone.
  auto* held = new std::vector<T>(std::move(values));
  py::capsule owner(held, [](void* p) { delete static_cast<std::vector<T>*>(p); });
  return py::array_t<T>({held->size()}, {sizeof(T)}, held->data(), owner);
}

py::dict Fibers(const Section& section, const std::string& decimal) {
  const std::string separator = DecimalOf(decimal);
  const Composition composition = Compose(section, OptionsOf(separator, false, false));
  ArraySink sink;
  const CompositionResult result = PrintFree(composition, sink);
  // Checked before the columns are handed over, so a failed part gives an exception and no
  // half-filled arrays.
  RaiseFailure(composition, result);
  py::dict arrays;
  arrays["number"] = ArrayOf(std::move(sink.number));
  arrays["area"] = ArrayOf(std::move(sink.area));
  arrays["coord1"] = ArrayOf(std::move(sink.coord1));
  arrays["coord2"] = ArrayOf(std::move(sink.coord2));
  arrays["part"] = ArrayOf(std::move(sink.part));
  return arrays;
}

py::str Listing(const Section& section, const std::string& format, bool crlf, const std::string& decimal) {
  // The format and the decimal sign are checked before the parts are composed, so with several
  // mistakes the format's is the one reported.
  const OutputFormat outputFormat = FormatOf(format);
  const std::string separator = DecimalOf(decimal);
  const Composition composition =
      Compose(section, OptionsOf(separator, outputFormat == OutputFormat::Abaqus, false));
  TextSink sink(outputFormat, crlf);
  const CompositionResult result = PrintFree(composition, sink);
  RaiseFailure(composition, result);
  // The warnings come after the failure check: when a part failed, PrintError is raised and the
  // warnings are dropped.
  Warn(result.warnings);
  return py::str(sink.Text());
}

// The section's properties and the blocks of its table.
std::pair<CompositionResult, std::vector<PropertiesBlock>> PrintProperties(const Section& section,
                                                                           const std::string& decimal) {
  const std::string separator = DecimalOf(decimal);
  const Composition composition = Compose(section, OptionsOf(separator, false, true));
  // The fibers are not wanted here, only the result's sums, so nothing is stored for them.
  NumberSink sink;
  CompositionResult result = PrintFree(composition, sink);
  RaiseFailure(composition, result);
  // The blocks are made from the result while it is still whole; it is moved into the pair only
  // afterwards.
  std::vector<PropertiesBlock> blocks = composition.PropertiesBlocks(result);
  return {std::move(result), std::move(blocks)};
}

// The value is narrowed to a double for Python. Both branches are wrapped as py::object because
// the conditional needs one common type.
py::object Value(const std::optional<Extended>& value) {
  return value ? py::object(py::float_(static_cast<double>(*value))) : py::object(py::none());
}

// {"pipe": {"fibers": 20, "area": {"fibers": ..., "exact": ..., "difference": ...}, "centroid 1": ...,
// ..., "Wpl2": ...}}, every row of the table by its label; several parts: "part 1: pipe", "part 2: circle",
// ..., "whole".
py::dict Properties(const Section& section, const std::string& decimal) {
  const auto [result, blocks] = PrintProperties(section, decimal);
  py::dict table;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const PropertiesBlock& block = blocks[b];
    py::dict entry;
    entry["fibers"] = py::int_(block.properties.fiberCount);
    // The lambda fills the current block's dict. Rows from both lists below share that dict, so
    // their labels must differ or the later row would replace the earlier one.
    const auto add = [&entry](const PropertyRow& row) {
      py::dict values;
      values["fibers"] = Value(row.fibers);
      values["exact"] = Value(row.exact);
      values["difference"] = Value(row.difference);
      entry[py::str(std::string(row.label))] = values;
    };
    for (const PropertyRow& row : PropertyRows(block.properties)) add(row);
    for (const PropertyRow& row : FurtherPropertyRows(block.properties)) add(row);
    // The parts' blocks come first, and a block past them has no reference point. With two parts
    // there are three blocks: 0 and 1 get a "reference", while block 2, the whole, gets none.
    if (b < result.parts.size()) {
      const ReferencePoint& reference = result.parts[b].reference;
      entry["reference"] = py::make_tuple(reference.coord1, reference.coord2);
    }
    table[py::str(block.title)] = entry;
  }
  return table;
}

py::str PropertiesText(const Section& section, const std::string& decimal) {
  const auto [result, blocks] = PrintProperties(section, decimal);
  std::string text;
  for (const std::string& row : PropertiesTable(blocks)) text += row + "\n";
  return py::str(text);
}

py::str Svg(const Section& section, const std::string& decimal) {
  const std::string separator = DecimalOf(decimal);
  const Composition composition = Compose(section, OptionsOf(separator, false, false));
  // Declared before `svg`, whose callback appends to it by reference, so that it outlives the
  // diagram.
  std::string text;
  const SurfaceSize size = PanelsSize(section.parts);
  SvgDiagram svg(size.width, size.height, [&text](std::string_view piece) { text += piece; });
  NumberSink sink;
  const CompositionResult result = PrintFree(composition, sink, &svg);
  RaiseFailure(composition, result);
  // The diagram must be finished before the text is read, and a failed Print does not get this
  // far.
  svg.Finish();
  return py::str(text);
}

// As tessaline-cli's -o FILE (and --svg=FILE): each file is written beside its name and takes its place
// only once it is whole; a failed Print leaves both as they were.
void Write(const Section& section, const std::string& path, const std::string& format, bool crlf,
           const std::string& decimal, const std::optional<std::string>& svgPath) {
  // Both options are checked and the parts composed before a file is opened, so a mistake there
  // touches nothing on disk.
  const OutputFormat outputFormat = FormatOf(format);
  const std::string separator = DecimalOf(decimal);
  const Composition composition =
      Compose(section, OptionsOf(separator, outputFormat == OutputFormat::Abaqus, false));
  // Declared outside the try block so that a failure or the warnings can be raised after the file
  // objects are gone.
  CompositionResult result;
  try {
    cli::AtomicFile listing(path);
    std::optional<cli::AtomicFile> picture;
    if (svgPath) picture.emplace(*svgPath);
    TextSink sink(outputFormat, crlf, &listing.Stream());
    // Declared after `picture`, whose stream its callback refers to, so it is destroyed first. It
    // stays empty when no picture is asked for, and Print then gets a null surface.
    std::optional<SvgDiagram> svg;
    {
      // Composing and writing both run without the interpreter lock, so nothing in this scope may
      // touch a Python object or call Raise.
      py::gil_scoped_release free;
      if (picture) {
        const SurfaceSize size = PanelsSize(section.parts);
        svg.emplace(size.width, size.height,
                    [&stream = picture->Stream()](std::string_view text) { stream.Write(text); });
      }
      result = composition.Print(sink, svg ? &*svg : nullptr);
      if (!result.failure) {
        // What has gathered since the last full megabyte is still in the sink and must go out
        // before the commit, or the listing would lose its end.
        sink.Flush();
        listing.Commit();
        if (svg) {
          // The same holds for the picture: its closing text has to reach the stream before the
          // file takes its place.
          svg->Finish();
          picture->Commit();
        }
      }
    }
  } catch (const cli::OutputError& error) {
    // Unwinding has already ended the scope that released the interpreter lock, so Python may be
    // used here.
    Raise(errors.output, error.what());
  }
  RaiseFailure(composition, result);
  // The files are in place by now, so a filter that turns a warning into an exception does not
  // undo the writing.
  Warn(result.warnings);
}

py::list PartsOf(const Section& section) {
  py::list parts;
  for (const Part& part : section.parts) {
    py::dict fields;
    // All the kind's fields are listed, including those left at their defaults.
    for (std::size_t i = 0; i < part.kind->fields.size(); ++i)
      fields[py::str(std::string(part.kind->fields[i].symbol))] = py::str(part.texts[i]);
    py::dict entry;
    entry["kind"] = py::str(std::string(part.kind->name));
    entry["fields"] = fields;
    entry["mattag"] = py::int_(part.matTag);
    // Reported on its own because the text of `start` does not tell whether it was given or is the
    // default.
    entry["start_given"] = py::bool_(part.startGiven);
    parts.append(entry);
  }
  return parts;
}

// tessaline.pipe(D='400', n='36') + tessaline.circle(): the fields that differ from the defaults.
std::string Repr(const Section& section) {
  std::string text;
  for (const Part& part : section.parts) {
    if (!text.empty()) text += " + ";
    // The kind is written as a text argument, so a circle with nothing changed reads
    // tessaline.part('circle').
    text += "tessaline.part('" + std::string(part.kind->name) + "'";
    for (std::size_t i = 0; i < part.kind->fields.size(); ++i) {
      const SectionField& field = part.kind->fields[i];
      const bool start = field.symbol == "start";
      // `start` goes by its flag, so one given with the default's own text is still shown. The
      // other fields are compared as texts: with a default of "400", the number 400 is left out
      // but the text "400.0" is shown.
      if (start ? part.startGiven : part.texts[i] != field.defaultText) {
        text += ", " + std::string(field.symbol) + "=" + std::string(py::repr(py::str(part.texts[i])));
      }
    }
    // A tag of 1 is left out.
    if (part.matTag != 1) text += ", mattag=" + std::to_string(part.matTag);
    text += ")";
  }
  return text;
}

// The sets of a section file's text as (name, Section) pairs; the first bad row raises InputError
// "<path>:<row>: <message>", as tessaline-cli --batch reports it.
py::list ReadSections(std::string_view text, const std::string& path) {
  std::vector<SectionSet> sets;
  try {
    // An error thrown here ends the reading before any set is looked at. An error found within one
    // set is stored in that set and raised in the loop below.
    sets = ReadSectionFile(text);
  } catch (const SectionFileError& error) {
    Raise(errors.input, path + ":" + std::to_string(error.Row()) + ": " + error.what(),
          {{"row", py::int_(error.Row())}});
  }
  py::list read;
  for (SectionSet& set : sets) {
    // Raising here drops the sets already read, so the caller gets either the full list or none of
    // it.
    if (set.error) {
      Raise(errors.input, path + ":" + std::to_string(set.error->Row()) + ": " + set.error->what(),
            {{"row", py::int_(set.error->Row())}});
    }
    Section section;
    section.parts = std::move(set.parts);
    read.append(py::make_tuple(py::str(set.name), std::move(section)));
  }
  return read;
}

// The section file of (name, Section) pairs, in CR LF lines.
py::bytes SectionFileText(const std::vector<std::pair<std::string, const Section*>>& sections) {
  std::vector<SectionSet> sets;
  for (const auto& [name, section] : sections) {
    if (name.empty()) Raise(errors.input, "a set needs a name");
    // Only the neighbour is compared: the names A, B, A are accepted, while A, A is refused.
    if (!sets.empty() && sets.back().name == name)
      Raise(errors.input, "set '" + name + "' is given twice in a row, which would make it one set");
    // The parts are copied, since the sections still belong to their Python objects.
    sets.push_back({name, section->parts, 0, std::nullopt});
  }
  return py::bytes(WriteSectionFile(sets));
}

// Bytes into a file as tessaline-cli writes its files: whole or not at all.
void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  try {
    cli::AtomicFile file(path);
    file.Stream().Write(bytes);
    // Not reached when the write throws, so a partly written file does not take the name.
    file.Commit();
  } catch (const cli::OutputError& error) {
    Raise(errors.output, error.what());
  }
}

// Each kind is a tuple (name, caption, layout, fields), and each field a tuple (symbol, English
// name, Chinese name, default text, reader). Python code unpacks by position, so the order here is
// part of the interface.
py::list Kinds() {
  py::list kinds;
  for (const SectionKind& kind : SectionKinds()) {
    py::list fields;
    for (const SectionField& field : kind.fields) {
      // A reader other than Real or Integer is reported as "name".
      const char* reader = field.reader == FieldReader::Real      ? "real"
                           : field.reader == FieldReader::Integer ? "integer"
                                                                  : "name";
      fields.append(py::make_tuple(py::str(std::string(field.symbol)), py::str(std::string(field.english)),
                                   py::str(std::string(field.chinese)),
                                   py::str(std::string(field.defaultText)), py::str(reader)));
    }
    kinds.append(py::make_tuple(py::str(std::string(kind.name)), py::str(std::string(kind.caption)),
                                py::str(std::string(kind.layout)), fields));
  }
  return kinds;
}

// `bases` may be a single class or a tuple of classes. A null return means that Python has already
// set an error, which is passed on and makes the import fail.
PyObject* NewError(const char* name, PyObject* bases, const char* doc) {
  PyObject* type = PyErr_NewExceptionWithDoc(name, doc, bases, nullptr);
  if (type == nullptr) throw py::error_already_set();
  return type;
}

// With two bases, a caller can catch the error either as tessaline.Error or as the built-in class.
PyObject* Bases(PyObject* first, PyObject* second) {
  PyObject* bases = PyTuple_Pack(2, first, second);
  if (bases == nullptr) throw py::error_already_set();
  return bases;
}

}  // namespace
}  // namespace tessaline::python

PYBIND11_MODULE(_tessaline, module) {
  using namespace tessaline::python;
  using tessaline::python::Section;
  module.doc() = "The compiled half of tessaline: sections from the table of kinds, printed by the core.";

  // Made first, because the other error classes take it as a base.
  errors.error = NewError("tessaline.Error", PyExc_Exception, "What tessaline raises of its own.");
  errors.print =
      NewError("tessaline.PrintError", errors.error,
               "A part's Print failed; the message is tessaline-cli's, `part` its index and `field`\n"
               "the symbol of the field that did not read (None when the failure came later).");
  errors.input =
      NewError("tessaline.InputError", Bases(errors.error, PyExc_ValueError),
               "A kind, a field, an option or a section file that tessaline-cli refuses, with its message.");
  errors.name =
      NewError("tessaline.NameRefused", Bases(errors.error, PyExc_ValueError),
               "A name field holds what would put a line of its own into the listing; `part` is the\n"
               "index of its part. Nothing was written.");
  errors.output = NewError("tessaline.OutputError", Bases(errors.error, PyExc_OSError),
                           "A file could not be written; the file that stood there is left as it was.");
  // Derives from UserWarning alone, so when a filter raises it, `except tessaline.Error` does not
  // catch it.
  errors.warning = NewError("tessaline.ListingWarning", PyExc_UserWarning,
                            "What ABAQUS may read otherwise than written: tessaline-cli's warnings.");
  // The attribute takes a reference of its own, so deleting it from the module leaves the class
  // usable from here.
  module.attr("Error") = py::handle(errors.error);
  module.attr("PrintError") = py::handle(errors.print);
  module.attr("InputError") = py::handle(errors.input);
  module.attr("NameRefused") = py::handle(errors.name);
  module.attr("OutputError") = py::handle(errors.output);
  module.attr("ListingWarning") = py::handle(errors.warning);

  // No constructor is bound, so Python gets a Section from part(), from adding two, or from
  // _read_sections.
  py::class_<Section>(module, "Section",
                      "A section of one part or several, as tessaline-cli A + B + ... composes it.")
      .def("__add__",
           [](const Section& a, const Section& b) {
             // The left operand is copied, so both operands stay unchanged. The right one's parts
             // keep their order but their indexes move up: in pipe + circle, the circle is part 1.
             Section sum = a;
             sum.parts.insert(sum.parts.end(), b.parts.begin(), b.parts.end());
             return sum;
           })
      .def("__len__", [](const Section& s) { return s.parts.size(); })
      .def("__repr__", &Repr)
      .def("__eq__",
           [](const Section& a, const Section& b) {
             if (a.parts.size() != b.parts.size()) return false;
             for (std::size_t i = 0; i < a.parts.size(); ++i) {
               const tessaline::Part& p = a.parts[i];
               const tessaline::Part& q = b.parts[i];
               // The kinds are compared by address and the fields as texts. So t=12 equals t=12.0,
               // both held as "12", but not t="12.0", although they mean the same number.
               if (p.kind != q.kind || p.texts != q.texts || p.startGiven != q.startGiven ||
                   p.matTag != q.matTag)
                 return false;
             }
             return true;
           })
      .def_property_readonly(
          "parts", &PartsOf,
          "Each part as a dict: its kind, its fields' texts by symbol, its mattag and whether\n"
          "its start was given.")
      .def("fibers", &Fibers, py::arg("decimal") = ".",
           "The fibers as NumPy arrays in a dict: 'number' (int32), 'area', 'coord1', 'coord2' (float64)\n"
           "and 'part' (int32, the index of the fiber's part). The areas are the listing's; the\n"
           "coordinates are the doubles the listing writes with six decimals.")
      .def("listing", &Listing, py::arg("format") = "abaqus", py::arg("crlf") = false,
           py::arg("decimal") = ".",
           "The text tessaline-cli writes for the section with --format=FORMAT (abaqus, csv or\n"
           "opensees) and --crlf, byte for byte. The listing's warnings go through the warnings module\n"
           "as tessaline.ListingWarning.")
      .def("properties", &Properties, py::arg("decimal") = ".",
           "The section properties, a dict per block of tessaline-cli's --properties table ('pipe'; or\n"
           "'part 1: pipe', ..., 'whole'): 'fibers' (the count), then per row ('area', 'centroid 1',\n"
           "'centroid 2', 'I11', 'I22', 'I12') its 'fibers', 'exact' and 'difference' (per cent) values,\n"
           "None where the table has '-'; a part's block also its 'reference' point.")
      .def("properties_table", &PropertiesText, py::arg("decimal") = ".",
           "The properties table as tessaline-cli --properties-only writes it.")
      .def("svg", &Svg, py::arg("decimal") = ".", "The check diagram as tessaline-cli --svg=FILE writes it.")
      .def("write", &Write, py::arg("path"), py::arg("format") = "abaqus", py::arg("crlf") = false,
           py::arg("decimal") = ".", py::arg("svg") = py::none(),
           "Writes the listing into `path` (and the check diagram into `svg`) as tessaline-cli -o does:\n"
           "beside its name first, renamed into place when whole; a failure leaves the files as they were.");

  module.def("part", &MakePart, py::arg("kind"),
             "A section of one part of `kind`, its fields given by symbol as numbers or texts; mattag=N\n"
             "is its OpenSees material tag.");
  module.def("_kinds", &Kinds);
  // The view points into the bytes object, which the parameter keeps alive until the call returns.
  module.def("_read_sections", [](py::bytes text, const std::string& path) {
    return ReadSections(std::string_view(text), path);
  });
  module.def("_section_file", [](const std::vector<std::pair<std::string, const Section*>>& sections) {
    return SectionFileText(sections);
  });
  module.def("_write_file", [](const std::string& path, py::bytes bytes) {
    WriteFileAtomically(path, std::string_view(bytes));
  });
  module.def("_csv_cell", [](const std::string& text) { return tessaline::CsvCell(text); });
  module.def("_properties_columns", [] { return tessaline::SummaryColumns(); });
  // Gives the fiber count and the summary cells of the whole section, and raises the same errors
  // as properties(), since both go through PrintProperties.
  module.def("_properties_cells", [](const Section& section, const std::string& decimal) {
    const auto [result, blocks] = PrintProperties(section, decimal);
    return py::make_tuple(result.whole.fiberCount, tessaline::SummaryCells(result.whole));
  });
}
