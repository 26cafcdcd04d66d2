#include "script/prelude.h"

namespace kelto::script {

// Globals are read-only so that one script cannot change what the next one, run in the same
// pooled engine, sees.
const char kBindNatives[] = R"js((function (g, n) {
  "use strict";
  function define(name, f) {
    Object.defineProperty(g, name, {value: f, writable: false, enumerable: false, configurable: false});
  }
  define("C", function C(p) {
    switch (arguments.length) {
      case 0: return n.all();
      case 1: return n.at(p);
      default: return n.some(arguments);
    }
  });
  define("Ac", function Ac() { return n.ac(arguments); });
  define("require", function require(name) { return n.require(String(name), require); });
  return function () { define("P", function P() { return n.p(arguments); }); };
}))js";

const char kPrelude[] = R"js((function (g) {
  "use strict";
  // No argument: []; one: [x1]; more: f over every pair (i < j), in the order of i, then j.
  function pairs(x, f) {
    const n = x.length;
    if (n < 2) return n === 0 ? [] : [x[0]];
    const out = [];
    for (let i = 0; i < n; ++i) {
      for (let j = i + 1; j < n; ++j) out.push(f(x[i], x[j]));
    }
    return out;
  }
  const fun = {
    Czh() { return pairs(arguments, (a, b) => Math.abs(a - b)); },
    Jzh() { return pairs(arguments, (a, b) => a * b); },
    Hzh() { return pairs(arguments, (a, b) => a + b); },
    Uni() { return Array.from(new Set(arguments)); },
    Prod() {
      let p = 1;
      for (let i = 0; i < arguments.length; ++i) p *= arguments[i];
      return p;
    },
    Sum() {
      let s = 0;
      for (let i = 0; i < arguments.length; ++i) s += arguments[i];
      return s;
    },
    Avg() {
      if (arguments.length === 0) throw new RangeError("Avg 至少需要一个参数");
      let s = 0;
      for (let i = 0; i < arguments.length; ++i) s += arguments[i];
      return s / arguments.length;
    },
    Min() { return Math.min.apply(null, arguments); },
    Max() { return Math.max.apply(null, arguments); },
    Abs(x) { return Math.abs(x); },
    Mod(a, d) {
      if (d === undefined) d = 10;
      return Array.prototype.map.call(a, (x) => x % d);
    },
    InCount(a, b) {
      let c = 0;
      for (let i = 0; i < a.length; ++i) {
        for (let j = 0; j < b.length; ++j) c += a[i] === b[j];
      }
      return c;
    },
    InSum(a, b) {
      let s = 0;
      for (let i = 0; i < a.length; ++i) {
        for (let j = 0; j < b.length; ++j) if (a[i] === b[j]) s += a[i];
      }
      return s;
    },
  };
  for (const k of Object.keys(fun)) {
    Object.defineProperty(g, k, {value: fun[k], writable: false, enumerable: false, configurable: false});
  }
})(this);
)js";

}  // namespace kelto::script
