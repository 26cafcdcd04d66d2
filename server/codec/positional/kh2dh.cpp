/*
 * Splits a ticket text into one digit token per position in a single pass, with one scanner for
 * texts holding "(" and another for the rest. Both collect digits in cur and move them to the list
 * when a token ends.
 */
#include "codec/positional/kh2dh.h"

#include <utility>

namespace kelto::codec::positional {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scanning bytes is the same as scanning UTF-8 characters here: every character that matters
// is ASCII, and the bytes of other characters are never ASCII, so they are skipped whole.

PositionTokens Plain(std::string_view text) {
  PositionTokens out;
  std::vector<std::string>& list = out.tokens;
  std::string cur;
  bool plus = false;
  auto end_token = [&](bool counts) {
    if (cur.empty()) return;
    if (counts && cur.size() > 1) out.compound = true;
    list.push_back(std::move(cur));
    // A moved-from string has unspecified content, so it must be cleared before reuse.
    cur.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == ',' || c == '-' || c == '|') {
      end_token(!plus);
    } else if (c == '+') {
      end_token(true);
      plus = true;
    } else if (IsDigit(c)) {
      // In "1 2 3 4 5 6 78" the 8 finds 7 waiting after six tokens and pushes it out first, giving
      // eight tokens.
      if (!plus && !cur.empty() && list.size() >= 6) end_token(false);
      cur.push_back(c);
    }
  }
  end_token(!plus);
  if (list.size() > 7) out.compound = true;
  return out;
}

PositionTokens Brackets(std::string_view text) {
  PositionTokens out;
  std::vector<std::string>& list = out.tokens;
  std::string cur;
  bool open = false;
  for (char c : text) {
    if (c == '(') {
      open = true;
    } else if (c == ')') {
      if (!cur.empty()) {
        if (cur.size() > 1) out.compound = true;
        list.push_back(std::move(cur));
        cur.clear();
      }
      open = false;
    } else if (IsDigit(c)) {
      // cur fills only inside an open group, so a stray ")" finds it empty and adds no token.
      if (open && list.size() < 6) {
        cur.push_back(c);
      } else {
        list.emplace_back(1, c);
      }
    }
  }
  if (list.size() > 7) out.compound = true;
  return out;
}

}  // namespace

PositionTokens Kh2Dh(std::string_view text) {
  return text.find('(') == std::string_view::npos ? Plain(text) : Brackets(text);
}

}  // namespace kelto::codec::positional
