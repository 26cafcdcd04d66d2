#pragma once

// Stand-ins for the 3-digit game (game 4) until its real code source is registered: a text code
// source and the common modules. Each is filed only where nothing is registered yet, so real
// registrations made before this call win.

namespace kelto::workbench {

// Call at start-up after the real registrations and before serving.
void RegisterStandIns();

}  // namespace kelto::workbench
