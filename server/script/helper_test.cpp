#include "script/helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/his.h"
#include "features/numbers.h"
#include "lib/error.h"
#include "lot/id.h"
#include "script/natives.h"
#include "script/script_testing.h"
#include "script/watchdog.h"

namespace kelto::script {
namespace {

struct Case {
  const char* script;
  std::string want;
};

// A record of 福彩3D with the code 3 8 12 under test.
class HelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.Init(lot::k3d);
    const uint8_t code[] = {3, 8, 12};
    h_.code = codes::ByteBuffer(code);
  }

  void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Show(h_.RunString(c.script)), c.want) << c.script;
  }

  Helper h_;
};

TEST_F(HelperTest, CodeUnderTest) {
  ExpectAll({
      {"C()", "[3,8,12]"},
      {"C(2)", "8"},
      {"C(4)", "0"},
      {"C(1, 3, 5)", "[3,12,0]"},
      {"C(0)", "0"},     // index 255
      {"C(257)", "3"},   // index 0
      {"C(-254)", "8"},  // -255 cut to 8 bits is 1
      {"C('3')", "12"},  // numbers convert as the engine converts them
      {"C(1.9)", "3"},
      {"C(NaN, 2)", "[0,8]"},
      {"C().push(99); C()", "[3,8,12]"},  // each call gives a fresh array
  });
}

TEST_F(HelperTest, AcValue) {
  ExpectAll({
      {"Ac(1, 2, 3)", "0"},
      {"Ac(1, 2, 4, 8)", "3"},
      {"Ac(5)", "0"},
      {"Ac()", "0"},
      {"Ac(1, 1, 2, 4)", "1"},  // the difference 0 counts
      {"Ac(...C())", "1"},
  });
  // Numbers and differences beyond the 0 to 80 of the code games: cut to 8 bits, then the
  // same count as the number-property function.
  const std::vector<uint8_t> cut = {0, 100, 255, 44, 255, 200};
  EXPECT_EQ(Show(h_.RunString("Ac(0, 100, -1, 300, 255, 200)")), std::to_string(features::Ac(cut)));
  EXPECT_EQ(AcOf(cut), features::Ac(cut));
  // A huge argument list ends: the run is judged by its result, not by the machine's speed, so
  // the budget is raised for it (a loaded or instrumented build can need more than 2 s).
  const auto budget = Budget();
  SetBudget(std::chrono::seconds(60));
  Result huge = h_.RunString("Ac(...Array.from({length: 100000}, (_, i) => i * 7))");
  SetBudget(budget);
  EXPECT_TRUE(huge.ok);
}

TEST_F(HelperTest, Prelude) {
  ExpectAll({
      {"Czh(1, 4, 9)", "[3,8,5]"},
      {"Czh(7)", "[7]"},
      {"Czh()", "[]"},
      {"Czh(2, 9)", "[7]"},
      {"Hzh(1, 2)", "[3]"},
      {"Jzh(2, 3, 4)", "[6,8,12]"},
      {"Uni(3, 1, 3, 2, 1)", "[3,1,2]"},
      {"Prod()", "1"},
      {"Prod(2, 3, 4)", "24"},
      {"Sum()", "0"},
      {"Sum(...C())", "23"},
      {"Avg(1, 2)", "1.5"},
      {"Min()", "Infinity"},
      {"Max()", "-Infinity"},
      {"Min(4, 2, 9)", "2"},
      {"Max(...C())", "12"},
      {"Abs(-3)", "3"},
      {"Mod([12, 25])", "[2,5]"},
      {"Mod([12, 25], 7)", "[5,4]"},
      {"Mod(C(), 5)", "[3,3,2]"},
      {"InCount([1, 2, 2], [2, 5])", "2"},
      {"InSum([1, 2, 2], [2, 5])", "4"},
      {"InCount([1, 2], [2, 2])", "2"},
      {"InCount(C(), [8, 12, 13])", "2"},
  });
  EXPECT_EQ(Show(h_.RunString("Avg()")), "failed: RangeError: Avg 至少需要一个参数");
}

TEST_F(HelperTest, Es2015) {
  ExpectAll({
      {"((a) => a * 2)(4)", "8"},
      {"let x = C(1); const y = 2; x * y", "6"},
      {"let x = C(2); x", "8"},  // the same declaration again in a later run
      {"typeof x", "\"undefined\""},
      {"Math.max(...C(), 1)", "12"},
      {"new Set([...C(), ...C()]).size", "3"},
      {"Array.from(new Set(C()), (v) => v % 5)", "[3,3,2]"},
      {"`${C(1)}-${C(2)}`", "\"3-8\""},
      {"const [a, , b] = C(); a + b", "15"},
  });
}

