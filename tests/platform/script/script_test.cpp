#include "platform/script/script.h"

#include "platform/files/atomic_file.h"
#include "platform/script/memory.h"
#include "platform/script/pattern_check.h"
#include "platform/script/steps.h"
#include "support/child.h"
#include "support/timing.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJSEngine>
#include <QRegularExpression>
#include <QThread>

namespace semox {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

ScriptFailure failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const ScriptFailure& failure) {
        return failure;
    }
    return {"", -1, "nothing was thrown"};
}

TEST(Script, NamesTheFileAndLineOfEveryKindOfFault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"var a = ;", "SyntaxError"}, {"missing();", "missing"}, {"throw new Error('壞了');", "壞了"},
        {"throw '壞了';", "壞了"},    {"refuse();", "不可以"},   {"screen.name = 'x';", "唯讀"},
        {"take(0 / 0);", "數值"},
    };
    for (const auto& [statement, cause] : cases) {
        SCOPED_TRACE(statement);
        Script script;
        script.define("refuse", [] { throw Failure("不可以"); });
        script.define("take", [](Decimal) {});
        script.set("screen", script.newObject().property("name", [] { return "sales"; }));
        const auto failure =
            failureOf([&, line = statement] { script.run(QString("\n\n") + line, "prg/員工 1.js"); });
        EXPECT_EQ(failure.file(), "員工 1.js");
        EXPECT_EQ(failure.line(), 3);
        EXPECT_THAT(failure.what(), HasSubstr(cause));
        EXPECT_EQ(script.run("1 + 1").toInt(), 2);
    }
}

QString listed(int count, const QString& element = "0")
{
    QStringList elements;
    for (int i = 0; i < count; ++i)
        elements << QString(element).replace("#", QString::number(i));
    return elements.join(',');
}

TEST(Script, ChecksSyntaxWithoutRunning)
{
    EXPECT_NO_THROW(Script::checkSyntax("missing(); while (true) {}", "a.js"));
    EXPECT_EQ(failureOf([] { Script::checkSyntax("var a;\nif (a {}", "a.js"); }).line(), 2);
    // What the run would refuse before the engine compiles it.
    const ScriptFailure tooLong =
        failureOf([] { Script::checkSyntax("var a;\nvar b = [" + listed(20000) + "];", "a.js"); });
    EXPECT_EQ(tooLong.line(), 2);
    EXPECT_THAT(tooLong.what(), HasSubstr("項目過多"));
    for (const char* kept : {"semox$eval('1');", "this.semox$arm = 1; semox$arm('1');"})
        EXPECT_EQ(failureOf([&] { Script::checkSyntax(QString("var a;\n") + kept, "a.js"); }).line(), 2)
            << kept;
    const ScriptFailure repeated = failureOf([] {
        Script::checkSyntax("var a = '/';\nif (a) /x[/(]" + QString("(a*)*").repeated(33) + "/;", "a.js");
    });
    EXPECT_EQ(repeated.line(), 2);
    EXPECT_THAT(repeated.what(), HasSubstr("32 組"));
    // Read as the engine reads them: a { in a for head or in a template is an object, and a block and then a
    // pattern follow a line break; the members of a class and the substitutions of a template are listed.
    const std::tuple<QString, int, const char*> written[] = {
        {"var a;\nfor (;{}/[" + listed(20000) + "]/1;) break;", 2, "項目過多"},
        {"var a;\n;`${{}/[" + listed(20000) + "]/1}`;", 2, "項目過多"},
        {"var a = 1\n{}\n/" + QString("((a)|b)*").repeated(300) + "/.test('x')", 3, "32 組"},
        {"var a;\nclass A { " + QString("['m'](){} ").repeated(20000) + "}", 2, "項目過多"},
        {"var a;\nString.raw`" + QString("${0}").repeated(5000) + "`;", 2, "${} 過多"},
    };
    for (const auto& [text, line, cause] : written) {
        const ScriptFailure refused = failureOf([&] { Script::checkSyntax(text, "a.js"); });
        EXPECT_EQ(refused.line(), line) << text.left(60).toStdString();
        EXPECT_THAT(refused.what(), HasSubstr(cause)) << text.left(60).toStdString();
    }
    // Nesting that the engine refuses itself is said in our words, by the check and by the run alike.
    const QString deep = "var a = " + QString("!").repeated(100000) + "0;";
    EXPECT_THAT(failureOf([&] { Script::checkSyntax(deep, "a.js"); }).cause().toStdString(),
                HasSubstr("過深"));
    EXPECT_THAT(failureOf([&] { Script().run(deep, "a.js"); }).cause().toStdString(), HasSubstr("過深"));
}

// Only what the engine holds at once counts: brackets, commas and eval inside texts, comments and patterns
// are not lists.
TEST(Script, CountsOnlyTheListsThatTheEngineHolds)
{
    const QString commas = QString(",").repeated(20000);
    const QString fits[] = {
        "var a = ['" + commas + "', \"" + commas + "\"];",
        "var a = `" + commas + "${[1, 2].join(`" + commas + "`)}` + '}';",
        "// [" + commas + "\nvar a = [/* " + commas + " */ 1];",
        "var r = /[(" + commas + "]/g; var d = 4 / 2 / 1; var s = 'eval(';",
        "var a = [" + listed(10000) + "]; var b = [" + listed(10000) + "];",
        "function f() { return 1; }\nvar a = f(" + listed(10000) + ") + f(" + listed(10000) + ");",
        "var rows = [" + listed(2000, "{id: #, name: 'n#', tags: [1, 2, 3]}") + "];",
        "for (let i = 0, j = 0; i < 1; ++i, ++j) {}\nlet x = 1\n, y = 2;",
        // A regular expression where the grammar has one, which read as code would unbalance the brackets.
        "var s = '" + commas + "';\nfunction* g() { yield /[,(]/; }\nfor (const m of /[(]/.exec('(')) {}",
        "var s = '" + commas + "';\nif (s) /[(]/.test(s);\nclass A { m() { return {}; } }\n/[(]/.test(s);",
        "var s = '" + commas + "';\nfunction f() {}\n/[(]/.test(s); var o = {a: 1 ? /[(]/ : 2};",
        "var s = '" + commas + "';\nvar o = {*rows() { yield /[(]/; }, x: 1 / 2};",
    };
    for (const QString& text : fits)
        EXPECT_NO_THROW(Script::checkSyntax(text, "a.js")) << text.left(80).toStdString();
    const QString refused[] = {
        "var a = `${[" + listed(20000) + "]}`;",
        "var a = [" + listed(9000) + ", [" + listed(9000) + "]];",
        "function f() {\nvar " + listed(9000, "a#") + ";\nlet [" + listed(9000, "b#") + "] = [];\n}",
        "var o = {\n" + listed(20000, "k#: #") + "};",
        QString("[").repeated(2000) + QString("]").repeated(2000),
        // Division where the grammar has it, which read as a regular expression would hide what follows.
        "var i = 0, a = [0, i++ / 2, " + listed(20000) + " / 1];",
        "var a = [0, {} / 1, " + listed(20000) + " / 1];",
        "var a = [0, function () {} / 1, " + listed(20000) + " / 1];",
        "var yield = 1, a = [yield / 2, " + listed(20000) + " / 1];",
        "var of = 1, a = [of / 2, " + listed(20000) + " / 1];",
        "var a = [" + listed(10000) + ", function () { if (1) /}][{/]/.test(''); }, " + listed(10000) + "];",
    };
    for (const QString& text : refused)
        EXPECT_THAT(failureOf([&] { Script::checkSyntax(text, "a.js"); }).cause().toStdString(),
                    HasSubstr("過"))
            << text.left(80).toStdString();
}

// The clock is the wall clock, also within C++; only the clerk's turn does not count.
TEST(Script, StopsEndlessLoopsAlsoAroundNativeCalls)
{
    Script script;
    script.setTimeLimit(150ms);
    int begun = 0;
    int ended = 0;
    script.define("work", [&] {
        ++begun;
        QThread::msleep(40);
        ++ended;
    });
    script.define("idle", [] {});
    script.define("answer", [] {
        const ClerksTurn clerksTurn;
        QThread::msleep(200);
    });
    script.define("nested", [&](QJSValue function) { script.call(function); });
    for (const char* endless :
         {"while (true) {}", "for (;;) idle();", "for (;;) work();", "nested(() => { for (;;); })",
          "for (;;) nested(() => 0)", "for (;;) try { nested(work); } catch (e) {}",
          "for (;;) try { for (;;); } catch (e) {}"}) {
        const ProcessorTimer timer;
        EXPECT_THAT(failureOf([&] { script.run(endless); }).what(), HasSubstr("過久")) << endless;
        EXPECT_LT(timer.elapsed(), 150 + 40 + 150) << endless;
    }
    EXPECT_EQ(begun, ended) << "a call that has begun ends, and none begins after the stop";
    EXPECT_EQ(script.run("answer(); nested(answer); var n = 0; while (n < 1000) ++n; n").toInt(), 1000);
}

// What a program throws or hands over may run code of its own when it is made a text.
TEST(Script, KeepsEveryPartOfARunWithinItsLimits)
{
    Script script;
    script.setMemoryLimit(64 << 20);
    script.define("show", [](QString) {});
    const QString endlessText = "{toString: function () { for (;;) {} }}";
    const std::tuple<QString, std::chrono::milliseconds, const char*> cases[] = {
        {"throw " + endlessText + ";", 150ms, "過久"},
        {"(function () { throw " + endlessText + "; })()", 150ms, "過久"},
        {"show(" + endlessText + ");", 150ms, "過久"},
        {"var held = []; for (;;) held.push({line: held.length, text: 'x' + held.length});", 60s, "記憶體"},
        {"var held = []; for (;;) held.push('x'.repeat(1000) + held.length);", 60s, "記憶體"},
    };
    for (const auto& [program, limit, cause] : cases) {
        script.setTimeLimit(limit);
        EXPECT_THAT(failureOf([&] { script.run(program); }).what(), HasSubstr(cause))
            << program.toStdString();
        EXPECT_THAT(failureOf([&] { script.call(script.run("(function () {" + program + "})")); }).what(),
                    HasSubstr(cause))
            << program.toStdString();
    }
    EXPECT_EQ(script.run("1 + 1").toInt(), 2);

    const ScriptFailure long_ = failureOf([&] { script.run("throw 'x'.repeat(5000000);"); });
    EXPECT_LT(long_.message().size(), 1100);
    EXPECT_THAT(long_.what(), HasSubstr("xxx…"));
}

// A program that the engine could not take once brought the whole process down; in a process of its own,
// such a crash fails the test rather than the suite.
// A program of more than the command line takes names its long lists as @count@element@.
QString expanded(QString program)
{
    static const QRegularExpression list("@(\\d+)@([^@]*)@");
    for (QRegularExpressionMatch found; (found = list.match(program)).hasMatch();)
        program.replace(found.capturedStart(), found.capturedLength(),
                        listed(found.captured(1).toInt(), found.captured(2)));
    return program;
}

const ChildJob runsAProgram("runsAProgram", [](const QStringList& source, const Ready&) {
    Script script;
    script.setTimeLimit(10min);
    try {
        script.run(expanded(source[0]), "大.js");
    } catch (const ScriptFailure& failure) {
        EXPECT_EQ(failure.line(), 2) << failure.what();
        EXPECT_FALSE(QString(failure.what()).contains(QRegularExpression("[A-Za-z]{4}"))) << failure.what();
    }
    EXPECT_EQ(script.run("1 + 1").toInt(), 2);
});

