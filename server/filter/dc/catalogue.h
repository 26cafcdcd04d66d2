#pragma once

// The single-match catalogue: the code sources of games 23 (win/loss), 24 (win/draw/loss) and
// 19 (the general single-match game, a source without conditions), and the conditions of 24
// and 23 (23 leaves out the five that involve draws).

namespace kelto::filter::dc {

// Files the code sources and the conditions. Call once at start-up; a second call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::dc
