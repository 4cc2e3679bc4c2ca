// The program's entry on POSIX systems, apart from the platform's functions, which the Python module
// links too.

#include "cli/Platform.h"

int main(int argc, char** argv) {
  return tessaline::cli::Main(argc, argv);
}