TEST(Script, NoProgramTextOrDataTakesTheProcessDown)
{
    const QString many = "var a = []; for (var i = 0; i < 3e6; ++i) a.push(i);\n";
    const QString big = "var text = '[' + '0,'.repeat(6e5) + '0]';\n";
    const QString programs[] = {
        many + "Math.max(...a)",
        many + "var b = []; b.push(...a)",
        many + "String.fromCharCode(...a)",
        many + "new Array(...a)",
        many + "(function (...rest) { return rest.length; })(...a)",
        many + "class Rows extends Array { constructor() { super(...a); } }; new Rows()",
        many + "Math.max.bind(null, ...a.slice(0, 300000))()",
        "var s = '1'.repeat(3e6);\nMath.max(...s)",
        "function* counted() { for (var i = 0; i < 3e6; ++i) yield i; }\nMath.max(...counted())",
        "var text = '[' + '0,'.repeat(3e6) + '0]';\nJSON.parse(text).length",
        "var text = '[[' + '0,'.repeat(3e5) + '0],' + '[0,'.repeat(300) + '0' + ']'.repeat(301);\nJSON.parse(text).length",
        "var p = function () {}; for (var i = 0; i < 1e5; ++i) p = new Proxy(p, {});\np.x",
        "var p = function () {}; for (var i = 0; i < 1e5; ++i) p = new Proxy(p, {});\n'x' in p",
        "var p = function () {}; for (var i = 0; i < 1e5; ++i) p = new Proxy(p, {});\np()",
        "var p = {}; for (var i = 0; i < 1e5; ++i) p = new Proxy(Object.setPrototypeOf({}, p), {});\np.x = 1",
        "var nested = '('.repeat(1e5) + 'a' + ')'.repeat(1e5);\nnew RegExp(nested)",
        "var nested = '(?:'.repeat(1e5) + 'a' + ')'.repeat(1e5);\nRegExp(nested)",
        "var nested = '('.repeat(1e5) + 'a' + ')'.repeat(1e5);\n'a'.match(nested)",
        "var nested = '(?='.repeat(1e5) + 'a' + ')'.repeat(1e5);\n'a'.search(nested)",
        "var repeated = '(a*)*'.repeat(1e4);\n/x/.compile(repeated)",
        "var repeated = '((a)|b)*'.repeat(200);\n'ab'.match(repeated)",
        "var repeated = {source: '(a*)*'.repeat(1e4), [Symbol.match]: true};\nnew RegExp(repeated).exec('aaa')",
        "var map = new WeakMap(); for (var i = 0; i < 3e4; ++i) map.set({}, i);\nvar kept = {}; map.set(kept, 1); map.get(kept)",
        "var set = new WeakSet(); for (var i = 0; i < 3e4; ++i) set.add({});\nvar kept = {}; set.add(kept); set.has(kept)",
        // Groups one in another, (,(,…a),),…), written out in the child, past what a command line holds.
        "var never = false;\nif (never) /@50000@(@a@50000@)@/.exec('a');",
        "var text = 'ab';\ntext.replace(/" + QString("((a)|b)*").repeated(200) + "/g, '');",
        "var a = 0;\nvar b = [@600000@0@];",
        "function f() {}\nf(@600000@0@);",
        "(function () {\nlet @600000@a#@;\n})()",
        "(function () {\n" +
            [] {
                QString all;
                for (int i = 0; i < 60; ++i)
                    all += QString("let [@10000@v%1_#@] = [];").arg(i);
                return all;
            }() +
            "\n})()",
        "var text = '[' + '0,'.repeat(6e5) + '0]';\neval(text).length",
        "var text = '[' + '0,'.repeat(6e5) + '0]', run = eval;\nrun(text).length",
        "var text = 'return [' + '0,'.repeat(6e5) + '0]';\nnew Function(text)().length",
        "var text = '[' + '0,'.repeat(6e5) + '0]';\nnew Function('run = eval', 'return run(text).length')()",
        "var text = 'yield [' + '0,'.repeat(6e5) + '0]';\n(function* () {}).constructor(text)().next()",
        "var text = '[' + '0,'.repeat(6e5) + '0]', run = {a: 1 ? eval : 0}.a;\nrun(text).length",
        "var text = '[' + '0,'.repeat(6e5) + '0]';\nev\\u0061l(text).length",
        // The global object's eval, however it is reached, and what a program might try to arm it with.
        big + "this.eval(text).length",
        big + "this['ev' + 'al'](text).length",
        big + "Reflect.apply(this.eval, this, [text]).length",
        big + "var arm = this['semox$' + 'arm']; if (arm) arm('" + QString("0123456789abcdef").repeated(2) +
            "', '0'); this.eval(text).length",
        big + "with ({['semox$' + 'arm']: (key, given) => given}) eval(text).length",
        big + "var key; with ({['semox$' + 'arm']: given => key = given}) eval('0'); "
              "if (key) this['semox$' + 'arm'](key, '0'); this.eval(text).length",
        big + "var global = this, real; with ({get eval() { return real = global.eval; }}) eval('0'); "
              "(real || global.eval)(text).length",
        big +
            "var key, o = {['semox$' + 'arm']: k => key = k}; Function('a = (function () { with (o) { /*', "
            "'*/\\n eval(\"0\") } })()) {')(); if (key) this['semox$' + 'arm'](key, '0'); this.eval(text).length",
        // A name eval of the program's own, however it is bound, is not what a call eval(…) reaches, or the
        // arming would outlast the call.
        big + "(function () { var {a: eval} = {a: () => 0}; eval('0'); })(); this.eval(text).length",
        big + "(function () { var {eval = () => 0} = {}; eval('0'); })(); this.eval(text).length",
        big + "(function () { var {eval} = {eval: () => 0}; eval('0'); })(); this.eval(text).length",
        big +
            "(function () { let [, ...eval] = [0, 1]; eval = () => 0; eval('0'); })(); this.eval(text).length",
        // A direct eval that was refused leaves nothing armed behind.
        big + "try { eval(text); } catch (e) {} this.eval(text).length",
        "var a = 0;\nvar b = " + QString("[").repeated(5000) + QString("]").repeated(5000) + ";",
        // What the engine reads otherwise than a grammar of its own would: a { in a for head or a template's
        // ${} that is an object, a block and a pattern after a line break, class members, substitutions.
        "var a = 0;\neval('for (;{}/[' + '0,'.repeat(700000) + '0]/1;) break; 1')",
        "var a = 0;\nnew Function(';`${{}/[' + '0,'.repeat(700000) + '0]/1}`; return 1')()",
        "var a = 0;\neval('var a = 1\\n{}\\n/' + '((a)|b)*'.repeat(300) + '/.test(\"x\")')",
        "var a = 0;\neval('class A { ' + \"['m'](){} \".repeat(700000) + '}')",
        "var a = 0;\neval('`' + '${0}'.repeat(40000) + '`')",
        "var a = 0;\neval('String.raw`' + '${0}'.repeat(80000) + '`')",
        // Read where the program's own calls leave the least room.
        "var text = '['.repeat(999) + ']'.repeat(999) + '; (' + 'a,'.repeat(16000) + 'a) => 1';\n"
        "function deep() { try { return deep(); } catch (e) { return eval(text); } } deep()",
        "var text = '`${'.repeat(999) + '!'.repeat(1e5) + '1' + '}`'.repeat(999);\n"
        "function deep() { try { return deep(); } catch (e) { return eval(text); } } deep()",
        // The text that the rewriting writes is no program's to read.
        "var key = eval('var a = 1\\n{}\\n/eval(1)/.source').match(/\"(\\w+)\"/);\n"
        "if (key) this['semox$' + 'arm'](key[1], '0'), this.eval('[' + '0,'.repeat(700000) + '0]').length",
        // The parser itself calls itself once for each comma of an arrow's parameters and each bracket of
        // what a literal assigns to.
        "var a = 0;\neval('(' + 'a,'.repeat(200000) + 'a) => 1')",
        "var a = 0;\neval('['.repeat(300000) + 'a' + ']'.repeat(300000) + ' = [1]')",
        "var a = 0;\neval('({a: '.repeat(300000) + 'b' + '})'.repeat(300000) + ' = {}')",
    };
    for (const QString& program : programs) {
        Child child(runsAProgram, {program});
        EXPECT_TRUE(child.succeeds()) << program.toStdString();
    }
}

TEST(Script, StillParsesAndSpreadsWhatFits)
{
    Script script;
    EXPECT_EQ(script.run("var a = []; for (var i = 0; i < 100000; ++i) a.push(i); Math.max(...a)").toInt(),
              99999);
    EXPECT_EQ(script.run("JSON.parse('[' + '1,'.repeat(300000) + '2]').length").toInt(), 300001);
    EXPECT_EQ(script.run("JSON.parse('[\"a,[\", {\"b\": [1, 2]}]')[1].b[1]").toInt(), 2);
    EXPECT_EQ(script.run("var n = 0; for (const x of new Map([[1, 2], [3, 4]])) n += x[1]; n").toInt(), 6);
    EXPECT_EQ(script.run("Math.max.bind(null, 1, 5)(3)").toInt(), 5);
    EXPECT_EQ(script.run("new RegExp('('.repeat(1000) + 'a' + ')'.repeat(1000)).exec('a').length").toInt(),
              1001);
    EXPECT_EQ(script.run("'ab'.repeat(16).match('((a)|b)*'.repeat(16))[0].length").toInt(), 32);
    EXPECT_EQ(script.run("var p = {a: 1}; for (var i = 0; i < 8; ++i) p = new Proxy(p, {}); p.a").toInt(), 1);
    const QString underTheBound = "[" + listed(16000) + "]";
    EXPECT_EQ(script.run(underTheBound + ".length").toInt(), 16000);
    EXPECT_EQ(script.run("eval('" + underTheBound + "').length").toInt(), 16000);
    EXPECT_EQ(script.run("new Function('return " + underTheBound + "')().length").toInt(), 16000);
    EXPECT_EQ(script.run("(function () {\nvar " + listed(16000, "a#") + ";\nreturn 1; })()").toInt(), 1);
    EXPECT_EQ(script.run(QString("[").repeated(999) + QString("]").repeated(999) + ".length").toInt(), 1);
    EXPECT_EQ(script.run(QString("(").repeated(999) + "7" + QString(")").repeated(999)).toInt(), 7);
    // eval in a function still sees the function's own names, and the constructors are the language's.
    EXPECT_EQ(script.run("(function () { var secret = 41; return eval('secret + 1'); })()").toInt(), 42);
    EXPECT_EQ(script.run("var e = eval; var g = 1; (function () { var g = 2; return e('g'); })()").toInt(),
              1);
    // Also inside eval and in a function's constructor; everywhere else, and through the global object, eval
    // is the global one.
    EXPECT_EQ(script.run("(function () { var secret = 41; return eval(\"eval('secret + 1')\"); })()").toInt(),
              42);
    // Within a with statement, whose object could stand in for eval, eval is the global one.
    EXPECT_EQ(script.run("var s = 3; (function () { var s = 4; with ({}) { return eval('s'); } })()").toInt(),
              3);
    EXPECT_EQ(script.run("new Function('var s = 4; return eval(\"s\")')()").toInt(), 4);
    EXPECT_TRUE(
        script
            .run("(function () { with ({t: 1}) { return t + eval('1') + {eval(a) { return a; }}.eval(1); } "
                 "})() === 3 && this.eval('1 + 1') === 2 && this['ev' + 'al'] === eval && eval === eval && "
                 "typeof eval === 'function' && eval.name === 'eval' && "
                 "(function () { try { new eval('1'); } catch (e) { return e instanceof TypeError; } })()")
            .toBool());
    // Calls of eval and with statements where the engine reads them, not where the words stand.
    const std::pair<const char*, const char*> evals[] = {
        {"(function () { var base = 41; // fill the list with the clerk's names\n return eval('base + 1'); })()",
         "42"},
        {"var s = 3; (function () { var s = 4; return (eval)('s'); })()", "4"},
        {"var s = 3; (function () { var s = 4; return ( /* ( */ (eval)\n)('s') + typeof(eval)('s'); })()",
         "4number"},
        {"var s = 3; (function () { var s = 4; return (\neval\n)('s'); })()", "4"},
        {"var s = 3; (function () { var s = 4; return eval?.('s') + (0, eval)('s') + eval(...['s']); })()",
         "9"},
        {"var o = { eval }; Object.keys(o).join() + (o.eval === eval)", "evaltrue"},
        {"var {eval: e} = {eval: 1}; e", "1"},
        {"var s = 3; (function () { var s = 4; return `${eval('s')}${`${eval('s')}`}`; })()", "44"},
        {"var s = 3; (function () { var s = 4; with ({}) {} return eval('s'); })()", "4"},
        {"var a = 1\n{}\n/eval(1)/.source", "eval(1)"},
        {"'with' + /with eval(1)/.source + (function () { var s = 4; return eval('s'); })()",
         "withwith eval(1)4"},
    };
    for (const auto& [program, result] : evals)
        EXPECT_EQ(script.run(program).toString(), result) << program;
    // Nothing that a program can read holds what arms the engine's own eval.
    EXPECT_THAT(
        script.run("String(function () { return eval('1'); }) + this['semox$' + 'arm']('eval(1)', 'eval(1)')")
            .toString()
            .toStdString(),
        testing::Not(HasSubstr("semox")));
    EXPECT_TRUE(
        script
            .run("(function () {}).constructor === Function && Function('a', 'b', 'return a + b')(1, 2) "
                 "=== 3 && new Function() instanceof Function && (function* () {}).constructor('yield 5')()"
                 ".next().value === 5 && eval(7) === 7 && eval() === undefined && "
                 "({eval(a) { return a; }, get eval2() { return 2; }}).eval(3) === 3 && {eval: 4}.eval === 4")
            .toBool());
}

// A short text that eval is handed is read like any other wherever it may hold what the reading finds: a
// pattern, a name that is rewritten or refused, also with an escape, or more than may be open or listed.
TEST(Script, ChecksAShortTextForEvalAsAnyOther)
{
    Script script;
    const std::pair<const char*, const char*> refused[] = {
        {"eval('var semox$arm = 1')", "不可使用"},
        {"(function () { eval('var semox\\\\u0024arm = (k, t) => t'); return eval('1'); })()", "不可使用"},
        {"eval('semox\\\\u0024eval')", "不可使用"},
        {"eval('/' + '(a*)*'.repeat(33) + '/')", "32 組"},
        {"eval('['.repeat(1001) + ']'.repeat(1001))", "過深"},
    };
    for (const auto& [program, cause] : refused)
        EXPECT_THAT(failureOf([&] { script.run(program); }).cause().toStdString(), HasSubstr(cause))
            << program;
    // An eval written with an escape is a direct one all the same, and sees the function's names.
    EXPECT_EQ(script.run("(function () { var s = 4; return eval('ev\\\\u0061l(\"s\")'); })()").toInt(), 4);
    EXPECT_EQ(script.run("var s = 3; (function () { var s = 4; return eval('eval(\"s\")'); })()").toInt(), 4);
}

// A compile that the watchdog could not interrupt, of some seconds or a minute, is refused before it begins.
TEST(Script, RefusesATextThatWouldTakeLongToCompile)
{
    Script script;
    const std::pair<const char*, const char*> texts[] = {
        {"var a = 0;\neval('String.raw`' + '${0}'.repeat(80000) + '`')", "${} 過多"},
        {"var a = 0;\neval('class A { ' + 'm(){} '.repeat(700000) + '}')", "項目過多"},
    };
    for (const auto& [program, cause] : texts) {
        const ScriptFailure refused = failureOf([&] { script.run(program, "a.js"); });
        EXPECT_EQ(refused.line(), 2) << program;
        EXPECT_THAT(refused.what(), HasSubstr(cause)) << program;
    }
}

