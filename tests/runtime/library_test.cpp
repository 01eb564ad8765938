/*
 * Runs calls from the site's script library as program text and compares what comes back with
 * fixed values. The lookups and the log work on an installation that is made anew for the test, so
 * a test inserts the rows it needs before its first call. Tables of calls and results go through
 * one helper; the tests that expect a refusal or a stop run the script themselves, because they
 * need the exception.
 */
#include "fixture.h"
#include "runtime/audit.h"
#include "runtime/ui/site_program.h"
#include "support/timing.h"

namespace semox {
namespace {

struct Library : InSession {
    // EXPECT_EQ does not leave the loop, so one wrong result still lets the later calls run; the
    // streamed call tells which one failed.
    void expect(std::initializer_list<std::pair<const char*, Value>> cases)
    {
        for (const auto& [call, result] : cases)
            EXPECT_EQ(Script::toValue(script->run(call)), result) << call;
    }

    // Made after the session in the base and destroyed before it.
    std::unique_ptr<Script> script = newSiteScript();
};

TEST_F(Library, ChecksIdentityNumbers)
{
    // The sum for A123456789 takes A as 10, so 1 + 0*9, then the digits by 8,7,6,5,4,3,2,1,1: 130
    // in all, a multiple of ten. With 8 as the last digit it is 129 and fails.
    expect({
        {"chkid('P', ' a123456789 ')", true},
        {"chkid('P', 'A123456788')", false},
        {"chkid('P', 'I100000003')", true},
        {"chkid('P', 'W100000001')", true},
        {"chkid('P', 'A12345678xx9')", true},
        {"chkid('P', '1123456789')", false},
        {"chkid('P', '')", false},
        {"chkid('C', '10000009')", true},
        {"chkid('C', '10000078')", true},
        {"chkid('C', '10000008')", false},
        {"chkid('C', '0000000')", false},
        {"chkid('C', '0000000甲')", false},
        {"chkid('P', 'A1234甲0045')", false},
        {"chkid('X', 'A123456789')", false},
    });
}

TEST_F(Library, WritesNumbersAndDates)
{
    // In ntop a digit picks the character at its own place, counted from zero: 3.50 gives D, a
    // blank for the point, F and A. Year 113 is 2024, a leap year. Script months start at zero, so
    // month 4 is May. An amount that rounds to zero loses its minus sign.
    expect({
        {"getimk(10, '3')", "999999.999"},
        {"getimk(4, ' ')", "9999"},
        {"getpiccomma(8, 0)", "9,999,999"},
        {"getpiccomma(10, 2)", "999,999.99"},
        {"getcomma(-1234.5, 10, 2)", "   -1,234.50"},
        {"getcomma(-0.4, 3, 0)", "  0"},
        {"ntop(3.5, 'ABCDEFGHIJ', '2')", "D FA"},
        {"ntop(10, '1234567890', '0')", "00"},
        {"GetMmaxday('0', '113', '02')", 29},
        {"GetMmaxday('2', '2023', '02')", 28},
        {"capdate(new Date(2024, 4, 5))", "MAY 5 ,2024"},
        {"getNmark('5', 1, 2) + getmark(396, 3)", "A0365"},
        {"_xtoday", session.today()},
    });
}

TEST_F(Library, LooksUpTheFirstMatch)
{
    // A1 stands twice to show which row wins, and A10 shows whether a search takes the start of a
    // number for the whole. Only getbfldname does: A1 finds S1, S2 and S3 there.
    for (const auto& [number, line] : {std::pair{"A1", 1}, {"A1", 2}, {"A10", 3}})
        session.store().insert(
            "SEPITEM", {{"tradeno", number}, {"line_no", line}, {"salesno", QString("S%1").arg(line)}});
    session.store().insert("SITEM", {{"sitemno", "A01"}, {"itemname", "底薪"}});
    expect({
        {"getname('A1  ', 'sepitem', 'tradeno', 'salesno')", "S1"},
        {"getname('A', 'sepitem', 'tradeno', 'line_no')", ""},
        {"getfldname('A', 'sepitem', 'tradeno', 'line_no')", 0},
        {"get2fldname('A1', 2, 'sepitem', 'tradeno', 'line_no', 'salesno')", "S2"},
        {"getseekname('A01', 'sitem', '', 'itemname', 'sitemn')", "底薪"},
        {"getbfldname('A1', 'sepitem', 'tradeno', 'tradeno+salesno', 'C', 1)", "A1S1"},
        {"getbfldname('A1', 'sepitem', 'tradeno', 'salesno', 'C', 5)", "S1,S2,S3,"},
        {"getbfldname('A1 ', 'sepitem', 'tradeno', 'line_no', 'N', 5)", 2},
        {"getbfldname(' ', 'sepitem', 'tradeno', 'salesno', 'C', 5)", ""},
    });
}

TEST_F(Library, NeverReachesAPassword)
{
    // The column is refused as the result, as the search field and inside an expression, in either
    // letter case.
    for (const char* call :
         {"getname('amy', 'usermark', 'logno', 'LOGID')", "getfldname('x', 'USERMARK_V', 'logid', 'logno')",
          "getseekname('amy', 'usermark', '', 'logid', 'logno')",
          "getbfldname('a', 'usermark', 'logno', 'logno + logid', 'C', 1)",
          "getbfldname('$', 'usermark', 'logid', 'logno', 'C', 1)",
          "getbotno('usermark', 'logid', 'A', '1')"})
        EXPECT_THAT([&] { script->run(call); },
                    testing::ThrowsMessage<ScriptFailure>(testing::HasSubstr("密碼")))
            << call;
}

// The clock that stops a program counts the library's time too; the rows written until then are whole.
TEST_F(Library, ALoopAroundALibraryCallStopsInTime)
{
    using namespace std::chrono_literals;
    // With this flag at 0 insertlog writes nothing, and the log read below would be missing.
    setFlag({1, 104}, "1");
    session.store().insert("SITEM", {{"sitemno", "A01"}, {"itemname", "底薪"}});
    script->setTimeLimit(300ms);
    for (const char* loop : {"for (;;) insertlog('a', 'b', 'c', 'd', 'e')",
                             "for (;;) getname('A01', 'sitem', 'sitemno', 'itemname')"}) {
        const ProcessorTimer timer;
        EXPECT_THAT([&] { script->run(loop); },
                    testing::ThrowsMessage<ScriptFailure>(testing::HasSubstr("程式執行過久,已被中止")))
            << loop;
        EXPECT_LT(timer.elapsed(), 1500) << loop;
    }
    // The loop over the rows would pass on an empty log, so the log must first be shown to hold
    // some.
    const Table log = Store(session.installation().auditFile(), auditCatalogue()).from("sysvqlog").rows();
    ASSERT_GT(log.size(), 0);
    for (const Record& row : log)
        ASSERT_EQ(row.text("sysname") + row.text("tradeno") + row.text("cmdname") + row.text("okmark") +
                      row.text("transnote"),
                  "abcde");
}

} // namespace
} // namespace semox
