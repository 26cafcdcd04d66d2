#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kelto::chart {

// Every k-element selection of the list, each in list order, the selections in lexicographic
// order of the chosen positions: (0,1), (0,2), ..., (0,n-1), (1,2), ... One empty selection for
// k = 0; none when k is negative or larger than the list.
std::vector<std::vector<uint8_t>> CombineCode(std::span<const uint8_t> list, int k);

}  // namespace kelto::chart