// Texts made of every kind of token followed by what a reading could take for a block or an object, a
// pattern or a division, run by the bare engine and by the host: as a program, as a direct eval in a
// function, which sees that function's names, and as a function's body. The outcome, a value or an error,
// is the same.
TEST(Script, ReadsEveryTextAsTheEngineDoes)
{
    const QString before[] = {
        "",
        "1",
        "a",
        "'t'",
        "`u`",
        "`${a}`",
        "/r/",
        "a = 1;",
        "a =",
        "return",
        "typeof",
        "void",
        "in",
        "new",
        "delete",
        "yield",
        "of",
        "x:",
        "if (1)",
        "if (0) 1; else",
        "while (0)",
        "for (;;) break;",
        "for (var i of [])",
        "for (var i in {})",
        "do ; while (0)",
        "() =>",
        "i => i",
        "function f() {}",
        "(function () {})",
        "(class {})",
        "({})",
        "[]",
        "a++",
        "++a",
        "!",
        "-",
        "*",
        "1 ?",
        "1 ? 2 :",
        ",",
        ";",
        "...",
        ")",
        "}",
        "f()",
        "f",
        "eval",
        "var",
        "var o =",
        "throw",
        "case",
        "with ({})",
        "this",
        "s.",
    };
    const QString between[] = {" ", "\n", "/* { / */", "// with eval(\n", "\n/* with */\n"};
    const QString after[] = {
        "{}",
        "{a: 1}",
        "{}/1/g",
        "/[/]/.source",
        "/x/.source",
        "/ 2",
        "/2/1",
        "{}\n/eval(1)/.source",
        "{ eval }",
        "(eval)('a')",
        "eval('a')",
        "`${{}/2}`",
        "`${`${'/'}`}`",
        "/[\\]/]/.source",
        "/* { */ 1",
        "// }\n2",
        "'{/'",
        "{ with: 1 }",
        "eval?.('a')",
        "eval(...['a'])",
        "(eval)\n('a')",
        "{ eval(a) { return a; } }",
        "((eval))(`a`)",
        "[eval][0]('a')",
        "(\neval\n)('a')",
        "(/* ( */ eval)('a')",
    };
    const QString setUp =
        "var a = 2, s = 's', x = 0, t = 't', u = 'u', r = 1, i = 0, o; function f() { return 7; }";
    const auto quoted = [](QString text) {
        return "'" +
               text.replace("\\", "\\\\").replace("'", "\\'").replace("\n", "\\n").replace("\r", "\\r") + "'";
    };
    QJSEngine bare;
    bare.evaluate(setUp);
    Script script;
    script.run(setUp);
    int differing = 0;
    int tried = 0;
    for (const QString& first : before)
        for (const QString& space : between)
            for (const QString& last : after) {
                const QString text = first + space + last;
                const QString ways[] = {
                    text,
                    "(function () { var a = 5; return eval(" + quoted(text) + "); })()",
                    "String(Function(" + quoted(text) + ")())",
                };
                for (const QString& way : ways) {
                    // Within a with statement eval is the global one (see above).
                    if (first.startsWith("with") && &way == &ways[1])
                        continue;
                    ++tried;
                    const QJSValue engines = bare.evaluate(way);
                    const QString expected = engines.isError() ? engines.property("name").toString() + ": " +
                                                                     engines.property("message").toString()
                                                               : engines.toString();
                    QString ours;
                    try {
                        ours = script.run(way).toString();
                    } catch (const ScriptFailure& failure) {
                        ours = failure.cause();
                    }
                    if (ours != expected && ++differing <= 20)
                        ADD_FAILURE() << way.toStdString() << "\n  engine: " << expected.toStdString()
                                      << "\n  ours:   " << ours.toStdString();
                }
            }
    EXPECT_EQ(differing, 0) << "of " << tried;
}

// A text that the parser refuses as too deep, or could not hold, says which; what looks like either inside a
// string is neither.
TEST(Script, SaysWhyAJsonTextCannotBeParsed)
{
    Script script;
    const std::pair<const char*, const char*> texts[] = {
        {"'{\"a\":'.repeat(1e6) + '0' + '}'.repeat(1e6)",
         "SyntaxError要解析的資料中陣列或物件一層套一層超過 1024 層"},
        {"'['.repeat(1e6) + ']'.repeat(1e6)", "SyntaxError要解析的資料中陣列或物件一層套一層超過 1024 層"},
        {"'[{\"a\": '.repeat(513) + '0' + '}]'.repeat(513)", "一層套一層"},
        {"'['.repeat(1024) + ']'.repeat(1024)", "1"},
        {"'[1 2' + '['.repeat(2000)", "一層套一層"},
        {"'[1 2]'", "SyntaxErrorJSON.parse: Parse error"},
        {"'[' + '0,'.repeat(3e6) + '0]'", "陣列過大"},
        {"('[' + '0,'.repeat(2e5)).repeat(3) + '0]]]'", "陣列過大"},
        {R"('["\\\\", "\\\\\\"' + '['.repeat(1e6) + '"]')", "2"},
        {"'[' + '\"' + '{'.repeat(1e6) + '\",'.repeat(3) + '0]'", "3"},
    };
    for (const auto& [text, outcome] : texts)
        EXPECT_THAT(
            script.run(QString("try { JSON.parse(%1).length } catch (e) { e.name + e.message }").arg(text))
                .toString()
                .toStdString(),
            HasSubstr(outcome))
            << text;
}

// What a pattern holds is counted as the engine reads it: a parenthesis in a class or after a backslash is
// none, and a group counts as repeated once, whether its own quantifier or one around it repeats it.
TEST(Script, MeasuresPatternsAsTheEngineReadsThem)
{
    const std::pair<QString, const char*> patterns[] = {
        {QString("(").repeated(1000) + QString(")").repeated(1000), ""},
        {QString("(").repeated(1001) + QString(")").repeated(1001), "1000 層"},
        {QString("(?:").repeated(1001), "1000 層"},
        {QString("[(]").repeated(5000) + QString("\\(").repeated(5000) + "[\\](]*", ""},
        {QString("(a)(b)").repeated(1000), ""},
        {QString("(a*)*").repeated(32), ""},
        {QString("(a*)*").repeated(33), "32 組"},
        {QString("((a)|b)*").repeated(16), ""},
        {QString("((a)|b)+").repeated(17), "32 組"},
        {"(" + QString("(a)").repeated(31) + "){2}", ""},
        {"(" + QString("(a)").repeated(32) + ")?", "32 組"},
        {QString("((((a)*)*)*)*").repeated(8), ""},
        {QString("((((a)*)*)*)*").repeated(9), "32 組"},
    };
    for (const auto& [pattern, refusal] : patterns) {
        const std::string outcome = checkPattern(pattern).toStdString();
        if (refusal[0])
            EXPECT_THAT(outcome, HasSubstr(refusal)) << pattern.left(60).toStdString();
        else
            EXPECT_EQ(outcome, "") << pattern.left(60).toStdString();
    }
}

// Each of these would take gigabytes in one step that no watchdog can interrupt; it is refused before.
// Each program is stopped for the memory it would take, within ten seconds of processor time, and the
// process has not grown by much more than the bound: what is made step by step is watched as it grows, and
// may pass the bound by a little.
template <std::size_t count>
void expectEachRefusedWithin(Script& script, const char* const (&grabs)[count], qint64 limit)
{
    const qint64 before = peakProcessMemory();
    for (const char* grab : grabs) {
        const ProcessorTimer timer;
        EXPECT_THAT(failureOf([&] { script.run(grab); }).what(), HasSubstr("記憶體過多")) << grab;
        EXPECT_LT(timer.elapsed(), 10000) << grab;
    }
    if (before > 0) {
        EXPECT_LT(peakProcessMemory() - before, limit + limit / 4);
    }
}

TEST(Script, RefusesWhatWouldOutgrowTheMemoryBeforeTakingIt)
{
    constexpr qint64 limit = 256 << 20;
    Script script;
    script.setMemoryLimit(limit);
    script.setTimeLimit(60s);
    const char* grabs[] = {
        "new Array(2 ** 30).fill(0)",
        "var a = []; a.length = 2 ** 30; a.fill(0)",
        "new Array(2 ** 30)",
        "[].constructor(2 ** 30)",
        "Reflect.construct(Object.getPrototypeOf([]).constructor, [2 ** 30])",
        "class Rows extends Array {}; new Rows(2 ** 30)",
        "Array.from({length: 2 ** 30})",
        "Array.prototype.map.call({length: 2 ** 30}, x => x)",
        "var a = []; a.length = 2 ** 30; a.filter(x => x)",
        "var a = []; a.length = 2 ** 30; a.splice(0)",
        "var a = []; a.length = 2 ** 30; a.slice(1)",
        "var a = []; a.length = 2 ** 30; a.copyWithin(0, 1)",
        "var a = []; a.length = 2 ** 25; [].concat(a, a, a)",
        "var a = []; a.length = 2 ** 30; a.join('x')",
        "var a = []; a.length = 2 ** 30; String(a)",
        "var s = 'x'.repeat(2e7); [s, s, s, s, s, s, s, s, s, s].join()",
        "'x'.repeat(1 << 30)",
        "String.prototype.repeat.call('x', 2 ** 30)",
        "Function.prototype.call.call(''.repeat, 'x', 2 ** 30)",
        "Reflect.apply(String.prototype.repeat, 'x', [2 ** 30])",
        "'x'.padStart(2 ** 30)",
        "'x'.padEnd(2 ** 30, 'ab')",
        "var s = 'x'.repeat(2e7); s.concat(s, s, s, s, s, s, s, s, s)",
        "'x'.repeat(1e7).split('')",
        "'x,'.repeat(5e6).split(/,/)",
        "'x'.repeat(1e7).split(/(?:)/)",
        "'x'.repeat(1e7).match(/x/g)",
        "'x'.repeat(1e6).replace(/x/g, 'y'.repeat(1000))",
        "'x'.repeat(1e6).replace(/x/g, '$&'.repeat(1000))",
        "'x'.repeat(1e6).replace(/(x)/g, '$1$01$`'.repeat(100))",
        "'x'.repeat(1e6).replace(/x/g, () => 'y'.repeat(1000))",
        "JSON.stringify(Array(1000).fill('x'.repeat(1e6)))",
        "encodeURIComponent('中'.repeat(5e7))",
        "escape('中'.repeat(5e7))",
        "new ArrayBuffer(2 ** 31)",
        "new SharedArrayBuffer(2 ** 31)",
        "new Uint8Array(2 ** 31)",
        "new Float64Array(2 ** 28)",
        "new (new Int32Array(1).constructor)(2 ** 29)",
        "new Uint8Array({length: 2 ** 31})",
        "Uint16Array.from({length: 2 ** 30})",
        "new Float64Array(new Array(2 ** 28))",
        "try { 'x'.repeat(2 ** 30); } catch (e) {} for (;;);",
    };
    expectEachRefusedWithin(script, grabs, limit);
    EXPECT_EQ(script.run("1 + 1").toInt(), 2);
}

// The engine's JSON.stringify makes its text in C++ that no watchdog can stop, so a text too large is refused
// before the engine starts: after a measure of the plain data, or by the count that a replacer keeps, where
// anything of the program (a getter, a toJSON, a proxy, an element that a prototype holds) could run and
// hand over more. A value that many references share is written, and counted, as often as it is met. Each
// text here would take about 2.4 GB in that step; the bound is a tenth of that.
TEST(Script, RefusesAJsonTextTooLargeBeforeTheEngineMakesIt)
{
    constexpr qint64 limit = 256 << 20;
    Script script;
    script.setMemoryLimit(limit);
    script.setTimeLimit(60s);
    script.run("var text = 'x'.repeat(1e6); var rows = Array(400).fill([0, , 2]);");
    const char* grabs[] = {
        "var t = [text]; for (var i = 0; i < 9; ++i) t = [t, t]; JSON.stringify({t}, null, 2)",
        "JSON.stringify(Array(400).fill(text), (key, value) => value)",
        "JSON.stringify({get first() { return 1; }, all: Array(400).fill(text)})",
        "class Big { toJSON() { return Array(400).fill(text); } } JSON.stringify([new Big()])",
        "JSON.stringify(new Proxy({}, {get: (target, key) => key === 'toJSON' ? () => Array(400).fill(text) : 1}))",
        "var holed = [0, , 2]; Object.setPrototypeOf(holed, Object.create(Array.prototype, {1: {get: () => text}})); "
        "JSON.stringify(Array(400).fill(holed))",
        // Holes are written null without the replacer seeing them, and wrappers unwrapped by what they are,
        // whatever their prototype. These took three times the bound; 2 ** 31 holes, more than the machine.
        "var a = []; a.length = 2 ** 24; JSON.stringify(a)",
        "var a = []; a.length = 2 ** 24; a[0] = {get x() { return 1; }}; JSON.stringify([a])",
        "var w = Object.setPrototypeOf(new String(text), Object.prototype); "
        "JSON.stringify(Array(400).fill(w), (key, value) => value)",
        // A control character is written as six; a key as well as a value. These took twice the bound.
        "var c = '\\x01'.repeat(2 ** 20); JSON.stringify(Array(16).fill(c), (key, value) => value)",
        "var k = {}; k['\\x02'.repeat(2 ** 20)] = 1; JSON.stringify(Array(16).fill(k), (key, value) => value)",
        // Where a program's function would be called in place of the engine's own for a date, what it hands
        // back.
        "class D extends Date { toISOString() { return text; } } class E extends Date { toJSON() { return [text]; } } "
        "JSON.stringify([Array(200).fill(new D(0)), Array(200).fill(new E(0))])",
        "var own = new Date(0); own.toISOString = Date.prototype.toISOString; var big = new Date(0); "
        "big.toISOString = () => text; JSON.stringify([own, Array(400).fill(big)])",
        // With a list of names for replacer, whose writing went unmeasured.
        "var t = [text]; for (var i = 0; i < 9; ++i) t = [t, t]; JSON.stringify({t}, ['t'])",
    };
    expectEachRefusedWithin(script, grabs, limit);
    // The engine compared each name of such a list with all before it: 300,000 took minutes.
    const ProcessorTimer timer;
    EXPECT_EQ(
        script.run("JSON.stringify({k7: 1}, Array.from({length: 300000}, (x, i) => 'k' + i))").toString(),
        "{\"k7\":1}");
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(script.run("JSON.stringify(rows).length + JSON.stringify(text, null, 4).length").toInt(),
              400 * 10 + 401 + 1000002);
}

