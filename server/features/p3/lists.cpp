/*
 * Provides the digit texts of the 3-digit group categories as shared constant lists. Each function
 * fills a function-local static on its first call, which C++ guarantees happens once even with
 * concurrent callers, and then returns a reference to the same list.
 */
#include "features/p3/lists.h"

namespace kelto::features::p3 {
namespace {

// Each argument must be 0 to 9; a larger one would give a character that is not a digit.
std::string Text(int a, int b, int c) {
  return {static_cast<char>('0' + a), static_cast<char>('0' + b), static_cast<char>('0' + c)};
}

}  // namespace

const std::vector<std::string>& TripleTexts() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    for (int d = 0; d <= 9; ++d) out.push_back(Text(d, d, d));
    return out;
  }();
  return list;
}

const std::vector<std::string>& TractorTexts() {
  static const std::vector<std::string> list = {"012", "123", "210", "234", "321", "345",
                                                "432", "456", "543", "567", "654", "678",
                                                "765", "789", "876", "987"};
  return list;
}

const std::vector<std::string>& Group3Texts() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    // x stops at 8 because y must be larger. The 45 pairs x < y give two texts each, 90 in all.
    for (int x = 0; x <= 8; ++x) {
      for (int y = x + 1; y <= 9; ++y) out.push_back(Text(x, x, y));
      for (int y = x + 1; y <= 9; ++y) out.push_back(Text(x, y, y));
    }
    return out;
  }();
  return list;
}

const std::vector<std::string>& GroupTexts() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    for (int a = 0; a <= 9; ++a) {
      for (int b = a; b <= 9; ++b) {
        for (int c = b; c <= 9; ++c) {
          // With a ≤ b ≤ c, a equal to c means three equal digits. Skipping those 10 of the 220
          // ascending triples leaves 210.
          if (a != c) out.push_back(Text(a, b, c));
        }
      }
    }
    return out;
  }();
  return list;
}

const std::vector<std::string>& PairsWithRepeats() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    for (int a = 0; a <= 9; ++a) {
      for (int b = a; b <= 9; ++b)
        out.push_back({static_cast<char>('0' + a), static_cast<char>('0' + b)});
    }
    return out;
  }();
  return list;
}

}  // namespace kelto::features::p3
