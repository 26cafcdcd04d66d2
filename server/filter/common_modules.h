#pragma once

// The modules common to all games, filed under game 0: the blank group, a random pick, a
// free selection by position and four reorderings of the whole set.

namespace kelto::filter {

// Files the seven common modules. Call once at start-up, before serving; a second call is
// fatal ("module already registered: ").
void RegisterCommonModules();

}  // namespace kelto::filter