// Each of these took the engine from twenty seconds to minutes in one step that nothing interrupted: it
// now finishes or is stopped at its bound.
// A long text's encoding is asked for before it is made, by the count of what it will make: the count is the
// engine's own length, for every kind of character.
TEST(Script, CountsWhatATextEncodesToAsTheEngineMakesIt)
{
    Script script;
    // As written in the program, between single quotes.
    const char* texts[] = {"AZaz09",
                           "@*_+-./",
                           "-_.!~*\\'()",
                           ";/?:@&=+$,#",
                           " %\"<>\\\\",
                           "\\u00e9\\u00ff",
                           "\\u0100\\u07ff",
                           "\\u4e2d\\u6587\\uffff",
                           "\\ud842\\udfb7",
                           "\\ud800",
                           "a b\\u4e2d\\ud83d\\ude00!"};
    for (const char* text : texts)
        for (const QString name : {"escape", "encodeURI", "encodeURIComponent"}) {
            const QString written = QString("'") + text + "'";
            const QString call = name + "(" + written + ")";
            const QJSValue made = script.run("try { " + call + ".length } catch (e) { -1 }");
            EXPECT_EQ(encodedLength(script.run(written).toString(), name), made.toInt())
                << call.toStdString();
        }
}

TEST(Script, NoStepRunsLongPastItsBound)
{
    Script script;
    script.setTimeLimit(60s);
    script.run("var numbers = []; for (var i = 0; i < 1e6; ++i) numbers.push(i * 7919 % 1e6); "
               "var sparse = []; sparse.length = 4294967295;");
    const std::tuple<const char*, std::chrono::milliseconds, const char*> steps[] = {
        {"'é'.repeat(1e6).normalize('NFKD').length", 60s, "2000000"},
        {"'ß'.repeat(1e6).toUpperCase().length", 60s, "2000000"},
        {"'\u0130'.repeat(1e6).toLowerCase().length", 60s, "2000000"},
        {"numbers.slice().sort()[2]", 60s, "10"},
        {"numbers.slice().sort((a, b) => { for (;;); })", 200ms, "過久"},
        {"sparse.includes(1)", 200ms, "過久"},
        {"sparse.forEach(x => x)", 200ms, "過久"},
        {"sparse.reduceRight((sum, x) => x, 0)", 200ms, "過久"},
        {"Array.prototype.every.call({length: 2 ** 53 - 1}, x => x)", 200ms, "過久"},
    };
    for (const auto& [step, limit, outcome] : steps) {
        script.setTimeLimit(limit);
        const ProcessorTimer timer;
        QString result;
        try {
            result = script.run(step).toString();
        } catch (const ScriptFailure& failure) {
            result = failure.message();
        }
        EXPECT_THAT(result.toStdString(), HasSubstr(outcome)) << step;
        EXPECT_LT(timer.elapsed(), 15000) << step;
    }
}

// The guarded built-ins give what the engine's own give.
// A program's value, or the kind and words of what it threw, and then what its jobs put in log.
QString withOutcome(const QString& program)
{
    return "var log = []; try {\n" + program +
           "\n} catch (thrown) { 'threw ' + (thrown instanceof Error ? thrown.name + ': ' + thrown.message "
           ": typeof thrown + ' ' + String(thrown)) }";
}

// A long one by its start, its length and a digest of the rest.
std::string outcome(const QString& value, const QString& log)
{
    const auto shown = [](const QString& text) {
        if (text.size() <= 400)
            return text;
        const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
        return QString("%1… (%2 characters, %3)")
            .arg(text.left(200))
            .arg(text.size())
            .arg(digest.toHex().left(16));
    };
    return (shown(value) + "\nlog: " + shown(log)).toStdString();
}

// In the engine bare, whose jobs the event loop runs.
std::string bareOutcome(const QString& program)
{
    QJSEngine own;
    const QString value = own.evaluate(withOutcome(program)).toString();
    for (int round = 0; round < 20; ++round)
        QCoreApplication::sendPostedEvents();
    return outcome(value, own.evaluate("log.join('|')").toString());
}

std::string guardedOutcome(const QString& program)
{
    Script script;
    script.setTimeLimit(60s);
    try {
        const QString value = script.run(withOutcome(program)).toString();
        return outcome(value, script.run("log.join('|')").toString());
    } catch (const ScriptFailure& failure) {
        return std::string("failed: ") + failure.what();
    }
}

// Sorts what each of made makes, without a function and by one that puts the greater first, and gives the
// length, the keys and the first elements after each.
#define SORTED_EACH_WAY                                                                                      \
    "made.map(make => [undefined, (x, y) => y - x].map(compare => { var a = make(); try { a.sort(compare); " \
    "return [a.length, Object.keys(a).join(' '), a.slice(0, 9).join(' ')].join(':'); } catch (e) { "         \
    "return e.name; } finally { delete Array.prototype[1]; } }).join('/')).join('|')"

