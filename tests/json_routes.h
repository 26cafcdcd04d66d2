#pragma once

// Each POST route whose body is JSON, with a game in the path where it takes one: the routes
// the body tests and the body benchmark post to.

namespace kelto::e2e {

inline constexpr const char* kJsonRoutes[] = {
    "/v1/hot", "/v1/hot/kl8/2m", "/v1/omit?id=4", "/v1/omit/kl8/2m?id=8", "/v1/omit/table/4",
    "/v1/tools/code/analysis/kl8", "/v1/tools/code/count", "/v1/tools/code/follow/kl8",
    "/v1/tools/code/history/dlt", "/v1/tools/code/history/dlt/f", "/v1/tools/code/history/kl8",
    "/v1/tools/code/history/p3", "/v1/tools/code/history/qxc", "/v1/tools/code/hmsk/kl8",
    "/v1/tools/code/prize", "/v1/tools/code/prize/range", "/v1/tools/code/select",
    "/v1/tools/code/shrink", "/v1/tools/code/shrink/fs", "/v1/tools/code/split",
    "/v1/tools/code/split/fs", "/v1/tools/code/split/fs/dlt", "/v1/tools/code/stats/hit",
    "/v1/tools/code/stats/hit/mul", "/v1/tools/code/stats/vertical", "/v1/tools/dis/4",
    "/v1/tools/filter/4/replay", "/v1/tools/js/test", "/v1/tools/media/4",
    "/v1/tools/media/create/4", "/v1/tools/merge", "/v1/tools/parse/code",
    "/v1/tools/parse/odds", "/v1/tools/permutation", "/v1/tools/set", "/v1/tools/split",
    "/v1/tools/filter/4", "/v1/tools/filter/4/open", "/v1/tools/bucket/4/list",
    "/v1/tools/settings/4/a",
};

}  // namespace kelto::e2e
