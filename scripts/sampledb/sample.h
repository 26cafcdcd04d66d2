#pragma once

// The sample draw history shipped with the desktop program: plausible, deterministic draws of
// every number game (valid numbers in each game's draw text, issues YYYYNNN restarting each
// year, the game's real draw weekdays), for the days 2024-01-01 to 2026-12-01. It is sample
// data, not real results, and says so in each game's document cache.

#include <cstdint>
#include <string>
#include <vector>

#include "lot/id.h"
#include "lot/item.h"

namespace kelto::sampledb {

// Bump when the generated content changes: the desktop program unpacks a shipment only when
// its version is greater than the one it unpacked before.
inline constexpr int kVersion = 1;

// The games that get a sample history.
const std::vector<lot::ID>& Games();

// Every sample draw of the game, oldest first.
std::vector<lot::Item> Draws(lot::ID game);

// Document key and JSON text of the sample marker stored in each game's document cache (and in
// game 0's): {"sample":true,"text":"示例数据",...}.
inline constexpr const char* kMarkerKey = "sample";
std::string Marker();

// Writes the draw database and document cache of every game, and game 0's document cache,
// into folder (which must not hold them yet).
void Write(const std::string& folder);

}  // namespace kelto::sampledb
