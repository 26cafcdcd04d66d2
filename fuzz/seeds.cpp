// fuzz_seeds <data/draws> <out>: writes the seed corpora that come from the real draw
// histories into <out>/<target>/: ticket texts of every game, the same draws as text and as
// stored binary sets, and the draws as data-server pages. Hand-written seeds from the tests
// live in fuzz/corpus/.

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/register.h"
#include "codes/fcode.h"
#include "db/cache.h"
#include "lot/draws.h"
#include "lot/item.h"

using namespace kelto;
namespace fs = std::filesystem;

namespace {

// An existing file of the same name is replaced, so a rerun into the same folder refreshes the
// seeds.
void Write(const fs::path& dir, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

std::string Gzip(const std::string& in) {
  z_stream z{};
  // 15 is the window size in bits; adding 16 makes zlib write a gzip wrapper instead of its own.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY);
  // The bound is asked after the init because it depends on the stream's settings; with that much
  // room a single Z_FINISH call completes the output.
  std::string out(deflateBound(&z, in.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <data/draws> <out>\n");
    return 2;
  }
  const std::string data = argv[1];
  const fs::path out = argv[2];
  codec::RegisterCodecs();
  for (lot::ID game : lot::CsvGames()) {
    std::vector<lot::Item> draws = lot::ReadDraws(data, game);
    // Keeps the last 40 draws so that seeds stay small: of 300, the first 260 go.
    if (draws.size() > 40) draws.erase(draws.begin(), draws.end() - 40);
    // id is the game number as one raw byte, which the set targets read as their selector; tag is
    // the same number in decimal for file names. Game 22 gives byte 0x16 and "22".
    const std::string id(1, static_cast<char>(game));
    const std::string tag = std::to_string(game);
    std::string text;
    codes::FCode set = codes::NewFCode(game);
    for (size_t i = 0; i < draws.size(); ++i) {
      if (i < 4) Write(out / "ticket", tag + "-" + std::to_string(i), id + draws[i].code);
      text += draws[i].code + "\n";
      set.AddStr(draws[i].code);
    }
    // The line comment and the block comment ahead of the codes lead the text reader through its
    // comment rules as well.
    Write(out / "set_text", tag, id + "//REMARK\tseed\n/* block\n*/\n" + text);
    Write(out / "set_bin", tag, id + set.Bytes());
    std::string page = lot::EncodeMsgpack(draws);
    // Selector 0 picks the item page in the msgpack target. The count constructor is needed
    // because a "\0" literal would convert to an empty string.
    Write(out / "msgpack", tag + "-items", std::string(1, '\0') + page);
    // Selector 1 picks "gzip" in the body target's encoding list, matching the compressed page.
    Write(out / "body", tag + "-gzip", std::string(1, '\1') + Gzip(page));
  }
  std::vector<db::Cache> docs = {{"notice.s", R"({"t":"公告"})", 0, false},
                                 {"23001_1.o", R"({"1":[1.5,2.5]})", 0, false},
                                 {"gone.s", "", 0, true}};
  // Selector 1 leads to DecodeCaches, where 0 above leads to DecodeItems.
  Write(out / "msgpack", "caches", std::string(1, '\1') + db::EncodeMsgpack(docs));
  return 0;
}
