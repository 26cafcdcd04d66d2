#pragma once

// Test helpers of the odds conditions: the catalogue filed once, odds texts, codes from their
// ticket texts, and runs of one condition at the top level, inside a group, or as a check.

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <vector>

#include "codec/register.h"
#include "codec/sfc/sfc.h"
#include "filter/catalogue_testing.h"
#include "filter/module.h"
#include "filter/sfc/catalogue.h"
#include "lib/error.h"

namespace kelto::filter::sfc::odds_testing {

inline void Setup() {
  static std::once_flag once;
  std::call_once(once, [] {
    codec::RegisterCodecs();
    RegisterCatalogue();
  });
}

// The real-range conditions over the issue's odds (editor kind 6): their range is the odds
// text's, which no default of the catalogue knows, so their editor opens on the span of the
// page's odds (OddsDefaultsKeepEveryCode) and the catalogue's 0.0~0.0 is left out here.
inline const std::vector<std::string>& OddsValueIds() {
  static const std::vector<std::string> ids = {"plj.sp", "plj.cp", "plj.mp", "stddev.pl"};
  return ids;
}

// An odds text: win, draw and loss odds of each match.
struct Match {
  double win, draw, loss;
};
inline std::string OddsText(const std::vector<Match>& matches) {
  std::string t;
  for (const Match& m : matches) t += fmt::format("{} {} {} ", m.win, m.draw, m.loss);
  return t;
}

// 14 matches, match i (0-based) priced win 1.5 + i/4, draw 5 + i/4, loss 9 + i/2: the win is
// every match's favourite and the draw its second odds; sums are exact in binary.
inline std::vector<Match> Plain() {
  std::vector<Match> m;
  for (int i = 0; i < 14; ++i) m.push_back({1.5 + i / 4.0, 5 + i / 4.0, 9 + i / 2.0});
  return m;
}

// The text of Plain().
inline const std::string& PlainText() {
  static const std::string od = OddsText(Plain());
  return od;
}

// A condition node.
inline Json OddsNode(const char* m, const Json& p) { return Json{{"m", m}, {"p", p}}; }

// The bytes of a 14-match ticket text ("#" 254, "*" 255).
inline std::vector<uint8_t> Bytes(const std::string& text) {
  std::vector<uint8_t> b;
  for (char c : text) b.push_back(c == '#' ? 254 : c == '*' ? 255 : static_cast<uint8_t>(c - '0'));
  return b;
}

inline codes::FCode Set(const std::vector<std::string>& tickets) {
  codes::FCode set = codec::sfc::NewFCode();
  for (const std::string& t : tickets) set.AddStr(t);
  return set;
}

inline std::vector<std::string> Texts(const codes::FCode& set) {
  std::vector<std::string> out;
  for (size_t i = 0; i < set.List().size(); ++i) out.push_back(set.Text(i));
  return out;
}

// A request of game 18 with the odds (when not empty) and a tree of the one node, at the top
// level or inside a group.
inline Json Request(const std::string& od, const Json& node, bool grouped) {
  Json r = Json::object();
  if (!od.empty()) r["od"] = od;
  r["cn"] = {{"p", Json::array({grouped ? Json{{"p", Json::array({node})}} : node})}};
  return r;
}

// The codes the tree leaves, or the text of the error that refused it.
struct Result {
  std::vector<std::string> codes;
  std::string error;
};
inline Result Filter(const Json& request, const std::vector<std::string>& tickets) {
  Setup();
  codes::FCode set = Set(tickets);
  try {
    TreeRun run(18, request);
    run.root.ExecuteMulti(set);
  } catch (const Error& e) {
    return {{}, e.what()};
  }
  return {Texts(set), ""};
}

// The check of one code by the node of the request's tree (its only node, at the top level).
inline DebugResult OddsCheck(const Json& request, const std::string& ticket) {
  Setup();
  const Json& node = request["cn"]["p"][0];
  std::unique_ptr<Module> m = GetModule(18, node["m"]).make();
  m->SetParams(&request);
  std::unique_ptr<Condition> c = GetCondition();
  c->Unmarshal(&node);
  m->BeforeExecute(std::move(c));
  const std::vector<uint8_t> b = Bytes(ticket);
  DebugResult r = m->Debug(codes::CodeView(b.data(), static_cast<uint8_t>(b.size()), {}));
  m->AfterExecute();
  return r;
}

}  // namespace kelto::filter::sfc::odds_testing
