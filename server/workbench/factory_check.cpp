// The draw test of the filter factory (one ticket checked against a condition tree) and the
// default range of a condition over the page's odds.

#include <fmt/format.h>

#include "db/his_db.h"
#include "filter/group.h"
#include "filter/span.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "workbench/factory.h"

namespace kelto::workbench {

namespace {

// The football pools whose odds conditions read the odds document.
bool NeedsOdds(codes::GameId game) { return game == 17 || game == 18; }

Json ParseTree(const std::string& text) { return ParseStoredJson(text); }

}  // namespace

// Debug runs the tree on the one encoded ticket, so no set is filtered or stored.
Json FilterFactory::Test(const Json& body) {
  const Json* p = Member(body, "p");
  if (p == nullptr || !p->is_object()) throw Error("无效校验参数");
  // Stays empty; only its codec is needed, to encode the ticket.
  codes::FCode set = filter_->NewCode();
  std::string co = TextOf(Member(p, "co"));
  codes::ByteBuffer code = set.codec().NewDs(co);
  std::string id = TextOf(Member(p, "id"));
  int64_t ss = IntOf(Member(p, "ss"));
  const Json* pp = Member(p, "pp");
  Json tree;
  // An explicit null counts as missing, so the tree saved under "id" is used.
  if (pp == nullptr || pp->is_null()) {
    tree = ParseTree(settings_->Get(id).value_or(""));
  } else {
    tree = *pp;
  }
  Json params = Json::object();
  params["ss"] = ss;
  params["co"] = co;
  if (NeedsOdds(id_)) {
    db::His& his = db::DefaultHisDB().Get(id_);
    try {
      // An `ss` of 2023001 reads the key "2023001_1.o".
      params["od"] = his.storage().Get(fmt::format("{}_1.o", ss)).value;
    } catch (const Error&) {
      throw Error(fmt::format("{} 赔率数据加载失败", ss));
    }
  }
  params["cn"] = std::move(tree);
  filter::FilterParams request;
  request.Unmarshal(params);
  filter::FilterRoot root(id_);
  root.SetParams(&params);
  root.BeforeExecute(std::move(request.cn));
  // Created after BeforeExecute, so AfterExecute is skipped if that throws but runs when Debug
  // does. Being declared after `root` and `params`, it is destroyed while both still exist.
  struct After {
    filter::FilterRoot& root;
    ~After() { root.AfterExecute(); }
  } after{root};
  filter::DebugResult r = root.Debug(code.View());
  // A null report becomes an empty object, which leaves room for "k"; a ticket that does not pass
  // gets no "k" here.
  Json report = r.report.is_null() ? Json::object() : std::move(r.report);
  if (r.pass) report["k"] = true;
  return report;
}

Json FilterFactory::Span(const Json& body) { return filter::SpanReply(id_, body); }

}  // namespace kelto::workbench
