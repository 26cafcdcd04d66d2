// kelto_sampledb <folder>: writes the sample draw databases into folder.
// kelto_sampledb --version: prints the version of the sample data.

#include <cstdio>
#include <exception>
#include <string>

#include "sample.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder> | --version\n", argv[0]);
    return 2;
  }
  std::string arg = argv[1];
  if (arg == "--version") {
    std::printf("%d\n", kelto::sampledb::kVersion);
    return 0;
  }
  try {
    kelto::sampledb::Write(arg);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelto_sampledb: %s\n", e.what());
    return 1;
  }
  return 0;
}
