// The MessagePack pages of the data server: the first byte picks the page kind, the rest is
// the decoded body. What a page decodes to must encode and decode again.

#include "db/cache.h"
#include "fuzz.h"
#include "lot/item.h"
#include "sync/client.h"

using namespace kelto;

KELTO_FUZZ_TARGET() {
  fuzz::Input in(data, size);
  switch (in.selector % 3) {
    case 0: {
      std::vector<lot::Item> items;
      if (fuzz::Try([&] { items = lot::DecodeItems(in.rest); })) {
        (void)lot::DecodeItems(lot::EncodeMsgpack(items));
      }
      break;
    }
    case 1: {
      std::vector<db::Cache> docs;
      if (fuzz::Try([&] { docs = db::DecodeCaches(in.rest); })) {
        (void)db::DecodeCaches(db::EncodeMsgpack(docs));
      }
      break;
    }
    default:
      fuzz::Try([&] { (void)sync::DecodeVersionMap(in.rest); });
  }
  return 0;
}
