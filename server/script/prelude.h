#pragma once

// The script texts every engine runs when it is prepared.

namespace kelto::script {

// A function expression (global, natives) that defines the read-only globals "C", "Ac" and
// "require" over the natives object and returns a function that defines "P".
extern const char kBindNatives[];

// The prelude, run under the name "fun": defines the read-only arithmetic globals Czh, Jzh,
// Hzh, Uni, Prod, Sum, Avg, Min, Max, Abs, Mod, InCount and InSum.
extern const char kPrelude[];

// A function expression (global, limit in bytes, natives object) that bounds what one call of
// the language's own allocating functions may allocate (ArrayBuffer, the typed arrays, Array(n),
// repeat, padStart, padEnd, fill, join, concat): past the limit it throws a RangeError
// "脚本内存超出限制: …"; a call the run's memory budget no longer holds stops the run.
extern const char kLimits[];
// The limit of one allocation of a script, in bytes: half the memory budget of a run
// (watchdog.h), so that one call next to what the run already holds stays within it.
inline constexpr double kScriptMemoryLimit = 128.0 * 1024 * 1024;

}  // namespace kelto::script