TEST_F(HelperTest, FailuresAreResults) {
  ExpectAll({
      {"1 +", "failed: SyntaxError: Expected token `numeric literal'"},
      {"nothing + 1", "failed: ReferenceError: nothing is not defined"},
      {"throw 5", "failed: 5"},
      {"throw new TypeError('no')", "failed: TypeError: no"},
      {"null.x", "failed: TypeError: Cannot read property 'x' of null"},
      {"new Error('a value')", "Error(a value)"},  // returned, not thrown
      {"try { throw 1 } catch (e) { 'caught' }", "\"caught\""},
      {"1 + 1", "2"},
  });
}

TEST_F(HelperTest, GlobalsAreReadOnly) {
  ExpectAll({
      {"C = null; Sum = null; P = null; require = null; C(1) + Sum(1, 2)", "6"},
      {"Czh = 1; typeof Czh", "\"function\""},
      {"C(2) + typeof P", "\"8function\""},
  });
}

// Every run starts from the globals the record was prepared with, whatever the run before it
// declared or assigned, by either way of running.
TEST_F(HelperTest, RunsLeaveNoGlobals) {
  struct Case {
    const char* first;
    const char* second;
    std::string want;  // of the second
  };
  const Case cases[] = {
      {"x = 1", "typeof x", "\"undefined\""},
      {"var y = 2", "typeof y", "\"undefined\""},
      {"function f() { return 1 }", "typeof f", "\"undefined\""},
      {"let z = 3; z", "typeof z", "\"undefined\""},
      {"(w = C(1))", "typeof w", "\"undefined\""},  // an expression, run compiled
      {"this.v = 4", "typeof v", "\"undefined\""},
      {"eval = null; 1", "eval('1 + 1')", "2"},
      {"n = (typeof n == 'undefined' ? 0 : n) + 1", "n = (typeof n == 'undefined' ? 0 : n) + 1",
       "1"},
  };
  for (const Case& c : cases) {
    for (bool program : {false, true}) {
      auto run = [&](const char* s) {
        return program ? h_.RunProgram(Program(s)) : h_.RunString(s);
      };
      run(c.first);
      EXPECT_EQ(Show(run(c.second)), c.want) << c.first << " then " << c.second << program;
    }
  }
  EXPECT_EQ(Show(h_.RunString("var k = C(1); k * 2")), "6");  // declarations work within a run
}

// The language's objects are as prepared for every code: what one run adds to them or replaces
// is gone (refused) for the next, and an object still sets its own toString.
TEST_F(HelperTest, BuiltInsCarryNothingFromRunToRun) {
  const struct {
    const char* first;
    const char* second;
    const char* want;  // of the second
  } cases[] = {
      {"Math.k === undefined ? (Math.k = 1, 1) : 2", "Math.k === undefined ? (Math.k = 1, 1) : 2",
       "1"},
      {"Object.prototype.k = 1", "typeof ({}).k", "\"undefined\""},
      {"Array.prototype.k = 1", "typeof [].k", "\"undefined\""},
      {"String.prototype.trim = () => 'x'", "' a '.trim()", "\"a\""},
      {"Math.max = () => 0", "Math.max(1, 2)", "2"},
      {"Math = {}", "typeof Math.max", "\"function\""},
      {"JSON.parse = null", "JSON.parse('1')", "1"},
      {"Object.prototype.toString = () => 'x'", "String({})", "\"[object Object]\""},
      {"Array.prototype.push = null", "[1].push(2)", "2"},
  };
  for (const auto& c : cases) {
    for (bool program : {false, true}) {
      auto run = [&](const char* s) {
        return program ? h_.RunProgram(Program(s)) : h_.RunString(s);
      };
      run(c.first);
      EXPECT_EQ(Show(run(c.second)), c.want) << c.first << " then " << c.second << program;
    }
  }
  ExpectAll({
      {"const o = {}; o.toString = () => 'own'; String(o)", "\"own\""},
      {"const o = {valueOf() { return 4 }}; o.valueOf = () => 5; o + 1", "6"},
      {"class A { toString() { return 'a' } }; String(new A())", "\"a\""},
      {"const e = new Error(); e.message = 'm'; e.name = 'N'; String(e)", "\"N: m\""},
      {"const a = [3, 1, 2]; a.sort(); a.push(4); JSON.stringify(a)", "\"[1,2,3,4]\""},
  });
}

