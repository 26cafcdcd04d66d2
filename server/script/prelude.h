#pragma once

// The script texts every engine runs when it is prepared.

namespace kelto::script {

// A function expression (global, natives) that defines the read-only globals "C", "Ac" and
// "require" over the natives object and returns a function that defines "P".
extern const char kBindNatives[];

// The prelude, run under the name "fun": defines the read-only arithmetic globals Czh, Jzh,
// Hzh, Uni, Prod, Sum, Avg, Min, Max, Abs, Mod, InCount and InSum.
extern const char kPrelude[];

}  // namespace kelto::script
