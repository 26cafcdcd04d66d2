#pragma once

// The records of the omission statistics: a parsed draw (CodeItem), the statistics of one
// category after some draws (Item), the hot counts of a window (HotItem) and the two small
// records of the omission store (Value, Cache). Encodings: FORMAT.md. Plain values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "lib/json.h"

namespace kelto::omit {

// One parsed draw.
struct CodeItem {
  codes::ByteBuffer value;  // the drawn numbers as one code of the game's codec
  int64_t issue = 0;
  int64_t since = 0;  // version stamp of the draw record
};

// The omission statistics of one category after some draws: one entry per element in every
// list. Keys (MessagePack and JSON) in the comments, in field order.
struct Item {
  std::vector<uint32_t> count;     // "c1"  appearances
  std::vector<double> count2;      // "c2"  theoretical appearances
  std::vector<double> rate;        // "r"   appearance rate
  std::vector<double> mean;        // "m"   average omission ended by an appearance
  std::vector<uint32_t> max;       // "x"   longest omission
  std::vector<uint32_t> previous;  // "p"   the omission the last appearance ended
  std::vector<uint32_t> value;     // "v"   current omission
  std::vector<double> preview;     // "pr"  current omission / average
  std::vector<double> cover;       // "c"   (previous − current) / cycle
  std::vector<std::string> issue;  // "is"  "first~last" issue of the longest omission
  std::vector<int64_t> num;        // "n"   the category's Num
  std::vector<double> cycle;       // "cy"  the category's Cycle
  std::vector<uint16_t> lc_max;    // "lcx" longest run of repeats
  std::vector<uint16_t> lc;        // "lc"  repeats in all
  std::vector<uint16_t> lc_n;      // "lcn" repeats of the current run
  std::vector<uint32_t> hc_mum;    // "hcm" sum of the omissions appearances ended
  std::vector<uint32_t> hc_i;      // "hci" issue of the first draw of the current omission
  std::vector<uint32_t> hc_i2;     // "hci2" issue of the draw that last set max
  int64_t since = 0;               // "s"   stamp of the last draw folded in
  // "k": how many draws are folded in, so that a pass continuing from a stored record (the
  // year snapshot) counts rates over all of them. Not part of the JSON form.
  int64_t draws = 0;

  friend bool operator==(const Item&, const Item&) = default;
};

// Appearance counts within a window of draws.
struct HotItem {
  std::vector<uint32_t> count;  // "c1"
  int64_t since = 0;            // "s": the stamp that validates a cached copy

  friend bool operator==(const HotItem&, const HotItem&) = default;
};

// The current omission of every element: the "v" and "p" entries of a stored Item.
struct Value {
  std::vector<uint32_t> value;    // "v"
  std::vector<int64_t> previous;  // "p"

  friend bool operator==(const Value&, const Value&) = default;
};

// A derived byte record kept beside the statistics, valid for a stamp or a tag.
struct Cache {
  int64_t since = 0;  // "s"
  std::string tag;    // "t", nil when empty
  std::string value;  // "v"

  friend bool operator==(const Cache&, const Cache&) = default;
};

// MessagePack maps with every field, in field order. Decoders accept any integer width, skip
// keys they do not know, read nil as empty and throw kelto::Error on bytes that are not such a
// map.
std::string EncodeItem(const Item& item);
// Appends the encoding to out (the store's pass reuses one buffer for every draw).
void AppendItem(const Item& item, std::string& out);
Item DecodeItem(std::string_view bytes);
std::string EncodeHotItem(const HotItem& item);
HotItem DecodeHotItem(std::string_view bytes);
Value DecodeValue(std::string_view bytes);
std::string EncodeCache(const Cache& cache);
Cache DecodeCache(std::string_view bytes);
std::string EncodeInt64(int64_t v);
int64_t DecodeInt64(std::string_view bytes);

// JSON objects with the same keys (Item without "k").
Json ToJson(const Item& item);
Json ToJson(const HotItem& item);

}  // namespace kelto::omit
