/*
 * Builds reproducible ticket text in memory: it shuffles 1 to 33 for every line, sorts the first
 * six as reds and draws the blue from the same seeded generator.
 */
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kelto::bench {

// `n` random 6+1 tickets, one a line ("01 02 03 04 05 06+07"), the same ones on every run.
inline std::string RandomSsqLines(int n) {
  std::mt19937 rng(49);
  std::string text;
  // Six reds with a separator each (18), two blue digits and the newline make 21 bytes a line.
  text.reserve(static_cast<size_t>(n) * 21);
  auto two = [&text](int v) {
    text.push_back(static_cast<char>('0' + v / 10));
    text.push_back(static_cast<char>('0' + v % 10));
  };
  std::vector<int> reds(33);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 33; ++k) reds[k] = k + 1;
    std::shuffle(reds.begin(), reds.end(), rng);
    std::sort(reds.begin(), reds.begin() + 6);
    for (int k = 0; k < 6; ++k) {
      two(reds[k]);
      text.push_back(k < 5 ? ' ' : '+');
    }
    two(1 + static_cast<int>(rng() % 16));
    text.push_back('\n');
  }
  return text;
}

}  // namespace kelto::bench
