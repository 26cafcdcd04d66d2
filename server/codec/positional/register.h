#pragma once

namespace kelto::codec::positional {

// Files the positional digit codecs in the codec registry: 7-star under game 10, the 3-digit
// codec under games 4 and 1 (one shared codec), the 5-digit codec under game 5. Call at
// start-up, before any lookup; calling again files the same drivers again.
void RegisterDigitCodecs();

}  // namespace kelto::codec::positional
