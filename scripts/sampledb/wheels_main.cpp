// kelto_wheels [--threads N] [--reference csv] <file>: searches every wheel table of the
// selection pages and writes the set that ships (data/wheels/tables.txt) to file; with the
// reference sizes (data/wheels/reference.csv), a table above its case's size gets the strong
// search's restarts, then the fixed-size search's (and, for a covering case still above it, the
// weighted search's) or the design annealing (then, for covering tables of larger tickets, the
// affine covers and the listed fixed-size runs). The same bytes on every run.
// kelto_wheels --only k_n_N_C[,…] [--threads N] <file>: those cases alone (for trying the
// search on a few cases).
// kelto_wheels --from tables[,more,…] --reference csv [--only k_n_N_C,…] [--threads N] <file>:
// a run resumed after the strong search: the tables of a written file, with the stages after
// the strong search (the fixed-size and weighted searches' restarts or the design annealing, the
// affine covers and the listed fixed-size runs) run again as the whole run runs them, for the
// cases named (every case without --only); the file written is what the whole run makes of them.
// The tables of more files (written so from the first)
// replace larger ones first.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "scripts/sampledb/wheel_tables.h"

namespace {

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--threads N] [--reference csv] [--from tables,...] [--only k_n_N_C,...] "
               "<file>\n",
               self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace wheel = kelto::sampledb::wheel;
  int threads = 2;
  std::string only;
  std::string out;
  std::string reference;
  std::string from;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--threads" && i + 1 < argc) {
      threads = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--reference" && i + 1 < argc) {
      reference = argv[++i];
    } else if (arg == "--from" && i + 1 < argc) {
      from = argv[++i];
    } else if (arg == "--only" && i + 1 < argc) {
      only = std::string(",") + argv[++i] + ",";
    } else if (out.empty() && !arg.starts_with("--")) {
      out = arg;
    } else {
      return Usage(argv[0]);
    }
  }
  if (out.empty() || (!from.empty() && reference.empty())) return Usage(argv[0]);
  try {
    std::vector<wheel::Case> cases;
    for (const wheel::Case& c : wheel::Candidates()) {
      if (only.empty() || only.find("," + wheel::Name(c) + ",") != std::string::npos) {
        cases.push_back(c);
      }
    }
    const auto read = [](const std::string& name) {
      std::ifstream in(name, std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + name);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    wheel::Targets targets;
    if (!reference.empty()) targets = wheel::ParseReference(read(reference));
    const auto log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    wheel::Tables tables;
    if (from.empty()) {
      tables = wheel::Build(cases, threads, log, targets);
    } else {
      std::size_t comma = from.find(',');
      tables = wheel::Parse(read(from.substr(0, comma)));
      while (comma != std::string::npos) {
        const std::size_t next = from.find(',', comma + 1);
        wheel::Merge(tables, wheel::Parse(read(from.substr(comma + 1, next - comma - 1))));
        comma = next;
      }
      tables = wheel::Improve(std::move(tables), cases, threads, log, targets);
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << wheel::Format(tables);
    if (!file.flush()) throw std::runtime_error("cannot write " + out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelto_wheels: %s\n", e.what());
    return 1;
  }
  return 0;
}
