/*
 * Turns CSV draw data and JSON fixture files into content for the fake data server. LoadFixture
 * reads the whole file, parses it and applies it through the server's setters in a fixed order,
 * whatever the order of the keys in the file. An absent key leaves the server's present setting
 * alone, and draws and documents are added to what it already holds. A failure partway leaves the
 * earlier entries applied.
 */
#include "testing/fake_data_server/fixture.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "lib/error.h"
#include "lib/json.h"
#include "lot/time.h"
#include "testing/fixture.h"

namespace kelto::fake {

std::vector<lot::Item> RealDraws(lot::ID game, std::int64_t last, std::int64_t first_mark) {
  std::vector<testing::CsvDraw> draws =
      testing::ReadCsv(testing::DataDir() + "/" + testing::CsvName(game));
  std::size_t from = 0;
  // Testing last > 0 first keeps a negative value from wrapping in the cast. With 30 draws, last =
  // 10 starts at index 20, while last = 50 keeps from = 0 and gives all 30.
  if (last > 0 && static_cast<std::size_t>(last) < draws.size()) {
    from = draws.size() - static_cast<std::size_t>(last);
  }
  std::vector<lot::Item> items;
  std::int64_t mark = first_mark;
  for (std::size_t i = from; i < draws.size(); ++i) {
    lot::Item item = testing::ToItem(game, draws[i]);
    item.since = mark++;
    items.push_back(std::move(item));
  }
  return items;
}

void LoadFixture(DataServer& server, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Error(fmt::format("fixture {}: cannot open", path));
  std::stringstream text;
  text << in.rdbuf();
  try {
    Json f = Json::parse(text.str());
    if (f.contains("status")) server.SetStatus(f["status"].get<std::string>());
    if (f.contains("encoding")) {
      server.SetEncoding(ParseCompression(f["encoding"].get<std::string>()));
    }
    if (f.contains("page_size")) server.SetPageSize(f["page_size"].get<std::size_t>());
    // The lambda returns a reference, so the fallback for an absent key has to outlive the loops
    // below.
    const Json none = Json::array();
    auto list = [&](const char* key) -> const Json& { return f.contains(key) ? f[key] : none; };
    for (const Json& d : list("draws")) {
      server.AddDraws(d.at("game").get<lot::ID>(),
                      RealDraws(d.at("game").get<lot::ID>(), d.value("last", std::int64_t{0}),
                                d.value("since", std::int64_t{1})));
    }
    for (const Json& d : list("documents")) {
      db::Cache doc;
      doc.key = d.at("key").get<std::string>();
      // "text" is stored as it stands and wins over "value", which is serialized to JSON; with
      // neither, at() throws.
      doc.value = d.contains("text") ? d["text"].get<std::string>() : DumpJson(d.at("value"));
      doc.since = d.at("since").get<std::int64_t>();
      doc.del = d.value("delete", false);
      server.AddDocuments(d.at("game").get<lot::ID>(), {doc});
    }
    for (const Json& d : list("issues")) {
      const lot::ID game = d.at("game").get<lot::ID>();
      lot::Qkj announced;
      announced.issue = d.at("issue").get<std::int64_t>();
      announced.date = lot::ParseRfc3339(d.at("close").get<std::string>());
      lot::Item item = lot::DbItem(announced);
      item.since = d.at("since").get<std::int64_t>();
      server.AddDraws(game, {item});
      if (d.contains("matches")) {
        // The document shares the draw's mark, so both belong to the same version of the game.
        server.AddDocuments(game, {db::Cache{fmt::format("{}.m", announced.issue),
                                             DumpJson(d["matches"]), item.since, false}});
      }
    }
    if (f.contains("versions")) {
      for (const auto& [game, mark] : f["versions"].items()) {
        // JSON object keys are strings, so the game id has to be parsed from text.
        server.SetVersion(std::stoll(game), mark.get<std::int64_t>());
      }
    }
  } catch (const std::exception& e) {
    throw Error(fmt::format("fixture {}: {}", path, e.what()));
  }
}

}  // namespace kelto::fake