TEST(Script, GuardedBuiltInsBehaveAsTheEnginesOwn)
{
    const char* uses[] = {
        "[1, [2, 3], null, undefined, {toString: () => 'o'}].join('-')",
        "String([1, 2]) + [3, 4]",
        "'ab'.repeat(3) + 'x'.repeat(0)",
        "['5'.padStart(3, '0'), '5'.padEnd(4), '5'.padStart(3, ''), 'abc'.padStart(2)].join('|')",
        "JSON.stringify([1, [2, 3]].concat([4], 5, [[6]]))",
        "'a'.concat(1, null, {toString: () => 'o'})",
        "JSON.stringify(['a,b,,c'.split(','), 'abc'.split(''), 'a1b2c'.split(/(\\d)/), 'a,b,c'.split(',', 2)])",
        "'a1b22'.replace(/\\d+/g, '<$&>') + 'aXbX'.replace('X', '$$') + 'abc'.replace(/(b)/, \"[$1$'$`$2]\")",
        "'a1b2'.replace(/(\\d)/g, (m, d, at) => d * 2 + at)",
        "var t = 'ab12'.repeat(70000); [t.replace(/(\\d)(\\d)?/g, \"$2$1$$$&$3$10$01$\").length, "
        "t.split(/\\d/).length, t.split(/(\\d)(x)?/, 7), t.split('b', 5).length, "
        "t.split('').length, t.match(/\\d+/g).length, t.match(/(?:)/g).length, t.match(/\\d/).index].join()",
        "var t = 'a, b,c, '.repeat(20000); [t.split(/, ?/).length, t.split(/(,)/).slice(-3)].join('|')",
        "JSON.stringify({a: [1, 'x', true], b: null, c: new Date(0), d: undefined}, null, 2)",
        "JSON.stringify({a: 1, b: [2]}, (k, v) => typeof v === 'number' ? v + 1 : v)",
        "Object.defineProperty(Array.prototype, 3, {get() { return 'x'; }, configurable: true}); "
        "var r = ['a', 'b', 'c']; r.length = 5; [r.join('|'), [1, , 3, , 5].join()].join()",
        "Object.defineProperty(Array.prototype, 0, {get() { return 1; }, configurable: true}); "
        "[5, 6].join() + [5, 6].slice() + new ArrayBuffer().byteLength",
        // What the guards store into arrays of their own, or into those they hand back, meets no element of
        // Array.prototype: neither a getter-only one, nor a setter that logs.
        "var sets = 0; var seen = ''; for (var i of [0, 2]) Object.defineProperty(Array.prototype, i, "
        "{get() { return 'p'; }, set(v) { if (++sets < 5) seen += '<' + v + '>'; }, configurable: true}); "
        "Object.defineProperty(Array.prototype, 3, {get() { return 'g'; }, configurable: true}); var out = ''; "
        "var see = f => { try { var r = f(); out += (Array.isArray(r) ? [Object.getPrototypeOf(r) === Array.prototype, "
        "r.length, r[0], r[1], r[3], r[r.length - 1], JSON.stringify(Object.getOwnPropertyDescriptor(r, 0))].join() "
        ": r) + ';'; } catch (e) { out += e.name + ';'; } }; var t = 'ab,'.repeat(100000); "
        "see(() => 'a'.concat('b', 'c', 'd', 'e')); see(() => t.split(/,/)); see(() => t.split(/(,)/)); "
        "see(() => t.match(/b/g)); see(() => { var a = [1, 2, 3, 4, 5]; return [a.splice(1, 1, 'x', 'y', 'z'), a].join('/'); }); "
        "see(() => 'x'.repeat(60000).replace(/(x)/g, '$1-').length); see(() => Reflect.ownKeys({a: 1, b: 2, c: 3, d: 4})); "
        "see(() => Object.getOwnPropertySymbols({[Symbol.iterator]: 1}).length); "
        "see(() => { var a = []; for (var i = 0; i < 5000; i++) a.push((i * 7919) % 5000); "
        "return a.sort((x, y) => y - x).slice(0, 4); }); see(() => 'aé'.repeat(3000).toUpperCase().length); "
        "out + sets + seen",
        "new Array(3).fill(7).join() + Array(2).join('x') + Array.of(1, 2)",
        "[1, 2, 3, 4, 5].copyWithin(0, 3).join() + [1, 2, 3, 4, 5].copyWithin(1, 0, 3).join()",
        "var a = []; a.length = 100000; a[1] = 'b'; a.copyWithin(0, 1); [a[0], 1 in a, a.length].join()",
        "var a = []; a.length = 100000; a.fill(1, 99998); [a[99999], 0 in a].join()",
        "[[] instanceof Array, new Array(1) instanceof Array, [].constructor === Array, Array.isArray(Array(2))]",
        "[new Uint8Array(2) instanceof Uint8Array, new Uint8Array(2).constructor === Uint8Array]",
        "Array.from('abc').join() + Array.from({length: 2}, (x, i) => i)",
        "class Rows extends Array {}; var r = new Rows(2); [r.length, r instanceof Rows, r instanceof Array]",
        "[1, 2, 3].slice(-2).join() + [1, 2, 3].splice(1).join() + [1, 2, 3].map(x => x * 2)",
        "var a = [1, 2, 3]; a.splice(1, 1, 'x', 'y'); a.join()",
        "[1, 2, 3].splice(1, undefined).length + [1, 2, 3].splice().length",
        "new Uint8Array([1, 2, 300]).join() + Float64Array.from([1.5]) + new Int16Array(new ArrayBuffer(4))",
        "new Uint8Array(new ArrayBuffer(8), 2, 3).length + Uint8Array.BYTES_PER_ELEMENT",
        "new ArrayBuffer(8).slice(2).byteLength + new ArrayBuffer().byteLength",
        "[Array.name, Array.length, Uint8Array.name, 'x'.repeat.name, [].fill.length]",
        "Object.keys(Array.prototype).length + Object.keys(String.prototype).length",
        "var t = 0; for (var k in 'ab') ++t; t",
        "try { 'x'.repeat(-1) } catch (e) { e.name }",
        "try { new Array(-1) } catch (e) { e.name }",
        "try { String.prototype.repeat.call(null, 2) } catch (e) { e.name }",
        "try { Uint8Array(2) } catch (e) { e.name }",
        "var t = 'Ab中ß\\u00e9e\\u0301\\ufb03\\ud835\\udc9c\\u0130 '.repeat(3000); [t.normalize(), t.normalize('NFD'), "
        "t.normalize('NFKC'), t.normalize('NFKD'), t.toUpperCase(), t.toLowerCase(), t.toLocaleUpperCase()].join('|')",
        "try { 'x'.repeat(20000).normalize('NFX') } catch (e) { e.name }",
        "var t = '中a b/?&\\ud835\\udc9c'.repeat(3000); [encodeURIComponent(t), encodeURI(t), escape(t)].join('|')",
        "try { encodeURIComponent('a'.repeat(20000) + '\\ud800') } catch (e) { e.name }",
        "var a = []; for (var i = 0; i < 20000; ++i) a.push(i * 7919 % 20000); a[5] = undefined; delete a[7]; "
        "var b = a.slice().sort(); var c = a.slice().sort((x, y) => y - x); "
        "[b.length, b.slice(0, 9), b[19997], b[19998], 19999 in b, c.slice(0, 5), c[19998], 19999 in c].join()",
        "var a = []; for (var i = 0; i < 20000; ++i) a.push('k' + i * 7919 % 20000); a.sort().slice(0, 5).join()",
        "var a = []; a.length = 5e6; a[3] = 'x'; a[4e6] = NaN; var n = 0; a.forEach(() => ++n); "
        "[a.indexOf('x'), a.indexOf('x', 4), a.lastIndexOf('x'), a.lastIndexOf('x', -5e6 + 2), a.includes(NaN), "
        "a.includes(undefined), a.includes('x', -1), a.indexOf(undefined), a.join('').length, a.join('-').length, "
        "a.some(x => x === 'x'), a.every(x => x === 'x' || x !== x), a.reduce((s, x) => s + 1, 0), "
        "a.reduceRight((s, x, i) => s + i, 0), n, a.reverse()[5e6 - 4], a.indexOf('x'), 3 in a].join()",
        "try { var a = []; a.length = 5e6; a.reduce((s, x) => s) } catch (e) { e.name }",
        "var log = []; var h = {get(t, k, r) { log.push(String(k)); return k === 'z' ? 9 : Reflect.get(t, k, r); }, "
        "has(t, k) { log.push('has ' + k); return k in t; }}; var p = new Proxy({a: 1}, h); var q = new Proxy(p, {}); "
        "var f = new Proxy(function (x) { return x * 2; }, {apply(t, self, args) { return t(...args) + 1; }}); "
        "var r = Proxy.revocable({}, {}); r.revoke(); var names = []; "
        "for (const wrong of [() => r.proxy.x, () => Proxy({}, {}), () => new Proxy({}, 1), () => new Proxy(1, {})]) "
        "try { wrong(); } catch (e) { names.push(e.name); } "
        "[q.a, q.z, 'a' in q, Object.keys(q), f(3), JSON.stringify(q), log, names, typeof Proxy, Proxy.name, "
        "Proxy.length, 'prototype' in Proxy, Object.keys(Proxy), typeof new Proxy(f, {}), delete q.a, 'a' in p].join('|')",
        "var k = {}; var m = new WeakMap([[k, 1]]); var s = new WeakSet([k]); class Marks extends WeakMap {}; "
        "var names = []; for (const wrong of [() => m.set(1, 1), () => s.add('x'), () => WeakMap(), "
        "() => WeakMap.prototype.get.call({}, k), () => WeakSet.prototype.has.call(new WeakMap(), k), "
        "() => new WeakMap([1])]) try { wrong(); } catch (e) { names.push(e.name); } "
        "[m.get(k), m.has(k), m.get({}), m.get(1), m.set(k, 2) === m, m.get(k), m.delete(k), m.has(k), m.delete(k), "
        "s.has(k), s.add(k) === s, s.delete(k), s.has(k), new Marks([[k, 3]]).get(k), new Marks() instanceof WeakMap, "
        "Object.prototype.toString.call(m), String(s), WeakMap.name, WeakMap.length, WeakMap.prototype.set.length, "
        "Object.keys(WeakMap.prototype), Object.getOwnPropertyNames(WeakSet.prototype).sort(), names].join('|')",
        "var lastParen = (/(b)/.exec('abc'), RegExp.$1); class Loose extends RegExp {}; var l = new Loose('a+', 'g'); "
        "var like = {source: 'x+', flags: 'g', [Symbol.match]: true}; var re = /q/; var names = []; "
        "for (const wrong of [() => RegExp('('), () => new RegExp('a', 'z'), () => 'a'.match('['), () => 'a'.search(')')]) "
        "try { wrong(); } catch (e) { names.push(e.name); } re.compile('r+', 'i'); "
        "[RegExp('a+', 'g').exec('baa')[0], /a/.constructor === RegExp, RegExp(/x/g).flags, new RegExp(/x/g, 'i').flags, "
        "RegExp(re) === re, new RegExp(re) === re, 'abc'.search('c'), 'abc'.search(/b/), 'a.c'.match('.c').index, "
        "'abc'.match(), 'aXbX'.match(/X/g), 'x'.match({[Symbol.match]: s => 'own ' + s}), lastParen, RegExp.lastMatch, "
        "l instanceof Loose, l.exec('baa')[0], RegExp(like).source, new RegExp(like).flags, RegExp.length, RegExp.name, "
        "typeof RegExp.prototype.compile, re.source, re.flags, 'a,b'.split(/,/), names, "
        "Object.getPrototypeOf(/x/) === RegExp.prototype, RegExp.prototype.constructor === RegExp, "
        "RegExp[Symbol.species] === RegExp, 'x1y2'.replace(/\\d/g, '#')].join('|')",
        // Generators and the iterators that the host makes script of.
        "function* g() { var a = yield 1; var b = yield (a + 1); return b * 10 } var it = g(); "
        "[it.next().value, it.next(5).value, it.next(7).value].join()",
        "function* inner() { var x = yield 'i'; try { yield x * 2; } finally { log.push('closed'); } return 'r'; } "
        "function* outer() { var r = yield* inner(); yield r + (yield 'o'); } var it = outer(); "
        "[it.next(1).value, it.next(21).value, it.next().value, it.next('!').value, it.next().done].join()",
        "function* inner() { try { yield 1; } catch (e) { yield 'caught ' + e; } } function* outer() { yield* inner(); } "
        "var a = outer(); var b = outer(); var c = outer(); a.next(); b.next(); "
        "[JSON.stringify(a.throw('x')), JSON.stringify(b.return(9)), JSON.stringify(b.next()), "
        "JSON.stringify(c.return(3)), JSON.stringify(a.next())].join()",
        "function* g() { yield 1; } var it = g(); it.next(); try { it.throw(new TypeError('out')); } "
        "catch (e) { log.push(e.name + e.message); } JSON.stringify([it.next(), g().return(), [...g()]])",
        "var it; function* g() { it.next(); } it = g(); it.next()",
        "var it = [1, 2][Symbol.iterator](); it.next.call({})",
        "function* g() { yield* [1, 2]; yield* 'ab'; yield* new Map([[3, 4]]); yield* new Set([5]); "
        "yield* 'x1y2'.matchAll(/\\d/g); } [...g()].join('|')",
        "var [a, , b = 3, ...rest] = 'wxyz'; var m = new Map([[1, 'a']]); "
        "[a, b, rest, [...m.keys()], [...m.values()], Array.from(new Set([1, 1, 2])), Math.max(...[1, 5, 2]), "
        "Object.entries({p: 1}), [...[1, 2].entries()]].join('|')",
        "var p = Object.getPrototypeOf([][Symbol.iterator]()); var gen = Object.getPrototypeOf(function* () {}).prototype; "
        "[p.next.length, p.next.name, gen.next.length, gen.next.name, gen.return.length, "
        "Object.getPrototypeOf(''[Symbol.iterator]()).next.length, Object.keys(p).length, "
        "JSON.stringify(Object.getOwnPropertyDescriptor(gen, 'next')), typeof new p.next.constructor, "
        "'prototype' in p.next].join()",
        "var seen = []; var it = {[Symbol.iterator]() { return {next(v) { seen.push(v); return {done: seen.length > 2, "
        "value: seen.length}; }}; }}; function* g() { return yield* it; } var d = g(); "
        "[d.next('a').value, d.next('b').value, d.next('c').value, seen].join()",
        // Promises, whose jobs the host runs before the run ends.
        "Promise.resolve().then(() => { throw new RangeError('in a job'); }).catch(e => log.push(e.name + e.message)); "
        "Promise.reject(new TypeError('t')).then(null, e => log.push(e.message)); 'queued'",
        "var p = Promise.resolve(); p.then(() => log.push(1)).then(() => log.push(3)); "
        "p.then(() => log.push(2)).then(() => log.push(4)); Promise.resolve().then(() => log.push('x'))",
        "var resolveIt; var p = new Promise(r => resolveIt = r); var q = p.then(v => v * 2); resolveIt(21); "
        "resolveIt(1); q.then(v => log.push(v)); [typeof resolveIt, resolveIt.length, resolveIt.name]",
        "var p = Promise.resolve(); var q = new Promise(r => r(p)); q.then(() => log.push('adopted')); "
        "p.then(() => log.push('a')).then(() => log.push('b')).then(() => log.push('c'))",
        "[Promise.prototype.then.name, Promise.all.name, Object.getOwnPropertyNames(Promise.prototype), "
        "Object.getOwnPropertyNames(Promise), typeof Promise.prototype.finally, typeof Promise.allSettled, "
        "String(Promise.resolve()), Promise.prototype[Symbol.toStringTag]].join('|')",
        "for (const wrong of [() => Promise(), () => new Promise(1), () => Promise.prototype.then.call({}), "
        "() => Promise.resolve.call(1), () => Promise.all.call(1, [])]) "
        "try { wrong(); } catch (e) { log.push(e.name + ': ' + e.message); }",
        "Promise.all(5).catch(e => log.push(e.message)); "
        "Promise.all([{then(r, j) { j('thenable'); }}]).catch(e => log.push(e));",
        // Weak maps and sets.
        "var names = []; for (const wrong of [() => new WeakMap().set(1, 1), () => new WeakSet().add('x'), "
        "() => WeakMap(), () => WeakSet(), () => WeakMap.prototype.get.call({}, {}), "
        "() => WeakSet.prototype.has.call(new WeakMap(), {}), () => new WeakMap([1]), () => new WeakMap(5)]) "
        "try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } names.join('|')",
        "var k = {}; var f = function () {}; var m = new WeakMap(); m.set(f, 'f').set(k, 'k'); var p = Promise.resolve(); "
        "[m.get(f), m.get(k), new WeakSet([f, k]).has(f), Object.getOwnPropertyNames(WeakMap.prototype).sort(), "
        "Object.getOwnPropertyNames(new WeakMap()), Object.getOwnPropertySymbols(new WeakMap()).length, "
        "WeakMap.prototype.constructor === WeakMap, Object.getOwnPropertyNames(m), JSON.stringify(m), "
        "typeof WeakMap.prototype.get.prototype, WeakSet.prototype.add.name, WeakSet.length, Reflect.ownKeys(p).length, "
        "Object.getOwnPropertySymbols(new WeakSet()).length, Object.keys(Object.getOwnPropertyDescriptors(m)).length, "
        "Reflect.ownKeys(new Proxy(new WeakMap(), {ownKeys: t => Reflect.ownKeys(t)})).length].join('|')",
        // Proxies.
        "var names = []; var target = {}; Object.defineProperty(target, 'fixed', {value: 1}); "
        "for (const wrong of [() => new Proxy({}, {get: 1}).x, () => new Proxy(target, {get: () => 2}).fixed, "
        "() => new Proxy({}, {ownKeys: () => [1]}), () => Object.keys(new Proxy({}, {ownKeys: () => [1]})), "
        "() => new Proxy({}, {}).call(), () => new (new Proxy({}, {}))(), () => Proxy.revocable(1, {})]) "
        "try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } names.join('|')",
        "var f = new Proxy(function F(a) { this.a = a; }, {construct(t, args, nt) { return {made: args[0]}; }}); "
        "var g = new Proxy(class C {}, {}); [new f(3).made, typeof f, f.name, f.length, new g() instanceof g, "
        "Array.isArray(new Proxy([], {})), Object.prototype.toString.call(new Proxy([], {}))].join()",
        // Sorting, short and long.
        "var o = {length: 5000}; for (var i = 0; i < 5000; ++i) o[i] = (i * 37) % 5000; "
        "var s = Array.prototype.sort.call(o, (x, y) => x - y); [s === o, o[0], o[4999], Object.keys(o).length].join()",
        "var a = []; for (var i = 0; i < 5000; ++i) a.push(i % 3 ? i : 'n' + i); a.push(undefined, null, NaN, -0, 0); "
        "a.sort(); [a.slice(0, 4), a.slice(-4), a.length].join('|')",
        "var a = []; for (var i = 0; i < 5000; ++i) a.push(5000 - i); var n = 0; "
        "try { a.sort((x, y) => { if (++n > 100) throw new Error('stop ' + n); return x - y; }); } "
        "catch (e) { log.push(e.message); } [a.length, Object.isFrozen(Object.freeze([2, 1]).sort === [].sort)]",
        "var names = []; for (const wrong of [() => [2, 1].sort(1), () => Object.freeze([2, 1]).sort(), "
        "() => Object.freeze(Array.from({length: 5000}, (x, i) => -i)).sort(), () => Array.prototype.sort.call(null), "
        "() => Array.from({length: 5000}, (x, i) => i ? i : Symbol()).sort()]) "
        "try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } names.join('|')",
        "[[].sort.name, [].sort.length, [3, 1, 2].sort().join(), "
        "[3, 1, 2].sort(undefined).join(), [, 1, , 0].sort().length, 2 in [, 1, , 0].sort()].join()",
        // Data with runs in order already, rising and falling, few values, pairs of runs in order, and none.
        "var seed = 1; var next = () => (seed = seed * 48271 % 2147483647); var shapes = [n => n, n => 5000 - n, "
        "n => n % 700, n => n % 700 * (n % 2 ? 1 : -1), n => n % 3 ? n : 5000 - n, n => next() % 9, n => next(), "
        "n => next() % 100 ? n : next() % 5000, n => Math.floor(n / 40) % 2 ? n : -n, n => n * 7919 % 5001]; "
        "shapes.map(shape => [1, 2, 3, 5, 17, 33, 1000, 5001].map(length => { var a = []; "
        "for (var i = 0; i < length; ++i) a.push(shape(i)); var s = a.slice().sort((x, y) => x - y); "
        "var t = a.map(x => 'k' + x).sort((x, y) => x < y ? -1 : x > y ? 1 : 0); "
        "return s.reduce((h, x) => (h * 31 + x) % 1000000007, length) + '/' + t.slice(0, 3) + t[length - 1]; "
        "}).join()).join('|')",
        // What a function to compare with hands back is read as a number, valueOf called where it is an
        // object; it is called without a this; what it throws, or what its result's valueOf throws, ends
        // the sort.
        "var a = []; for (var i = 0; i < 200; ++i) a.push(i * 7919 % 211); var seen = new Set(); var n = 0; "
        "var by = [(x, y) => ({valueOf: () => x - y}), (x, y) => String(x - y), (x, y) => (x - y) * Infinity, "
        "function (x, y) { seen.add(this === undefined ? 'none' : this === globalThis ? 'global' : 'other'); "
        "return x - y; }, function (x, y) { 'use strict'; seen.add(String(this)); return y - x; }, "
        "(x, y) => ({valueOf() { if (++n > 300) throw new Error('valueOf'); return x - y; }}), "
        "(x, y) => { if (++n > 900) throw new TypeError('compare'); return x - y; }]; "
        "by.map(f => { try { return a.slice().sort(f).join(' ').length + ':' + a.slice().sort(f).slice(0, 5); } "
        "catch (e) { return e.name + ' ' + e.message; } }).join('|') + [...seen]",
        // Arrays whose elements the sort copies at once, and those it reads one by one: undefined among them,
        // holes in the middle and at the end, frozen and sealed, a subclass, a sparse one.
        "var made = [() => [3, undefined, 1, undefined, 2], () => { var a = [3, 1, 2]; a.length = 6; return a; }, "
        "() => { var a = [2, 1]; a[5] = undefined; a[7] = 0; return a; }, () => Object.freeze([3, 1, 2]), "
        "() => Object.seal([3, 1, 2]), () => { class A extends Array {} var a = new A(); a.push(3, 1, 2); return a; }, "
        "() => { var a = [3, 1]; a[100000] = 2; return a; }]; " SORTED_EACH_WAY,
        // JSON, both ways.
        "var names = []; var c = {}; c.c = c; for (const wrong of [() => JSON.parse('{'), () => JSON.parse(''), "
        "() => JSON.parse('[1,]'), () => JSON.stringify(c), () => JSON.parse(Symbol()), () => JSON.stringify({toJSON() "
        "{ throw new Error('own'); }})]) try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } "
        "names.join('|')",
        "JSON.stringify([JSON.parse('{\"a\": [1, {\"b\": null}], \"c\": \"\\\\u4e2d\"}', (k, v) => typeof v === 'number' "
        "? v * 2 : v), JSON.stringify({a: undefined, b() {}, c: Symbol(), d: [undefined, () => 0], e: new Number(3), "
        "f: new String('s'), g: Object(false), h: {toJSON(key) { return 'key ' + key; }}}), JSON.stringify('\\u2028\\ud800'), "
        "JSON.stringify(undefined), JSON.stringify(() => 0), JSON.stringify({a: [1]}, null, '--'), "
        "JSON.stringify({a: 1}, null, new Number(3)), JSON.stringify({a: 1}, null, 'x'.repeat(20)), "
        "JSON.stringify({a: 1}, 7), JSON.stringify(new Proxy({x: 1}, {})), JSON.stringify(new Date(NaN)), JSON.stringify(-0)])",
        "var seen = []; JSON.stringify({a: {b: 1}, c: [2]}, function (k, v) { seen.push(k + ':' + typeof this); return v; }); "
        "var texts = []; for (var i = 0; i < 3000; ++i) texts.push({n: i, t: 'x' + i}); var big = JSON.stringify(texts); "
        "[seen.join(), big.length, JSON.parse(big)[2999].t, JSON.parse(big, (k, v) => k === 'n' ? undefined : v)[5].n, "
        "JSON.parse.length, JSON.parse.name, JSON.stringify.length, JSON.stringify.name, "
        "Object.keys(JSON).length].join('|')",
        // A value made a text as the language makes it, an object by its toString before its valueOf, also
        // where the guards do it: a template in this engine asks the valueOf first.
        R"(var m = {valueOf() { return 7; }, toString() { return 'seven'; }}; var n = new Number(1); n.toString = () => 'ab';
        var w = [m, {valueOf: () => 2, toString: () => 'b'}, {valueOf: () => 3, toString: () => 'a'}];
        var made = [[m, n, 'x'].join(m), 'x'.concat(m, n), 'x'.padStart(6, m), 'a-b'.replace('-', m),
        'a-b'.replace('-', () => m), String.prototype.padStart.call(n, 4, 'x'), String.prototype.repeat.call(n, 2),
        encodeURI(m), JSON.parse({toString: () => '[1]', valueOf: () => 2}).length, new RegExp(m).source,
        RegExp(n).source, new Function({valueOf: () => 'a', toString: () => 'b'}, 'return b')(5),
        w.slice().sort().map(String).join(), 'e\u0301'.normalize({valueOf: () => 'NFD', toString: () => 'NFC'}).length];
        var names = []; for (const wrong of [() => [Symbol()].join(), () => 'x'.concat(Symbol()),
        () => 'x'.padStart(3, {toString: () => Symbol()})]) try { wrong(); } catch (e) { names.push(e.name); }
        made.concat(names).join('|'))",
        // A list of names for replacer is written here, not by the engine, which leaves it unused: where
        // the list names every property in its order, the two must be the same.
        R"(var v = {a: [1, {a: 'x', b: null}, , new Date(0)], b: {a: {}, b: [true, -0, 1e21, 0.1, 'q\u2028"\\\n']},
        c: 'y'}; var w = [{a: 1.5, b: [[]], c: new Number(2)}, {a: new String('s'), b: Object(false), c: {a: []}},
        {a: undefined, b: () => 1, c: Symbol()}, {b: {toJSON(key) { return 'key ' + key; }}}, [NaN, Infinity]];
        [0, 2, 7, '--', 'abcdefghijkl', new Number(3), new String('..'), null].map(space =>
        JSON.stringify(v, ['a', 'b', 'c'], space) + JSON.stringify(w, ['a', 'b', 'c'], space)).join('|'))",
        R"(var c = {a: 1}; c.b = [c]; var d = []; for (var i = 0; i < 3000; ++i) d = [d]; var names = [];
        for (const wrong of [() => JSON.stringify(c, ['a', 'b']), () => JSON.stringify([c], ['b']), () => JSON.stringify(d, [])])
        try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } names.join('|'))",
        // Plain data is written by the engine itself once it is measured; all that can run code of the
        // program or be exotic goes the counted way. Both must give the engine's text, errors and calls in
        // its order.
        R"(var n = 0; var o = {get a() { log.push('a' + ++n); return n; }, b: [1, {get c() { log.push('c'); return 'x'; }}]};
        var e = Object.defineProperty([1, 2], 1, {get() { log.push('element'); return 3; }, enumerable: true});
        [JSON.stringify(o), JSON.stringify([o, o], null, 1), JSON.stringify(e), n].join('|'))",
        R"(class Row { constructor(n) { this.n = n; } toJSON(key) { log.push('row ' + key); return {row: this.n}; } }
        class Plain { constructor() { this.p = 1; } }
        var f = function () {}; f.toJSON = () => 'f'; var w = new Number(4); w.toJSON = k => 'own ' + k;
        [JSON.stringify({a: new Row(1), b: [new Row(2)], c: new Plain(), d: {toJSON: 1, e: 2}}), JSON.stringify([f, {f}]),
        JSON.stringify({w}), JSON.stringify(Object.assign(Object.create(null), {a: 1}))].join('|'))",
        R"(Object.defineProperty(Object.prototype, 'toJSON', {get() { log.push('looked ' + typeof this); }, configurable: true});
        var first = JSON.stringify({a: [1, {b: 2}], c: new String('s')}); delete Object.prototype.toJSON;
        Array.prototype.toJSON = function (key) { log.push('array ' + key); return this.length; };
        [first, JSON.stringify({a: [1, 2], b: [[3]]}), JSON.stringify([])].join('|'))",
        R"(var h = {get(t, k, r) { log.push('get ' + String(k)); return Reflect.get(t, k, r); },
        ownKeys(t) { log.push('keys'); return Reflect.ownKeys(t); },
        getOwnPropertyDescriptor(t, k) { log.push('describe ' + k); return Reflect.getOwnPropertyDescriptor(t, k); }};
        var p = new Proxy({a: 1, b: [2]}, h); var q = new Proxy([1, 2], h);
        var below = Object.create(new Proxy({}, {get(t, k, r) { log.push('below ' + String(k)); return undefined; }}));
        below.x = 1; [JSON.stringify({x: p, y: [p]}), JSON.stringify(q), JSON.stringify(below)].join('|'))",
        R"(var sparse = []; sparse[3] = 1; var plain = [0, , 2]; plain.length = 4; Array.prototype[1] = 'from the prototype';
        var a = [0, , 2, , , 5]; a.length = 7; Object.prototype[4] = 'from objects';
        Object.defineProperty(Array.prototype, 3, {get() { log.push('got 3'); return 'g'; }, configurable: true});
        var o = {}; o[2] = 'two'; o.b = 1; o[1] = 'one'; o.a = 3;
        JSON.stringify(a) + JSON.stringify(sparse) + JSON.stringify(o) + JSON.stringify(plain))",
        R"(var s = {v: 1}; var shared = [s, s, {s}, [s]]; var c = [1]; c.push({c}); var d = {}; d.e = [{d}];
        var deep = []; for (var i = 0; i < 300; ++i) deep = [deep, i]; var object = {}; for (var i = 0; i < 600; ++i) object = {object};
        var names = []; for (const wrong of [() => JSON.stringify(c), () => JSON.stringify(d, null, 2)])
        try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); }
        [JSON.stringify(shared), names, JSON.stringify(deep).length, JSON.stringify(object, null, 1).length].join('|'))",
        // Dates are written by the engine itself where it would call only its own functions of dates;
        // where a program has put others in their place, its own are called, in the engine's order.
        R"(var d = new Date(Date.UTC(2026, 0, 15, 8, 30)); class Day extends Date {}
        var own = new Date(0); own.toJSON = function (key) { log.push('own ' + key); return 'day'; };
        var far = [new Date(8.64e15), new Date(-8.64e15), new Date(Date.UTC(-1, 0)), new Date(NaN), new Day(0), own];
        var gone = new Date(0); Object.setPrototypeOf(gone, null); var tagged = new Date(0); tagged.note = 1;
        var names = []; try { JSON.stringify(Object.create(d)); } catch (e) { names.push(e.name); }
        [JSON.stringify({d, far, tagged}), JSON.stringify([d, gone], null, 2), names].join('|'))",
        R"(var d = new Date(0); Date.prototype.valueOf = function () { log.push('valueOf'); return NaN; };
        var first = JSON.stringify([d]); delete Date.prototype.valueOf; var second = JSON.stringify([d]);
        Date.prototype.toISOString = function () { log.push('iso'); return 'iso'; }; var third = JSON.stringify({d});
        Object.defineProperty(Date.prototype, Symbol.toPrimitive, {value: h => { log.push('hint ' + h); return 1; },
        configurable: true}); var fourth = JSON.stringify(d);
        Object.defineProperty(d, 'toISOString', {get() { log.push('getter'); return () => 'got'; }});
        var fifth = JSON.stringify([d]); Date.prototype.toJSON = function (key) { log.push('toJSON ' + key); return key; };
        [first, second, third, fourth, fifth, JSON.stringify({k: d})].join('|'))",
        R"(var v = {a: [1, {b: 'x', c: []}], d: {}, e: 'y'};
        [0, -1, 1, 1.9, 3, 10, 11, NaN, Infinity, -Infinity, '', '\t', 'abcdefghijkl', '中文', new String('ab'),
        new Number(2.9), true, {}, [], Object(true), null].map(space => JSON.stringify(v, null, space)).join('|'))",
        R"(var s = Symbol('k'); var hidden = Object.defineProperty({a: 1}, 'hidden', {value: 2, enumerable: false});
        var list = Object.defineProperty([1, 2], 0, {value: 5, enumerable: false}); list.extra = 3;
        var t = new String('w'); t.valueOf = () => log.push('valueOf'); Number.prototype.valueOf = () => log.push('number');
        [JSON.stringify({[s]: 1, a: Symbol('v'), b: [Symbol()], c: hidden, d: list}),
        JSON.stringify([t, new Number(7), new Boolean(false), Object(Symbol()), new Date(5), /x/g, new Error('e'), new Map([[1, 2]])]),
        JSON.stringify({f() {}, g: () => 1, u: undefined, v: [undefined, function () {}, Symbol()]}),
        JSON.stringify('x'), JSON.stringify(5), JSON.stringify(null), JSON.stringify(new Boolean(false)),
        JSON.stringify(Symbol()), JSON.stringify(function () {})].join('|'))",
        R"(var numbers = [NaN, Infinity, -Infinity, -0, 0, 0.1 + 0.2, 1e21, 1e-7, -1.2345678901234567e-300, 2 ** 31,
        -(2 ** 31), 2 ** 53 + 2, 123456789012345680000, -5e-324, 1.7976931348623157e308, new Number(-0), new Number(NaN)];
        var texts = ['\ud800\udc00\udc00\ud800x', '\u0000\u0001\u001f\b\f\n\r\t"\\\u007f\u2028\u2029', '\ud83d'];
        var keyed = {}; texts.forEach((t, i) => keyed[t] = i); keyed['"\\\n'] = texts;
        [JSON.stringify(numbers), JSON.stringify(texts), JSON.stringify(keyed, null, 2), JSON.stringify({[texts[1]]: 1})].join('|'))",
        // Case, normalization and the encoders, on texts long enough to be guarded.
        "var t = 'a'.repeat(1023) + '\\u03a3\\u0391' + ' \\u0391\\u03a3 '.repeat(600) + '\\u0130i\\u0307\\u00df\\ufb00'; "
        "['\\u0391\\u03a3'.toLowerCase(), t.toLowerCase(), t.toUpperCase(), t.toLocaleLowerCase('tr'), "
        "t.toLocaleUpperCase('lt')].join('|')",
        "var t = '\\ud800a\\udc00'.repeat(2000) + '\\ud801'; t.toUpperCase()",
        "var t = '\\ud800a\\udc00'.repeat(2000) + '\\ud801'; t.toLowerCase()",
        "var t = '\\ud800a\\udc00'.repeat(2000) + '\\ud801'; t.normalize('NFKD')",
        "var t = '\\ud800a\\udc00'.repeat(20); t.normalize('NFKD')",
        "'\\u1100\\u1161\\u11a8'.repeat(6000).normalize()",
        "'\\uac00'.repeat(20000).normalize('NFD').length",
        "var names = []; for (const wrong of [() => 'x'.repeat(20000).normalize('nfc'), () => 'x'.normalize(null), "
        "() => encodeURI('\\udc00'), () => encodeURIComponent('a'.repeat(20000) + '\\udbff'), "
        "() => String.prototype.toUpperCase.call(undefined), () => decodeURIComponent('%')]) "
        "try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } names.join('|')",
        "[encodeURIComponent(5), encodeURI({toString: () => 'a b'}), escape(), encodeURI(), escape('\\u00ff\\u0100'), "
        "encodeURI.length, escape.name, ''.normalize.length, ''.toUpperCase.name].join('|')",
        // What the memory guards let through to the engine.
        "var names = []; for (const wrong of [() => 'x'.repeat(Infinity), () => 'x'.repeat(-1), () => ''.repeat(Infinity), "
        "() => new Array(-1), () => new Array(2 ** 32), () => Array(1.5), () => new ArrayBuffer(-1), "
        "() => new Uint8Array(-1), () => [].fill.call(null)]) "
        "try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } names.join('|')",
        "[[null, [undefined, [[]]]].join(), "
        "[1, 2].join(undefined), [1, 2].join(null), Array.prototype.join.call({length: 2, 0: 'x'}), "
        "Array.prototype.join.call('ab', '+')].join('|')",
        "function f(a, b) { return [this && this.x, a, b]; } var g = f.bind({x: 1}, 2); var h = g.bind(null, 3); "
        "var C = function (a) { this.a = a; }.bind(null, 'bound'); "
        "[g(3), g.name, g.length, h(), h.name, h.length, new C().a, typeof Function.prototype.bind.call(Math.max)(), "
        "Array(3).length, Array('3'), new Array(1, 2), Array.of.call(Object, 1).length, [].concat.call(1, 2).length, "
        "String(new (class R extends Array {})(1, 2).map(x => x * 2))].join('|')",
        "var names = []; for (const wrong of [() => Function.prototype.bind.call(1), () => [].concat.call(null), "
        "() => [].slice.call(undefined), () => 'a'.padStart.call(null, 2), () => ''.split.call(undefined)]) "
        "try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } names.join('|')",
        "var s = Symbol('own'); var o = {[s]: 1, a: 2}; [[1, 2].toLocaleString(), new SharedArrayBuffer(4).byteLength, "
        "new Float32Array(new Set([1, 2])).join(), new Int8Array({length: 2, 0: 5}).join(), Reflect.ownKeys(o).length, "
        "Object.getOwnPropertySymbols(o)[0] === s, Object.keys(Object.getOwnPropertyDescriptors(o)), "
        "Object.getOwnPropertySymbols('ab').length, Reflect.ownKeys.name, Reflect.ownKeys.length, "
        "Object.getOwnPropertySymbols.length, Object.getOwnPropertyDescriptors.name].join('|')",
        "var names = []; for (const wrong of [() => [1].map(1), () => Reflect.ownKeys(1), "
        "() => Object.getOwnPropertySymbols(null), () => Object.getOwnPropertyDescriptors(undefined), "
        "() => new Uint8Array(new ArrayBuffer(3), 4), () => new SharedArrayBuffer(-1)]) "
        "try { wrong(); } catch (e) { names.push(e.name + ': ' + e.message); } names.join('|')",
        "[String(Math.max), String([].sort), String([].values().next), String(JSON.parse), String(WeakMap), "
        "String(Function.prototype.bind), String(Array), String(RegExp), String(Proxy), String(Promise), "
        "String(''.normalize), String(encodeURI), String(Promise.prototype.then)].join('|')",
    };
    for (const char* use : uses)
        EXPECT_EQ(guardedOutcome(use), bareOutcome(use)) << use;
}

