/*
 * Holds the script sources that prepare an engine's globals. kPrelude runs at once when evaluated,
 * while kBindNatives and kLimits evaluate to functions that the host still has to call with the
 * global object and the natives. Calling the first defines C, Ac and require and returns another
 * function, and P exists only after that one is called too. The natives object stays inside
 * closures and never becomes a global. Because the properties are neither writable nor
 * configurable, each source can be applied only once per global object: a second definition with a
 * new function throws a TypeError.
 */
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

// Must be evaluated as top-level code, where "this" is the global object. Czh(1, 4, 6) gives [3,
// 5, 2], and a single argument comes back unchanged, so Hzh(5) is [5]. With no arguments Sum is 0
// and Prod is 1, but Avg throws, since 0 / 0 would give NaN. Mod, InCount and InSum take arrays,
// not argument lists; Mod([12, 7]) is [2, 7], and a negative number keeps its sign. InCount and
// InSum go over every pair, so repeats count each time: for [1, 1, 2] and [1, 2] they give 3 and
// 4.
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

// One call of the language's own that would allocate more than the limit in bytes (a function
// argument) throws a RangeError before it allocates: such calls run natively, where neither the
// budgets' interruption nor anything else would stop them. A call within the limit that the
// run's memory budget no longer holds (the natives' "fits") stops the run for memory instead.
// Elements count 8 bytes and string characters 2. The wrappers replace the globals and the
// prototypes' "constructor", so `[].constructor` meets them too.
const char kLimits[] = R"js((function (g, limit, n) {
  "use strict";
  const OriginalBuffer = g.ArrayBuffer;
  function fail(what) { throw new RangeError("脚本内存超出限制: " + what); }
  function check(what, bytes) {
    if (bytes > limit) fail(what);
    // A call of a MiB or more first asks whether the run's budget still holds it; when not, the
    // run has been stopped and ends at the loop's first step.
    if (bytes >= 1048576 && !n.fits(bytes)) for (;;) {}
  }
  function fix(obj, name, value) {
    Object.defineProperty(obj, name, {value: value, writable: false, enumerable: false, configurable: false});
  }
  // A function in the constructor's place (not a Proxy, so `instanceof` keeps working): the
  // same prototype object, the constructor's own statics inherited.
  function wrap(name, bytesOf) {
    const target = g[name];
    if (typeof target !== "function") return;
    const wrapper = function (...args) {
      check(name, bytesOf(args));
      return new.target === undefined
          ? Reflect.apply(target, this, args)
          : Reflect.construct(target, args, new.target === wrapper ? target : new.target);
    };
    Object.setPrototypeOf(wrapper, target);
    Object.defineProperty(wrapper, "name", {value: name});
    fix(wrapper, "prototype", target.prototype);
    fix(g, name, wrapper);
    if (target.prototype) fix(target.prototype, "constructor", wrapper);
  }
  const number = (x) => (typeof x === "number" ? x : Number(x) || 0);
  wrap("ArrayBuffer", (a) => number(a[0]));
  wrap("SharedArrayBuffer", (a) => number(a[0]));
  wrap("Array", (a) => (a.length === 1 && typeof a[0] === "number" ? a[0] * 8 : 0));
  for (const name of ["Int8Array", "Uint8Array", "Uint8ClampedArray", "Int16Array", "Uint16Array",
                      "Int32Array", "Uint32Array", "Float32Array", "Float64Array"]) {
    const size = g[name] ? g[name].BYTES_PER_ELEMENT : 1;
    wrap(name, (a) => {
      const x = a[0];
      if (typeof x === "number") return x * size;
      if (x !== null && typeof x === "object" && !(x instanceof OriginalBuffer)) {
        return number(x.length) * size;
      }
      return 0;
    });
  }
  function method(proto, name, bytesOf) {
    const f = proto[name];
    fix(proto, name, {[name](...args) { check(name, bytesOf(this, args)); return Reflect.apply(f, this, args); }}[name]);
  }
  const length = (s) => (s === null || s === undefined ? 0 : number(s.length));
  method(String.prototype, "repeat", (s, a) => String(s).length * number(a[0]) * 2);
  method(String.prototype, "padStart", (s, a) => number(a[0]) * 2);
  method(String.prototype, "padEnd", (s, a) => number(a[0]) * 2);
  method(Array.prototype, "fill", (s) => length(s) * 8);
  method(Array.prototype, "join", (s, a) => length(s) * (a[0] === undefined ? 1 : String(a[0]).length + 1) * 2);
  method(Array.prototype, "concat", (s, a) => {
    let n = length(s);
    for (const x of a) n += Array.isArray(x) ? length(x) : 1;
    return n * 8;
  });
  // The engine builds a spread argument list (`f(...a)`, `new F(...a)`) on its script stack,
  // one element per call of the iterator's "next", and checks the stack's end only where script
  // code is entered; past it a native "next" writes on into unmapped memory. Script code as
  // "next" of every built-in iterator fails there instead ("Maximum call stack size exceeded").
  const apply = Reflect.apply;
  const construct = Reflect.construct;
  // They take no argument; a generator's takes one.
  const none = Object.freeze([]);
  for (const i of [[].values(), ""[Symbol.iterator](), new Set().values(), new Map().values()]) {
    const p = Object.getPrototypeOf(i);
    const f = p.next;
    fix(p, "next", {next() { return apply(f, this, none); }}.next);
  }
  const generator = Object.getPrototypeOf(function* () {}).prototype;
  const resume = generator.next;
  fix(generator, "next", {next(v) { return apply(resume, this, [v]); }}.next);
  // A bound function of the engine copies its bound and given arguments onto the script stack
  // without checking its end; a bound function in script code keeps them in arrays.
  const nativeBind = Function.prototype.bind;
  fix(Function.prototype, "bind", {bind(self, ...bound) {
    const target = this;
    if (typeof target !== "function") return apply(nativeBind, target, [self, ...bound]);
    const f = function (...args) {
      return new.target === undefined
          ? apply(target, self, bound.concat(args))
          : construct(target, bound.concat(args), new.target === f ? target : new.target);
    };
    const n = typeof target.length === "number" ? Math.max(0, target.length - bound.length) : 0;
    Object.defineProperty(f, "length", {value: n});
    Object.defineProperty(f, "name", {value: "bound " + (typeof target.name === "string" ? target.name : "")});
    f.prototype = target.prototype;
    return f;
  }}.bind);
}))js";

}  // namespace kelto::script
