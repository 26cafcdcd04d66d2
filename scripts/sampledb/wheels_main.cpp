// kelto_wheels [--threads N] [--reference csv] <file>: searches every wheel table of the
// selection pages and writes the set that ships (data/wheels/tables.txt) to file; with the
// reference sizes (data/wheels/reference.csv), a table above its case's size gets the strong
// search's restarts. The same bytes on every run.
// kelto_wheels --only k_n_N_C[,…] [--threads N] <file>: those cases alone (for trying the
// search on a few cases).
// kelto_wheels --from tables.txt --reference csv [--only …] [--threads N] <file>: the tables of
// a run before (its searches and strong restarts) taken as they are, then the design annealing
// (of the cases --only names, if given) and the rules between cases: a run resumed where the
// design annealing starts.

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
               "usage: %s [--threads N] [--reference csv] [--only k_n_N_C,...] [--from tables] "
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
  if (out.empty()) return Usage(argv[0]);
  try {
    const auto chosen = [&](const wheel::Case& c) {
      return only.empty() || only.find("," + wheel::Name(c) + ",") != std::string::npos;
    };
    std::vector<wheel::Case> cases;
    for (const wheel::Case& c : wheel::Candidates()) {
      if (chosen(c)) cases.push_back(c);
    }
    const auto read = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + path);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    wheel::Targets targets;
    if (!reference.empty()) targets = wheel::ParseReference(read(reference));
    const auto log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    wheel::Tables tables;
    if (from.empty()) {
      tables = wheel::Build(cases, threads, log, targets);
    } else {
      tables = wheel::Parse(read(from));
      std::erase_if(targets, [&](const auto& target) { return !chosen(target.first); });
      wheel::Anneal(tables, targets, threads, log);
      wheel::Finish(tables, threads);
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
