#include "lib/error.h"

#include <cstdio>
#include <cstdlib>

namespace kelto {

void AssertFail(const char* expr, const char* file, int line) {
  std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
  std::abort();
}

}  // namespace kelto
