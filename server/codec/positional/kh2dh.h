#pragma once

// The position splitter of the positional digit tickets (7-star, 3-digit, 5-digit).

#include <string>
#include <string_view>
#include <vector>

namespace kelto::codec::positional {

struct PositionTokens {
  std::vector<std::string> tokens;  // one text of digits per position, in text order
  bool compound = false;            // some position holds more than one digit
};

// Splits a ticket text into position tokens.
//
// Plain form (no "("): a blank, ",", "-" or "|" ends a token, and a token of two or more digits
// before the first "+" makes the text compound. "+" ends a token too (compound when it has two
// or more digits) and starts the seventh-position part, whose tokens stay whole, so "14" after
// "+" is one number. Before the "+", once six tokens are read every further digit is a token of
// its own ("1 2 3 4 5 6 78" gives seven and eight).
//
// Bracket form (the text holds "("): a group "(...)" is one token (compound with two or more
// digits) and a digit outside a group is a token of its own; once six tokens are read, digits
// inside a group are tokens of their own as well. A group still open at the end is dropped.
//
// In both forms every other character is skipped, and more than seven tokens make the text
// compound. Thread-safe.
PositionTokens Kh2Dh(std::string_view text);

}  // namespace kelto::codec::positional
