#pragma once

// Test support of history matching: draw databases of the real histories in one folder, the
// URL query of a request, and a naive reference of the packed hit value read straight from the
// neutral numbers of the data files.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codec/register.h"
#include "db/his_db.h"
#include "db/readers.h"
#include "lib/error.h"
#include "lib/test_util.h"
#include "testing/fixture.h"

namespace kelto::tools::history::testing_support {

using kelto::testing::CsvDraw;

// "a=1&b=2" as URL query arguments (no escapes).
inline db::Params Params(const std::string& query) {
  db::Params out;
  std::stringstream in(query);
  for (std::string pair; std::getline(in, pair, '&');) {
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    out.emplace(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
  }
  return out;
}

using kelto::testing::ErrorOf;

// The numbers of a neutral text per zone ("01 02+03" gives {{1, 2}, {3}}), in text order.
inline std::vector<std::vector<int>> Zones(const std::string& text) {
  std::vector<std::vector<int>> zones(1);
  std::string number;
  auto flush = [&] {
    if (!number.empty()) zones.back().push_back(std::stoi(number));
    number.clear();
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      number += c;
    } else {
      flush();
      if (c == '+') zones.emplace_back();
    }
  }
  flush();
  return zones;
}

// Packed hit value of a single ticket against a draw, both neutral texts: shared numbers per
// zone (lotto and keno games) or equal positions (digit games, the 7-star's seventh counted
// in the back zone).
inline int RefHit(const std::string& draw, const std::string& ticket, bool positional) {
  auto d = Zones(draw), t = Zones(ticket);
  if (positional) {
    std::vector<int> dv = d[0], tv = t[0];
    for (size_t z = 1; z < d.size(); ++z) dv.insert(dv.end(), d[z].begin(), d[z].end());
    for (size_t z = 1; z < t.size(); ++z) tv.insert(tv.end(), t[z].begin(), t[z].end());
    int front = 0, back = 0;
    for (size_t i = 0; i < std::min(dv.size(), tv.size()); ++i) {
      if (dv[i] != tv[i]) continue;
      (i == 6 ? back : front) += 1;
    }
    return back * 256 + front;
  }
  int hits = 0;
  for (size_t z = 0; z < std::min(d.size(), t.size()); ++z) {
    std::set<int> s(d[z].begin(), d[z].end());
    int n = 0;
    for (int v : t[z]) n += s.count(v);
    hits += n << (8 * z);
  }
  return hits;
}

// Real draw databases of the given games in one temporary folder, with the codecs registered.
class RealHistories {
 public:
  explicit RealHistories(const std::vector<lot::ID>& games) {
    codec::RegisterCodecs();
    for (lot::ID g : games) draws_[g] = kelto::testing::BuildHis(dir_.path(), g);
    his_ = std::make_unique<db::HisDB>(db::HisDB::Options{dir_.path(), {}});
  }
  db::HisDB& his() { return *his_; }
  const std::string& folder() const { return dir_.path(); }
  // The game's draws as in its data file, oldest first.
  const std::vector<CsvDraw>& draws(lot::ID g) { return draws_.at(g); }

 private:
  kelto::testing::TempDir dir_;
  std::map<lot::ID, std::vector<CsvDraw>> draws_;
  std::unique_ptr<db::HisDB> his_;
};

}  // namespace kelto::tools::history::testing_support
