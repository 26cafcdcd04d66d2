#pragma once

// One node of a condition tree as the filter workbench sends it (wire form in CONDITIONS.md),
// the run request record, and the pool that recycles node records.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "lib/json.h"
#include "lib/range.h"

namespace kelto::filter {

// The tolerance of a node, wire "e": true (on, range unchanged), false (off) or
// {"c": on, "r": range}. For a group, `check` switches tolerant mode on and `range` bounds the
// number of tolerated failures; for any node, `check` lets a tolerant parent tolerate its
// failure.
struct Tolerance {
  bool check = false;
  Range range;

  // A null pointer leaves the record as it was.
  void Unmarshal(const Json* v);
  void Reset() { *this = Tolerance(); }
};

// A condition node. `params` and `info` point into the request's parsed body, which must
// outlive the node. Written while the tree is built; during a run only `remain_count` changes,
// atomically.
struct Condition {
  const Json* params = nullptr;          // "p": a group's child nodes, or the module's parameters
  const Json* info = nullptr;            // "i": copied unchanged into the node's check report
  std::string method;                    // "m": module id; empty for a group
  std::string name;                      // the module's catalogue name, for messages
  Tolerance error;                       // "e"
  std::atomic<int64_t> remain_count{0};  // codes counted for the node in the current run
  bool disable = false;                  // "d" true: left out of the tree

  // Reads a node; a null pointer throws "无效过滤参数". A value that is not an object reads as
  // an empty group node.
  void Unmarshal(const Json* node);
  void Reset();
};

// A node record from the pool (reset), and its return. Thread-safe.
std::unique_ptr<Condition> GetCondition();
void PutCondition(std::unique_ptr<Condition> c);

// The run request: the parameter object ("p" of the request body) and its root node "cn".
struct FilterParams {
  const Json* root = nullptr;
  std::unique_ptr<Condition> cn;

  // Keeps a pointer to `params` (which must outlive the record) and reads "cn"; throws
  // "无效过滤参数" when it is missing.
  void Unmarshal(const Json& params);
};

}  // namespace kelto::filter