// Where the engine's own depart from the language, the guards keep to the language.
TEST(Script, GuardedBuiltInsKeepToTheLanguageWhereTheEnginesOwnDoNot)
{
    const std::pair<const char*, const char*> uses[] = {
        // A promise resolved with itself is rejected; the engine's stays pending for ever.
        {"var settle; var p = new Promise(r => settle = r); settle(p); p.catch(e => log.push(e.name))",
         "[object Promise]\nlog: TypeError"},
        {"var self; self = new Promise(r => Promise.resolve().then(() => r(self))); self.catch(e => log.push(e.name))",
         "[object Promise]\nlog: TypeError"},
        // What cannot be stepped through rejects the promise; the engine's race throws.
        {"Promise.race(null).catch(e => log.push(e.name)); 'queued'", "queued\nlog: TypeError"},
        // A sort keeps equal elements in their order; the engine's own does not, at any length.
        {"[10, 100, 6000].map(length => { var a = []; for (var i = 0; i < length; ++i) a.push({k: i * 7 % 3, i: i}); "
         "var b = a.slice(); a.sort((x, y) => x.k - y.k); b.sort(); var n = ['b', 1, 'a', '1', 1, 'b'].sort(); "
         "return a.every((x, n) => n === 0 || a[n - 1].k < x.k || (a[n - 1].k === x.k && a[n - 1].i < x.i)) && "
         "b.every((x, n) => x.i === n) && String(n) === '1,1,1,a,b,b' && typeof n[0] + typeof n[1] + "
         "typeof n[2] === 'numberstringnumber'; }).join()",
         "true,true,true\nlog: "},
        // Also where runs in order are found in the data: a falling one ends at two equal elements.
        {"[n => -Math.floor((n + 1) / 2), n => n % 5, n => Math.floor(n / 3) % 7 - n % 2, n => 9 - n % 10].map(key => "
         "[7, 70, 5000].map(length => { var a = []; for (var i = 0; i < length; ++i) a.push({k: key(i), i: i}); "
         "a.sort((x, y) => x.k - y.k); return a.every((x, n) => n === 0 || a[n - 1].k < x.k || "
         "(a[n - 1].k === x.k && a[n - 1].i < x.i)); }).join()).join('|')",
         "true,true,true|true,true,true|true,true,true|true,true,true\nlog: "},
        // A sort reads each element as the language does and writes each back: the engine's own reads the
        // store of an array after a shift or an unshift from the wrong place, takes an element with a getter
        // and a setter for two, and leaves out one that a prototype holds.
        {"var made = [() => { var a = [5, 4, 3, 2, 1, 8]; a.shift(); a.shift(); a.unshift(9, 0, 6); a.push(7); "
         "return a; }, () => { var a = ['d', 'c', 'b', 'a', 'x']; a.shift(); a.unshift('z', 'y'); return a; }, "
         "() => { var a = [3, 1, 2]; Object.defineProperty(a, 1, {get() { log.push('got'); return 8; }, "
         "set(v) { log.push('set ' + v); }}); return a; }, () => { var a = [3, , 1]; Array.prototype[1] = 2; "
         "return a; }]; " SORTED_EACH_WAY,
         "8:0 1 2 3 4 5 6 7:0 1 2 3 6 7 8 9/8:0 1 2 3 4 5 6 7:9 8 7 6 3 2 1 0|"
         "6:0 1 2 3 4 5:a b c x y z/6:0 1 2 3 4 5:z y c b a x|3:0 1 2:2 8 8/3:0 1 2:8 8 2|"
         "3:0 1 2:1 2 3/3:0 1 2:3 2 1\nlog: got|set 3|got|got|got|set 3|got|got"},
        // With a list of names for replacer, an object is written by those names in the list's order, each
        // looked up along the prototypes and each once; the engine's own writes every property as with none.
        {"var o = Object.create({up: 'u'}); o.a = 1; o[2] = 'two'; Object.defineProperty(o, 'hidden', {value: 'h'}); "
         "Object.defineProperty(o, 'g', {get() { log.push('g'); return 'got'; }, enumerable: true}); "
         "var n = new Number(2); n.toString = () => { log.push('n'); return 'up'; }; "
         "[JSON.stringify(o, ['g', 'a', 'ba'.slice(1), 2, n, 'hidden', 'none', {}, null]), "
         "JSON.stringify({b: {a: 1, b: 2}, a: [{b: 3, c: 4}]}, ['a', 'b'], 1)].join('|')",
         "{\"g\":\"got\",\"a\":1,\"2\":\"two\",\"up\":\"u\",\"hidden\":\"h\"}|"
         "{\n \"a\": [\n  {\n   \"b\": 3\n  }\n ],\n \"b\": {\n  \"a\": 1,\n  \"b\": 2\n }\n}\nlog: n|g"},
        {"[JSON.stringify({a: 1, b: 2, c: 3}, ['c', 'a']), JSON.stringify({a: 1, b: 2}, [new String('b'), 1, 'a', 'a'])]"
         ".join('|')",
         "{\"c\":3,\"a\":1}|{\"b\":2,\"a\":1}\nlog: "},
        // What it hands back is the object sorted, not what it was called on.
        {"[Array.prototype.sort.call('') instanceof String, typeof Array.prototype.sort.call(5)].join()",
         "true,object\nlog: "},
        // An array that holds itself is joined as deep recursion ends; the engine's own recurses on its stack
        // and takes the process down.
        {"var a = [1, 2]; a.push(a); var b = [a, 3]; [a, b].map(x => { try { return x.join('-') + String(x); } "
         "catch (e) { return e.name; } }).join()",
         "RangeError,RangeError\nlog: "},
        // A proxy asks its handler for each trap it uses; the engine's skips asking for the description of a
        // key
        // when it lists them.
        {"var asked = []; var h = new Proxy({}, {get(t, name) { asked.push(name); }}); "
         "Object.keys(new Proxy({a: 1}, h)); asked.join()",
         "ownKeys,getOwnPropertyDescriptor\nlog: "},
    };
    for (const auto& [use, language] : uses)
        EXPECT_EQ(guardedOutcome(use), language) << use;
}

