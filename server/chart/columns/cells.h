#pragma once

// What the column families share: the texts they write into cells, kept in tables so that a
// column copies a short text instead of formatting it, and the row a column compares with.
// Read-only after first use; safe from any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "chart/table.h"

namespace kelto::chart {

// v in decimal ("7", "-7", "27").
std::string DecimalText(int64_t v);
// v as at least two digits, zero-padded ("07", "15").
std::string TwoDigitText(int64_t v);

// The labels of from … to: DecimalText ("0" … "27") and TwoDigitText ("01" … "80").
std::vector<std::string> DecimalTexts(int from, int to);
std::vector<std::string> TwoDigitTexts(int from, int to);

// The draw of the row before the one being computed; null on the oldest row.
const Code* PreviousRow(const Params& params);

// The cell labels the families write (cell i gets label i).
inline constexpr const char* kRiseFlatFall[3] = {"升", "平", "降"};
inline constexpr const char* kBigSmall[2] = {"大", "小"};
inline constexpr const char* kOddEven[2] = {"奇", "偶"};
inline constexpr const char* kPrimeComposite[2] = {"质", "合"};
inline constexpr const char* kOrder[3] = {"小", "中", "大"};
inline constexpr const char* kBigShapes[8] = {"大大大", "大大小", "大小大", "大小小",
                                              "小大大", "小大小", "小小大", "小小小"};
inline constexpr const char* kOddShapes[8] = {"奇奇奇", "奇奇偶", "奇偶奇", "奇偶偶",
                                              "偶奇奇", "偶奇偶", "偶偶奇", "偶偶偶"};
inline constexpr const char* kPrimeShapes[8] = {"质质质", "质质合", "质合质", "质合合",
                                                "合质质", "合质合", "合合质", "合合合"};
inline constexpr const char* kRiseFallShapes[6] = {"升", "降", "凸", "凹", "平", "偏"};
inline constexpr const char* kBasicPatterns[5] = {"ABB", "ABA", "BBA", "AAA", "ABC"};
inline constexpr const char* kConsecutiveTypes[7] = {"顺序三连", "乱序三连", "组三两连", "百十两连",
                                                     "百个两连", "十个两连", "不连"};
inline constexpr const char* kRepetitionTypes[3] = {"组六", "组三", "豹子"};
inline constexpr const char* kRangeBlocks[4] = {"A", "B", "C", "D"};
inline constexpr const char* kElements[5] = {"木", "火", "土", "金", "水"};

}  // namespace kelto::chart
