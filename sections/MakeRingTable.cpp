// Writes the source of FastTrigPoints, the library's cosine and sine at the ring's table points, to the
// file named by its argument. Run once when building: the values come from calling the library, as the
// Print's own Cos and Sin do, never from the compiler folding a constant its own way; each is written in
// hexadecimal, which reads back exactly.

#include <cstdio>

#include "core/Extended.h"
#include "sections/TurnAngle.h"

int main(int argc, char** argv) {
  using namespace tessaline;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Written by MakeRingTable when building: Cos and Sin of i / %d from the library.\n"
               "#include \"sections/TurnAngle.h\"\n\nnamespace tessaline {\nnamespace {\n\n"
               "constexpr CosSin Points[FastTrigPointCount] = {\n",
               FastTrigSteps);
  for (int i = 0; i < FastTrigPointCount; ++i) {
    const Extended x = static_cast<Extended>(i) / FastTrigSteps;
    std::fprintf(out, "    {%LaL, %LaL},\n", Cos(x), Sin(x));
  }
  std::fprintf(out,
               "};\n\n}  // namespace\n\nconst CosSin (&FastTrigPoints)[FastTrigPointCount] = Points;\n\n"
               "}  // namespace tessaline\n");
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