// Only the language's own objects, the console and the environment's functions: no file,
// process or network objects, no module import.
TEST_F(HelperTest, NoOtherBindings) {
  const std::string builtins =
      "Object String Symbol Number Boolean Array Function Date RegExp Error EvalError RangeError "
      "ReferenceError SyntaxError TypeError URIError Promise URL URLSearchParams "
      "SharedArrayBuffer ArrayBuffer DataView WeakSet Set WeakMap Map Int8Array Uint8Array "
      "Int16Array Uint16Array Int32Array Uint32Array Uint8ClampedArray Float32Array Float64Array "
      "Atomics Math JSON Reflect Proxy undefined NaN Infinity eval parseInt parseFloat isNaN "
      "isFinite decodeURI decodeURIComponent encodeURI encodeURIComponent escape unescape";
  const std::string ours =
      "print console C Ac require Czh Jzh Hzh Uni Prod Sum Avg Min Max Abs Mod InCount InSum P";
  std::string script = "const known = new Set('" + builtins + " " + ours +
                       "'.split(' ')); Object.getOwnPropertyNames(this).filter((k) => "
                       "!known.has(k))";
  ExpectAll({
      {script.c_str(), "[]"},
      {"[typeof XMLHttpRequest, typeof Qt, typeof process, typeof fetch]",
       "[\"undefined\",\"undefined\",\"undefined\",\"undefined\"]"},
      {"import('/etc/hostname')", "failed: SyntaxError: Unexpected token `import'"},
  });
}

TEST_F(HelperTest, PastDraws) {
  const std::vector<testing::CsvDraw>& draws = Draws3d();
  ASSERT_GT(draws.size(), 3u);
  const size_t n = draws.size();
  auto numbers = [&](size_t i) {
    std::string text = draws[i].numbers;
    std::replace(text.begin(), text.end(), ' ', ',');
    return "[" + text + "]";
  };
  auto digit = [&](size_t i, size_t at) { return std::string(1, draws[i].numbers[2 * at]); };
  h_.issue = draws.back().issue;  // P counts the draws before it
  const std::string beyond = std::to_string(n);
  ExpectAll({
      {"P()", numbers(n - 2)},
      {"P(1)", numbers(n - 2)},
      {"P(0)", numbers(n - 2)},
      {"P(-3)", numbers(n - 2)},
      {"P(2)", numbers(n - 3)},
      {"P(2, 3, 1, 4)", "[" + digit(n - 3, 2) + "," + digit(n - 3, 0) + ",0]"},
      {("P(" + std::to_string(n - 1) + ")").c_str(), numbers(0)},
  });
  const std::string script = "const e = P(" + beyond + "); [e instanceof Error, e.message, C(1)]";
  EXPECT_EQ(Show(h_.RunString(script)), "[true,\"" + std::string(db::kNoRows) + "\",3]");
}

TEST(HelperInit, GameWithoutCodec) {
  Helper h;
  try {
    h.Init(lot::kZc);
    FAIL() << "Init succeeded";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "暂时不支持的号码格式");
  }
  EXPECT_FALSE(h.ready());
  EXPECT_EQ(Show(h.RunString("typeof P")), "\"undefined\"");
}

TEST(HelperInit, UnknownGame) {
  Helper h;
  EXPECT_THROW(h.Init(99), Error);
  EXPECT_FALSE(h.ready());
}

TEST_F(HelperTest, TimeBudget) {
  const auto saved = Budget();
  SetBudget(std::chrono::milliseconds(100));
  const Program loop("(() => { for (;;) {} })()");
  ExpectAll({
      {"while (true) {}", std::string("failed: ") + kTimeout},
      {"C(2)", "8"},
      {"for (;;) { try { for (;;) {} } catch (e) {} }", std::string("failed: ") + kTimeout},
      {"Sum(...C())", "23"},
  });
  EXPECT_EQ(Show(h_.RunProgram(loop)), std::string("failed: ") + kTimeout);
  EXPECT_EQ(Show(h_.RunProgram(Program("C(3)"))), "12");
  SetBudget(saved);
}

