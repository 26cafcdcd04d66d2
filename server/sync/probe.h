#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::sync {

// Whether "<base>status" answers "ok" after trimming white space; a failed request is false.
bool CheckServerBase(const std::string& base);

// The base that the probe settles on: the first of `bases` that answers; when none does, the
// current base, or the third built-in base (the last, with fewer) when the current is empty.
std::string ProbeBases(const std::vector<std::string>& bases, const std::string& current);

// Starts the probe in a task of its own and returns at once. The task reads the current base
// with `get`, writes the result of ProbeBases with `set` and then runs `done`.
void CheckServer(std::vector<std::string> bases, std::function<std::string()> get,
                 std::function<void(std::string)> set, std::function<void()> done);

// The built-in bases from their comma-separated build setting: blanks trimmed, empty entries
// dropped, each ending in "/".
std::vector<std::string> SplitBases(std::string_view text);

}  // namespace kelto::sync
