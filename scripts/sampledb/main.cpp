// kelto_sampledb <data folder> <folder> <wheel tables>: writes the shipped draw databases,
// built from the draw histories in data folder (data/draws), and the game-0 documents of the
// wheel tables file (data/wheels/tables.txt) into folder.
// kelto_sampledb <data folder> --version: prints the version of that shipment.

#include <cstdio>
#include <exception>
#include <string>

#include "scripts/sampledb/shipment.h"

int main(int argc, char** argv) {
  const bool version = argc == 3 && std::string(argv[2]) == "--version";
  if (argc != 4 && !version) {
    std::fprintf(stderr, "usage: %s <data folder> (<folder> <wheel tables> | --version)\n",
                 argv[0]);
    return 2;
  }
  const std::string data = argv[1];
  const std::string arg = argv[2];
  try {
    if (version) {
      std::printf("%d\n", kelto::sampledb::Version(data));
    } else {
      kelto::sampledb::Write(data, arg);
      kelto::sampledb::WriteWheels(argv[3], arg);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelto_sampledb: %s\n", e.what());
    return 1;
  }
  return 0;
}
