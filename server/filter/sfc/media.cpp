/*
 * Decides whether a code survives by its agreement with a list of reference lines. BeforeExecute
 * creates the codec, reads the tolerance and parses the files into lines_, which Keep and Debug
 * then only read. Both convert the code under test with Bin and hand it to Pass; Keep wants just
 * the verdict, while Debug also takes the two totals and builds a report line by line.
 */
#include "filter/sfc/media.h"

#include <fmt/format.h>

#include <algorithm>

#include "codes/code_file.h"
#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

namespace {

// Limits the report only; Pass still judges and counts the lines beyond it.
constexpr size_t kReportedLines = 36;

// Empty fields are kept, a trailing one included: "Y||33" gives three fields, the second empty.
std::vector<std::string_view> Fields(std::string_view line) {
  const char sep = line.find('|') != std::string_view::npos ? '|' : '\t';
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t at = line.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(line.substr(start));
      return out;
    }
    out.push_back(line.substr(start, at - start));
    start = at + 1;
  }
}

bool Skipped(std::string_view line) { return line.starts_with("E|") || line.starts_with("S|"); }

}  // namespace

std::string MtValue::String(const codes::Code& codec) const {
  return fmt::format("{}|{}|{}|{}-{}|{}-{}|{}", check ? "Y" : "N", title, codec.String(code),
                     error.min, error.max, super.min, super.max, del ? "删除" : "保留");
}

MtValue ParseMediaLine(std::string_view line, const codes::Code& codec, size_t number) {
  const std::vector<std::string_view> f = Fields(line);
  if (f.size() != 6) throw Error(fmt::format("无效媒体格式:{}", line));
  MtValue v;
  v.check = f[0] == "Y";
  v.title = f[1].empty() ? fmt::format("# {}", number) : std::string(f[1]);
  v.code = codec.New(f[2]);
  // Only the copy is converted: String prints code, while BinHit compares against value.
  v.value = v.code;
  codec.ToBin(v.value);
  v.error.FormString(f[3]);
  v.super.FormString(f[4]);
  v.del = f[5] == "删除";
  return v;
}

void FilterMtFb::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  codec_ = make_();
  tolerance_ = ErrorRange();
  tolerance_.Unmarshal(Member(P(), "e"));
  allow_error_ = tolerance_.Allow();
  lines_.clear();
  const Json* files = Member(P(), "f");
  if (files != nullptr && files->is_array()) {
    for (const Json& record : *files) {
      codes::File file;
      file.Unmarshal(&record);
      codes::SkipCommentsResult read = file.Read();
      if (read.error) throw *read.error;
      for (size_t i = 0; i < read.lines.size(); ++i) {
        if (Skipped(read.lines[i])) continue;
        // The number counts skipped lines too and restarts with each file, so an untitled line
        // right after a leading "S|" line is named "# 2".
        lines_.push_back(ParseMediaLine(read.lines[i], *codec_, i + 1));
      }
    }
  }
  if (lines_.empty()) throw Error("媒体号码为空");
}

codes::ByteBuffer FilterMtFb::Bin(Outcomes code) const {
  codes::ByteBuffer b(code);
  codec_->ToBin(b);
  return b;
}

// A null misses asks only for the verdict and lets the loop stop at the first failure; otherwise
// far must be valid too, and every checked line is counted.
bool FilterMtFb::Pass(const codes::ByteBuffer& bin, int64_t* misses, int64_t* far) const {
  int64_t miss = 0, out = 0;
  bool pass = true;
  for (const MtValue& line : lines_) {
    if (!line.check) continue;
    const int64_t a = codec_->BinHit(bin, line.value);
    if (!line.error.In(a)) {
      if (!allow_error_) {
        pass = false;
        if (misses == nullptr) return false;
      }
      ++miss;
      // Only a miss is held against the super range: with hit range 8-10 and super range 6-11, an
      // agreement of 7 raises miss alone, and 5 raises both.
      if (!line.super.In(a)) ++out;
    } else if (line.del) {
      pass = false;
      if (misses == nullptr) return false;
    }
  }
  if (misses != nullptr) {
    *misses = miss;
    *far = out;
  }
  return pass && (!allow_error_ || (tolerance_.error.In(miss) && tolerance_.super.In(out)));
}

bool FilterMtFb::Keep(Outcomes code) const { return Pass(Bin(code), nullptr, nullptr); }

DebugResult FilterMtFb::Debug(codes::CodeView code) {
  const codes::ByteBuffer bin = Bin(code.B());
  int64_t misses = 0, far = 0;
  const bool pass = Pass(bin, &misses, &far);
  Json list = Json::array();
  // Ends up one past the last checked line, so trailing unchecked lines vanish while inner ones
  // stay as null to keep positions: checked, unchecked, checked, unchecked gives three entries.
  size_t end = 0;
  const size_t n = std::min(lines_.size(), kReportedLines);
  for (size_t i = 0; i < n; ++i) {
    if (lines_[i].check) end = i + 1;
  }
  for (size_t i = 0; i < end; ++i) {
    const MtValue& line = lines_[i];
    if (!line.check) {
      list.push_back(nullptr);
      continue;
    }
    const int64_t a = codec_->BinHit(bin, line.value);
    Json e = Json::object();
    e["i"] = {{"t", line.title}};
    e["f"] = line.String(*codec_);
    e["v"] = a;
    e["k"] = line.error.In(a);
    list.push_back(std::move(e));
  }
  const std::string text = fmt::format("{}={},{}", tolerance_.String(), misses, far);
  return {CheckNode(Args(), std::move(list), text), pass};
}

}  // namespace kelto::filter::sfc