// A run that brings more into use than the memory budget allows is stopped, however it grows:
// step by step, by one long native step (a string doubled by `+`), by a built-in call that the
// budget no longer holds, and inside a try. The time budget is raised so that only memory can
// stop these on a loaded machine. The record runs the next script as usual and counts as grown.
TEST_F(HelperTest, MemoryBudget) {
  EXPECT_EQ(OverMemory(), "公式内存超过256MB的上限");
  const auto budget = Budget();
  SetBudget(std::chrono::seconds(60));
  const char* scripts[] = {
      "let s = 'x'; while (true) s += s;",
      "let s = 'x'; for (;;) s = s + s + 'y';",
      "let a = [1]; while (true) a = a.concat(a);",
      "const a = []; for (let i = 0; i < 3e6; i++) a.push({i}); a.length",
      "const a = []; for (;;) a.push(new Uint8Array(2 ** 20).fill(1));",
      "new ArrayBuffer(120 * 2 ** 20).byteLength",  // within one call's limit, past the run's
      "let s = 'x'; for (;;) { try { s += s; } catch (e) {} }",
  };
  for (const char* script : scripts) {
    Helper h;
    h.Init(lot::k3d);
    Result r = h.RunString(script);
    EXPECT_FALSE(r.ok) << script;
    EXPECT_EQ(r.stop, Stop::kMemory) << script;
    EXPECT_EQ(r.error, OverMemory()) << script;
    EXPECT_TRUE(h.grown()) << script;
    EXPECT_EQ(Show(h.RunString("[1, 2, 3].concat([4]).length")), "4") << script;
  }
  // What a run brought into use decides whether its record is kept: the allocation's own check
  // measures it exactly, however short the run. (Filling 72 MiB may pass the time budget on a
  // machine slowed by the sanitizer and other work, so the raised budget still holds.)
  ExpectAll(
      {{"new Uint8Array(8 * 2 ** 20).fill(1); new ArrayBuffer(2 ** 20).byteLength", "1048576"}});
  EXPECT_FALSE(h_.grown());
  ExpectAll(
      {{"new Uint8Array(72 * 2 ** 20).fill(1); new ArrayBuffer(2 ** 20).byteLength", "1048576"}});
  EXPECT_TRUE(h_.grown());
  SetBudget(budget);
}

