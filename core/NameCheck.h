#pragma once
// What ABAQUS makes of an element set or material name, checked before a Print by the window and by
// tessaline-cli alike. ABAQUS reads the listing line by line and splits each line at commas, in 7-bit
// ASCII: a control character in a name breaks the listing, while a comma or another character is
// written as typed and only warned about.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// A name that holds a control character; what() is the message, naming the field and showing the text.
class NameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `field` names the field in the messages: "--element" for tessaline-cli, "Element Name" in the window.
// Throws NameError when the name holds a control character: U+0000 to U+001F, U+007F to U+009F, or the
// line and paragraph separators U+2028 and U+2029.
//   CheckName("--element", "Set\n*Evil") -> throws "--element: the name \"Set\\n*Evil\" holds a line break
//     or another control character; a name may hold none, since it must stay on its line of the listing."
// Otherwise gives the warnings, none for a name ABAQUS reads as written:
//   CheckName("--material", "iSteel01") -> {}
//   CheckName("--material", "A,B") -> {"--material: the name \"A,B\" holds a comma, where ABAQUS ends the
//   name"} CheckName("Element Name", "Träger") -> {"Element Name: the name \"Träger\" holds characters
//   outside
//     7-bit ASCII, which ABAQUS may not read"}
std::vector<std::string> CheckName(std::string_view field, std::string_view name);

// The name with its control characters and backslashes written as escapes, fit for one line:
// ShownName("Set\n*Evil") -> "Set\\n*Evil";  ShownName("a\x1b") -> "a\\x1B";  ShownName("a\u2028") ->
// "a\\u2028"
std::string ShownName(std::string_view name);

}  // namespace tessaline
