#pragma once

// Start-up registration of the number-list codecs.

namespace kelto::codec {

// Files the codecs of games 2 (双色球), 3 (大乐透), 9 (七乐彩), 11 (15选5), 22 (快乐8) and the
// digit games 1 and 4 (3D, 排列3), 5 (排列5) and 10 (七星彩) in the codec registry, replacing
// earlier registrations of those games. Call at start-up, before the first request.
void RegisterCodecs();

}  // namespace kelto::codec
