#include "platform/script/script.h"

#include "platform/files/atomic_file.h"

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

TEST(Script, ChecksSyntaxWithoutRunning)
{
    EXPECT_NO_THROW(Script::checkSyntax("missing(); while (true) {}", "a.js"));
    EXPECT_EQ(failureOf([] { Script::checkSyntax("var a;\nif (a {}", "a.js"); }).line(), 2);
}

TEST(Script, StopsEndlessLoopsButWaitsForNativeCalls)
{
    Script script;
    script.setTimeLimit(150ms);
    script.define("wait", [] { QThread::msleep(400); });
    script.define("idle", [] {});
    script.define("nested", [&](QJSValue function) { script.call(function); });
    for (const char* endless : {"while (true) {}", "for (;;) idle();", "nested(() => { for (;;); })",
                                "for (;;) try { for (;;); } catch (e) {}"})
        EXPECT_THAT(failureOf([&] { script.run(endless); }).what(), HasSubstr("過久")) << endless;
    EXPECT_EQ(script.run("wait(); nested(wait); var n = 0; while (n < 1000) ++n; n").toInt(), 1000);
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
    EXPECT_LT(long_.message().size(), 1000);
    EXPECT_THAT(long_.what(), HasSubstr("xxx…"));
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