// One call that would allocate past the limit is refused before it allocates (at once, not
// after the time budget); everyday uses of the same functions are untouched.
TEST_F(HelperTest, AllocationsPastTheLimitAreRefused) {
  const std::string refused = "failed: RangeError: 脚本内存超出限制: ";
  const auto start = std::chrono::steady_clock::now();
  ExpectAll({
      {"new ArrayBuffer(2 ** 31)", refused + "ArrayBuffer"},
      {"new Uint8Array(2 ** 29)", refused + "Uint8Array"},
      {"new Float64Array({length: 2 ** 26})", refused + "Float64Array"},
      {"new (Object.getPrototypeOf(new Uint8Array(1)).constructor)(2 ** 31)",
       refused + "Uint8Array"},
      {"new Array(2 ** 31).fill(0)", refused + "Array"},
      {"Array(2 ** 31)", refused + "Array"},
      {"[].constructor(2 ** 30)", refused + "Array"},
      {"const a = []; a.length = 2 ** 31; a.fill(0)", refused + "fill"},
      {"const a = []; a.length = 2 ** 31; a.join('')", refused + "join"},
      {"'x'.repeat(2 ** 28)", refused + "repeat"},
      {"const a = [1, 2]; a.length = 2 ** 25; a.concat(a)", refused + "concat"},
      {"''.padStart(2 ** 28)", refused + "padStart"},
      {"new ArrayBuffer(1024).byteLength", "1024"},
      {"new Uint16Array([1, 2, 3]).length", "3"},
      {"new Uint8Array(new ArrayBuffer(8), 2).length", "6"},
      {"new Uint8Array(4) instanceof Uint8Array", "true"},
      {"'ab'.repeat(3) + 'c'.padStart(3, '-') + 'd'.padEnd(2, '+')", "\"ababab--cd+\""},
      {"new Array(3).fill(1).join('-')", "\"1-1-1\""},
      {"[1].concat([2, 3], 4, [[5]]).length", "5"},
      {"[1, 2, 3].map((x) => x * 2).toString()", "\"2,4,6\""},
      {"Array.from(new Set([1, 1, 2])).length + Array.of(7).length", "3"},
      {"class A extends Array {} new A(2).length + (new A(1) instanceof A)", "3"},
      {"[[] instanceof Array, [].constructor === Array, Array.isArray([])].join()",
       "\"true,true,true\""},
  });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// An argument list past the engine's script stack, built by a spread over any kind of iterable
// or handed to a bound function, fails with the stack's error, as nested calls do; the engine
// runs the next script as before. Lists within the stack, and bound functions, work as ever.
// The budgets are raised so that only the stack can stop these on a loaded machine or under
// the sanitizers: each element of a spread costs memory of its own too.
TEST_F(HelperTest, ArgumentListsPastTheStackFail) {
  const auto budget = Budget();
  const std::size_t memory = MemoryBudget();
  SetBudget(std::chrono::seconds(60));
  SetMemoryBudget(std::size_t{2} << 30);
  const std::string over = std::string("failed: ") + kOverStack;
  const std::string a = "var a = Array(600000).fill(1); ";
  const struct {
    std::string script;
    std::string want;
  } cases[] = {
      {a + "Math.max(...a)", over},
      {a + "String.fromCharCode(...a)", over},
      {a + "new Array(...a)", over},
      {a + "Math.max(...a.keys())", over},
      {"Math.max(...new Uint8Array(600000))", over},
      {"Math.max(...'x'.repeat(600000))", over},
      {"const b = []; b.length = 2 ** 32 - 1; Math.max(...b)", over},
      {a + "Math.max.apply(null, a)", over},
      {a + "Reflect.apply(Math.max, null, a)", over},
      {a + "Math.max.bind(null, 1)(...a.slice(0, 500000))", over},
      {a + "Math.max.bind(null, 1).apply(null, a.slice(0, 500000))", over},
      {a + "Math.max.bind(null, 2)(...a.slice(0, 200000))", "2"},
      {"function f(n) { return n ? f(n - 1) : 0; } f(1e6)", over},
      {a + "try { Math.max(...a); } catch (e) { e instanceof RangeError }", "true"},
      {"Math.max(...Array(100000).fill(2))", "2"},
      {"Math.max(...[...'123'], ...new Set([4]), ...new Map([[5, 6]]).values())", "6"},
      {"function* g() { yield* C(); } [...g()].join()", "\"3,8,12\""},
      {"const f = function (x, y) { return this.k + x + y; }.bind({k: 1}, 2); [f(3), f.length]",
       "[6,1]"},
      {"function P(x) { this.x = x; } const B = P.bind(null, 4); const o = new B();"
       "[o.x, o instanceof B, o instanceof P, B.name]",
       "[4,true,true,\"bound P\"]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(h_.RunString(c.script)), c.want) << c.script;
    EXPECT_EQ(Show(h_.RunString("C(1) + 1")), "4") << "after " << c.script;
  }
  SetMemoryBudget(memory);
  // Where each element of the list costs more memory (a generator's frames, a map's entries),
  // the memory budget may end the run first.
  for (const std::string& script :
       {std::string("function* g() { for (;;) yield 1; } Math.max(...g())"),
        a + "Math.max(...new Map(a.map((x, i) => [i, i])).keys())"}) {
    EXPECT_THAT(Show(h_.RunString(script)),
                ::testing::AnyOf(over, std::string("failed: ") + OverMemory()))
        << script;
    EXPECT_EQ(Show(h_.RunString("C(1) + 1")), "4") << "after " << script;
  }
  SetBudget(budget);
}

// RunProgram gives what RunString gives, whether the script can be compiled once or not; each
// program runs twice, the second time from the engine's compiled form.
TEST_F(HelperTest, ProgramsRunAsScripts) {
  const char* scripts[] = {
      "Sum(...C()) % 10",
      "  // a comment\n  C(1) * 2",
      "let a = C(1); a * 3",
      "{a: C(2)}",
      "function f() { return 1 }",
      "class K {}",
      "var k = 0; k += 1",
      "typeof arguments",
      "1); (2",
      "1 +",
      "throw 7",
      "nothing",
      "new Error('v')",
      "'use strict'",
      "C(1)\n(2)",
  };
  for (const char* s : scripts) {
    const Program program(s);
    const std::string want = Show(h_.RunString(s));
    EXPECT_EQ(Show(h_.RunProgram(program)), want) << s;
    EXPECT_EQ(Show(h_.RunProgram(program)), want) << s;
  }
}

TEST_F(HelperTest, ConsoleGoesToStandardLog) {
  ASSERT_TRUE(h_.RunString("console.log('marker', C(1)); console.warn('careful')").ok);
  std::ifstream in(LogFile());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("js: marker 3"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("js: careful"), std::string::npos);
}

}  // namespace
}  // namespace kelto::script