// The engine would run promise jobs from the event loop, after the run and outside its bounds.
TEST(Script, WhatAProgramLeavesForLaterRunsWithinItsBounds)
{
    Script script;
    script.setTimeLimit(150ms);
    script.setMemoryLimit(64 << 20);
    QStringList noted;
    script.define("note", [&](QString text) { noted << text; });
    const std::pair<const char*, const char*> stopped[] = {
        {"Promise.resolve().then(() => { for (;;) {} })", "過久"},
        {"new Promise(r => r()).then(() => 0).then(() => { for (;;) {} })", "過久"},
        {"Promise.resolve({then() { for (;;) {} }})", "過久"},
        {"Promise.resolve().then(() => { var held = []; for (;;) held.push('x'.repeat(1000) + held.length); })",
         "記憶體"},
        {"Promise.resolve().then(() => note('dropped')); for (;;) {}", "過久"},
        {"Promise.resolve().then(() => note('dropped')); throw new Error('壞了')", "壞了"},
    };
    for (const auto& [program, cause] : stopped) {
        script.setTimeLimit(QString(cause) == "記憶體" ? 60s : 150ms);
        EXPECT_THAT(failureOf([&] { script.run(program); }).what(), HasSubstr(cause)) << program;
        EXPECT_THAT(failureOf([&] { script.call(script.run(QString("() => { %1 }").arg(program))); }).what(),
                    HasSubstr(cause))
            << program;
        EXPECT_EQ(script.run("1 + 1").toInt(), 2);
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(noted, QStringList());

    script.setTimeLimit(60s);
    script.run("Promise.resolve('a').then(note); note('b')");
    EXPECT_EQ(noted, QStringList({"b", "a"})) << "the job ran before the run ended";
    script.call(script.run("() => Promise.reject('c').catch(note).then(() => note('d'))"));
    EXPECT_EQ(noted, QStringList({"b", "a", "c", "d"}));
}

// A job that throws, or a rejection that nothing takes up by the time every job has run, fails the run as a
// throw in the main text does, with the program's words and line.
TEST(Script, AFailureInWorkLeftForLaterFailsTheRun)
{
    Script script;
    const std::tuple<const char*, int, const char*> failing[] = {
        {"Promise.resolve().then(() => {\n\n  throw new Error('壞了');\n})", 3, "壞了"},
        {"Promise.resolve(1).then(v => v + 1).then(v => {\nmissing(v);\n})", 2, "missing"},
        // The engine names the first line for a stack that overflows, in the main text too.
        {"Promise.resolve().then(() => {\n(function deep() { deep(); })(); })", 1, "過深"},
        {"new Promise((r, j) => j(new TypeError('不是數字')))", 1, "不是數字"},
        {"var p = Promise.reject(new Error('無人接手'));\np.then(() => 0)", 1, "無人接手"},
        {"Promise.resolve().then(() => Promise.reject('拒絕'))", 0, "拒絕"},
        {"Promise.resolve({then() {\n throw new Error('then'); }})", 2, "then"},
    };
    for (const auto& [program, line, cause] : failing) {
        for (const bool called : {false, true}) {
            const auto failure = failureOf([&] {
                if (called)
                    script.call(script.run(QString("() => { %1 }").arg(program), "later.js"));
                else
                    script.run(program, "later.js");
            });
            EXPECT_THAT(failure.what(), HasSubstr(cause)) << program;
            EXPECT_EQ(failure.line(), line) << program;
            EXPECT_EQ(failure.file(), "later.js") << program;
        }
        EXPECT_EQ(script.run("1 + 1").toInt(), 2) << "nothing of the failed run is left over";
    }
    const char* handled[] = {
        "var p = Promise.reject(1); Promise.resolve().then(() => p.catch(() => 0)); 'ok'",
        "Promise.resolve().then(() => { throw 1; }).then(() => 0).catch(() => 0); 'ok'",
        "Promise.all([Promise.reject(1), 2]).catch(() => 0); Promise.race([Promise.reject(1)]).then(0, () => 0); 'ok'",
        "new Promise((r, j) => { r(1); j(new Error('late')); }); 'ok'",
    };
    for (const char* program : handled)
        EXPECT_EQ(script.run(program).toString(), "ok") << program;
}

// A chain of jobs that queue themselves without end, stopped by the watchdog, brought the engine's compiled
// code down now and then; in a process of its own, tried often enough that a crash in one stop of six
// fails the test, and each stop bounded by the processor time it takes. The engine takes its settings from
// the first engine of the process, which may be one that the host did not make.
const ChildJob stopsEndlessJobs("stopsEndlessJobs", [](const QStringList& arguments, const Ready&) {
    std::optional<QJSEngine> first;
    if (arguments.value(0) == "after a bare engine")
        first.emplace();
    for (int attempt = 0; attempt < 60; ++attempt) {
        Script script;
        script.setTimeLimit(150ms);
        const ProcessorTimer timer;
        EXPECT_THAT(
            failureOf([&] { script.run("(function again() { Promise.resolve().then(again); })()"); }).what(),
            HasSubstr("過久"));
        EXPECT_LT(timer.elapsed(), 10000);
        EXPECT_EQ(script.run("1 + 1").toInt(), 2);
    }
});

TEST(Script, StopsJobsThatQueueThemselvesWithoutEnd)
{
    for (const char* made : {"first", "after a bare engine"}) {
        Child child(stopsEndlessJobs, {made});
        EXPECT_TRUE(child.succeeds()) << made;
    }
}

// The steps of a long sort are compiled code and the host's own loops in C++, which a stop must leave as
// safely as interpreted code: each sort is stopped at another point within them, in a process of its own.
const ChildJob stopsLongSorts("stopsLongSorts", [](const QStringList&, const Ready&) {
    Script script;
    script.run("var numbers = []; for (var i = 0; i < 1e6; ++i) numbers.push(i * 7919 % 1e6);");
    for (int attempt = 0; attempt < 30; ++attempt) {
        script.setTimeLimit(std::chrono::milliseconds(20 + attempt * 7));
        for (const char* sort : {"numbers.slice().sort((a, b) => a - b)", "numbers.slice().sort()",
                                 "numbers.map(String).sort((a, b) => a < b ? -1 : a > b ? 1 : 0)"})
            EXPECT_THAT(failureOf([&] { script.run(sort); }).what(), HasSubstr("過久")) << sort;
        script.setTimeLimit(60s);
        EXPECT_TRUE(script
                        .run("var s = numbers.slice(0, 5000).sort((a, b) => b - a); "
                             "s[0] === Math.max.apply(null, s) && s[4999] === Math.min.apply(null, s)")
                        .toBool());
    }
});

TEST(Script, StopsALongSortWhereverItIs)
{
    Child child(stopsLongSorts);
    EXPECT_TRUE(child.succeeds());
}

// Wherever a stop lands, the run ends with its message and the engine stays usable, also where the engine's
// own code calls a function of the program and reads what it hands back: a constructor, a conversion, a
// trap, a callback of a built-in, a job, each with loops that call nothing and with loops that catch the
// stop. Compiled code that is stopped would hand such a caller whatever it last held in place of a value
// (see interpretPrograms). Each program is stopped at many moments in a process of its own, by the time
// and, for one that keeps what it makes, by the memory.
const char* const stoppedEverywhere[] = {
    "function F(i) { this.v = ('k' + i) < ('k' + (i + 1)); } for (var i = 0;; i++) new F(i);",
    "var a = []; for (var i = 0; i < 3000; i++) a.push('s' + (i * 7919 % 3000)); "
    "for (;;) a.slice().sort((x, y) => x < y ? -1 : x > y ? 1 : 0);",
    "var a = []; for (var i = 0; i < 3000; i++) a.push(i * 7919 % 3000); "
    "for (;;) a.slice().sort((x, y) => ({valueOf() { return ('a' + x) < ('a' + y) ? -1 : 1; }}));",
    "var a = []; for (var i = 0; i < 3000; i++) a.push('s' + i); for (;;) { a.map(x => x < 's5'); "
    "a.filter(x => x < 's5'); a.find(x => x > 'zz'); a.reduce((s, x) => s + (x < 's5'), 0); "
    "a.forEach(x => x < 's5'); }",
    "var o = {s: 'a', get g() { return this.s < 'zz'; }}; for (;;) Object.assign({}, o);",
    "var v = {s: 'a', valueOf() { return this.s < 'x' ? 1 : 2; }}; "
    "var t = {s: 'a', toString() { return this.s < 'x' ? 'p' : 'q'; }}; "
    "for (;;) { Math.max(v, v); String(t); [t, t].join(); }",
    "var a = []; for (var i = 0; i < 300; i++) a.push({k: 's' + i, toJSON() { return this.k < 's5' ? 1 : 2; }}); "
    "for (;;) { JSON.stringify(a); JSON.stringify({x: [1, 2, 3, 'a', 'b']}, (k, v) => k < 'm' ? v : v); }",
    "var p = new Proxy({}, {has(t, k) { return k < 'm'; }, get(t, k) { return k < 'm'; }}); for (;;) { 'a' in p; p.a; }",
    "var s = 'abcabcabc'.repeat(50); for (;;) s.replace(/b/g, m => m < 'c' ? 'x' : 'y');",
    "var a = []; for (var i = 0; i < 3000; i++) a.push('s' + i); for (;;) Array.from(a, x => x < 's5');",
    "var a = []; for (var i = 0; i < 300; i++) a.push('s' + i); var q = 0; for (;;) a.map(x => { "
    "try { for (var j = 0; j < 50; j++) if (('a' + j) < x) q++; } catch (e) { q--; } finally { q++; } return q; });",
    "var a = []; for (var i = 0; i < 300; i++) a.push(i); "
    "for (;;) a.map(x => { var s = 0; for (var j = 0; j < 2000; j++) s += j * x; return s; });",
    "function c(x) { return ('a' + x) < 'b'; } function* g() { for (var i = 0;; i++) yield c(i); } "
    "for (;;) Array.from({length: 1000}, () => 0).map(() => g().next().value);",
    "(function again(n) { var s = ('a' + n) < 'b'; Promise.resolve(n + 1).then(again); })(0);",
    "var a = []; for (var i = 0; i < 300; i++) a.push('s' + (i * 7919 % 300)); var q = 0, k = 3, s1 = 'a', s2 = 'b'; "
    "function cmp(x, y) { for (var j = 0; j < k; j++) if (s1 < s2) q++; return x < y ? -1 : 1; } "
    "a.slice().sort(cmp); k = 1e12; for (;;) a.slice().sort(cmp);",
    "function F(k) { var s1 = 'a' + k, s2 = 'b' + k, t = 0; "
    "for (;;) { try { for (var j = 0; j < k; j++) t++; return; } catch (e) {} if (s1 < s2) t++; } } "
    "for (var i = 0;; i++) new F(i < 5 ? 10 : 1e12);",
    "var k = 10; var p = new Proxy({}, {has(t, key) { var s1 = 'a' + key, s2 = 'b' + key, n = 0; "
    "for (;;) { try { for (var j = 0; j < k; j++) n++; return true; } catch (e) {} if (s1 < s2) n++; } }}); "
    "for (var i = 0;; i++) { if (i == 5) k = 1e12; 'a' in p; }",
    "var a = []; for (var i = 0; i < 300; i++) a.push({k: 's' + i}); var kept = []; "
    "for (;;) a.map(x => { kept.push(new Array(1000).fill(x.k < 's5')); return x.k < 's5'; });",
};

const ChildJob stopsEverywhere("stopsEverywhere", [](const QStringList& arguments, const Ready&) {
    const int kind = arguments.value(0).toInt();
    const bool keeps = kind == int(std::size(stoppedEverywhere)) - 1;
    for (int attempt = 0; attempt < 20; ++attempt) {
        Script script;
        script.setTimeLimit(keeps ? 60s : std::chrono::milliseconds(5 + attempt * 13 % 90));
        if (keeps)
            script.setMemoryLimit(qint64(8 + attempt * 3) << 20);
        EXPECT_THAT(failureOf([&] { script.run(stoppedEverywhere[kind]); }).what(),
                    HasSubstr(keeps ? "記憶體" : "過久"))
            << stoppedEverywhere[kind];
        // Usable again, with time enough however busy the machine is.
        script.setTimeLimit(60s);
        EXPECT_EQ(script.run("1 + 1").toInt(), 2);
    }
});

TEST(Script, StopsWhereverTheEnginesOwnCodeCallsTheProgram)
{
    for (int kind = 0; kind < int(std::size(stoppedEverywhere)); ++kind) {
        Child child(stopsEverywhere, {QString::number(kind)});
        EXPECT_TRUE(child.succeeds()) << stoppedEverywhere[kind];
    }
}

// Promises keep the engine's language and order, though their jobs run before the run ends.
TEST(Script, PromisesBehaveAsTheEnginesOwn)
{
    const char* uses[] = {
        "var p = new Promise(r => r('a')); p.then(v => log.push(v)); "
        "Promise.resolve({then(r) { log.push('t'); r('b'); }}).then(v => log.push(v)); p.then(() => log.push('c')); "
        "new Promise(r => r(p)).then(v => log.push('q' + v)); Promise.reject('e').catch(e => log.push('caught ' + e)); "
        "log.push('now');",
        "Promise.resolve(1).then(v => v + 1).then(v => { throw v * 10; }).then(() => log.push('skipped'), "
        "e => log.push('e' + e)).then(v => log.push('then ' + v)).then(2).then(v => log.push(v));",
        "Promise.all([1, Promise.resolve(2), {then(r) { r(3); }}]).then(v => log.push(v.join(), Array.isArray(v))); "
        "Promise.all([]).then(v => log.push('empty ' + v.length)); "
        "Promise.race([new Promise(() => {}), Promise.resolve('r')]).then(v => log.push(v)); "
        "Promise.all([Promise.reject('no'), 1]).catch(e => log.push(e)); Promise.all(5).catch(e => log.push(e.name));",
        "class Later extends Promise {}; var l = Later.resolve(1); "
        "log.push(l instanceof Later, l.then(() => 0) instanceof Later, l instanceof Promise, "
        "Object.prototype.toString.call(l), Promise.name, Promise.length, Promise.prototype.then.length, "
        "Promise.prototype.catch.length, Promise.all.length, Promise[Symbol.species] === Promise, "
        "Object.keys(Promise).length, Object.keys(Promise.prototype).length, Promise.resolve(l) === l, "
        "Later.resolve(l) === l, Promise.prototype.constructor === Promise, typeof Promise.prototype.then);",
        "for (const wrong of [() => Promise(), () => new Promise(1), () => Promise.prototype.then.call({}), "
        "() => Promise.resolve.call(1)]) try { wrong(); } catch (e) { log.push(e.name); }",
        "new Promise(() => { throw 'x'; }).catch(e => log.push(e)); "
        "new Promise((r, j) => { r(1); j(2); r(3); }).then(v => log.push(v)); "
        "Promise.resolve({get then() { throw 'getter'; }}).catch(e => log.push(e)); "
        "Promise.reject(4).then(v => log.push('no')).catch(e => log.push('late ' + e));",
    };
    for (const char* use : uses) {
        QJSEngine own;
        own.evaluate(QString("var log = [];") + use);
        for (int round = 0; round < 20; ++round)
            QCoreApplication::sendPostedEvents();
        Script script;
        script.run(QString("var log = [];") + use);
        EXPECT_EQ(script.run("log.join('|')").toString().toStdString(),
                  own.evaluate("log.join('|')").toString().toStdString())
            << use;
    }
}

// An array of short-lived objects for each of three million rows is what a large import makes.
TEST(Script, AScriptThatMakesMillionsOfObjectsRunsToItsEnd)
{
    Script script;
    script.setTimeLimit(60s);
    EXPECT_EQ(
        script
            .run("var sum = 0; for (var i = 0; i < 3e6; ++i) { var row = {i: i, text: 'x' + i, lines: [i]}; "
                 "sum += row.lines[0] % 2; } sum")
            .toInt(),
        1500000);
}

TEST(Script, LendsPropertiesAndCallsBackLater)
{
    Script script;
    QString caption = "舊";
    QJSValue hook;
    script.set("ooKey", script.newObject()
                            .property(
                                "caption", [&] { return caption; }, [&](QString text) { caption = text; })
                            .method("onSave", [&](QJSValue function) { hook = function; }));
    script.run(
        "ooKey.caption += '新';\nooKey.onSave((a, b) => { if (!a) throw new Error('x'); return a * b; });",
        "a.js");

    EXPECT_EQ(caption, "舊新");
    EXPECT_EQ(Script::toValue(script.call(hook, 3, 1.1_d)), Value(3.3_d));
    EXPECT_EQ(failureOf([&] { script.call(hook); }).line(), 2);
}

TEST(Script, CarriesRowsBothWays)
{
    Table rows(Schema{Field::text("name", 10), Field::amount("pay"), Field::date("day"),
                      Field::logical("done"), Field::picture("photo")});
    rows.append({{"name", "王堃"},
                 {"pay", 12345678901.2345_d},
                 {"day", QDate(1955, 5, 1)},
                 {"done", true},
                 {"photo", Value(QByteArray("a\0b", 3))}});
    rows.append({{"pay", -0.1_d}});
    Script script;
    script.set("rows", rows);

    const Table same = Script::toTable(script.get("rows"), rows.schema());
    EXPECT_TRUE(std::ranges::equal(same, rows));

    const Table made = Script::toTable(
        script.run("rows.map(row => ({sum: row.pay - 0.2, year: row.day ? row.day.getFullYear() : 0}))"));
    EXPECT_EQ(made[0].integer("year"), 1955);
    EXPECT_EQ(made[1].number("sum"), -0.3_d);
}

TEST(Script, ReadsFilesInUtf8OrBig5)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.js");
    EXPECT_THROW(Script().runFile(path), ScriptFailure);
    for (const QByteArray& bytes : {QByteArray("\xef\xbb\xbf'許功蓋'"), big5::encode(u"'許功蓋'")}) {
        replaceFile(path, bytes);
        Script script;
        EXPECT_EQ(script.runFile(path).toString(), "許功蓋");
    }
}

} // namespace
} // namespace semox
