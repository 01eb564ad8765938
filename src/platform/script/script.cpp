#include "platform/script/script.h"

#include "platform/files/text_file.h"
#include "platform/script/bridge.h"
#include "platform/script/built_in.h"
#include "platform/script/guards.h"
#include "platform/script/json_bound.h"
#include "platform/script/native_walks.h"
#include "platform/script/pattern_check.h"
#include "platform/script/promises.h"
#include "platform/script/source_scan.h"
#include "platform/script/stack_guards.h"
#include "platform/script/steps.h"
#include "platform/script/watchdog.h"
#include "platform/values/big5.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QUrl>
#include <deque>
#include <limits>
#include <private/qv4engine_p.h>
#include <private/qv4functionobject_p.h>
#include <private/qv4scopedvalue_p.h>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace semox {
namespace {

const QString hostFile = "<host>";

// A thrown value that is no Error can be told from a returned one only inside the script.
const QString hostSource = R"(bridge => ({
    wrap: native => (...given) => bridge.invoke(native, given),
    define: (object, name, get, set) =>
        Object.defineProperty(object, name, {get, set, enumerable: true, configurable: true}),
    attempt: (called, ...given) => {
        try { return {value: called(...given)}; } catch (thrown) { return {failed: true, thrown}; }
    }
}))";

// A message box with more than this is no longer read, and laying it out takes minutes.
QString readable(const QString& cause)
{
    return big5::shortened(cause, 800);
}

std::chrono::milliseconds defaultLimit = std::chrono::seconds(5);

const QString tooLong = "程式執行過久,已被中止";
const QString tooLarge = "程式占用的記憶體過多,已被中止";

QString describe(const QString& file, int line, const QString& cause)
{
    const QString place = line > 0 ? QString("%1 第 %2 行").arg(file).arg(line) : file;
    return place.isEmpty() ? cause : place.trimmed() + ": " + cause;
}

// The engine's words for a stack that has no room for what is asked, in ours; what the host's own guards
// refuse is said in ours already.
QString inOurWords(const QJSValue& thrown)
{
    static const QStringList overflows{"Maximum call stack size exceeded.", "Array too large for apply()."};
    static const QRegularExpression latin("[A-Za-z]");
    const QString message = thrown.property("message").toString();
    if (message == "Maximum statement or expression depth exceeded")
        return "程式中的運算式或敘述一層套一層過深,請拆開來寫";
    if (thrown.property("name").toString() != "RangeError")
        return thrown.toString();
    if (overflows.contains(message))
        return "程式的呼叫一層套一層過深,或一次傳給函式的資料過多,已被中止";
    return message.contains(latin) ? thrown.toString() : message;
}

// The line is the innermost one of a site program, also when it was C++ that threw.
ScriptFailure failureOf(const QJSValue& thrown, const QString& file, int line = 0)
{
    if (!thrown.isError())
        return {file, line, thrown.toString()};
    const bool plain = thrown.property("name").toString() == "Error";
    const QString cause = plain ? thrown.property("message").toString() : inOurWords(thrown);
    static const QRegularExpression frame("@(.*):(\\d+)$", QRegularExpression::MultilineOption);
    for (const auto& match : frame.globalMatch(thrown.property("stack").toString()))
        if (const QString name = QUrl(match.captured(1)).fileName(); name != hostFile)
            return {name, match.captured(2).toInt(), cause};
    return {file, thrown.property("lineNumber").toInt(), cause};
}

// Site programs run in the engine's interpreter (see interpretPrograms). The engine reads that setting only
// when the first engine of the process is made, which need not be one of ours, so each of ours sets the
// figure again before it runs anything.
void interpretFromNowOn()
{
    if (int* const threshold = engineCompileThreshold())
        *threshold = std::numeric_limits<int>::max();
}

// The host's own long loops are compiled all the same, since interpreted they take twice what the engine's
// own built-ins take: what the warming function calls is compiled as it is called. That is safe where what
// stops compiled code hands back is never read: such a function is called only by the host's own script,
// which the engine interprets and which holds no try, so that a stop unwinds it and its caller is handed
// undefined.
void compileTheHostsOwn(const QJSValue& warming)
{
    int* const threshold = engineCompileThreshold();
    if (!threshold)
        return;
    *threshold = 0;
    warming.call();
    interpretFromNowOn();
}

// Checks a text that a program hands to eval, given the engine's key (checkText(text, key) in
// sourceGuardSource). It is a function of the engine's own, not lent through the bridge like the others: a
// program may hand eval a short text a thousand times in a loop, and a call through the bridge costs as much
// as the check of such a text. Nothing that it throws crosses the engine.
QV4::ReturnedValue checkedText(const QV4::FunctionObject* called, const QV4::Value*, const QV4::Value* given,
                               int count)
{
    QV4::ExecutionEngine* const engine = called->engine();
    if (count < 2 || !given[0].isString() || !given[1].isString())
        return engine->throwTypeError();
    QString cause;
    try {
        Script::checkBounds(0); // a program once stopped begins nothing more
        const QString text = given[0].toQString();
        const ScannedSource scan = scanSource(text, given[1].toQString());
        if (!scan.refusedLine)
            return scan.source.constData() == text.constData()
                       ? given[0].asReturnedValue()
                       : QV4::Value::fromHeapObject(engine->newString(scan.source)).asReturnedValue();
        cause = scan.cause;
    } catch (const std::exception& failure) {
        cause = QString::fromUtf8(failure.what());
    } catch (...) {
        cause = "未預期的錯誤";
    }
    return engine->throwError(cause);
}

} // namespace

// Where the engine keeps how often a function must have been called before it compiles it. The engine's
// own header keeps it private; it is a figure of the engine's library, which exports it by this name.
int* engineCompileThreshold()
{
    static const char* const name = "_ZN3QV415ExecutionEngine23s_jitCallCountThresholdE";
#ifdef Q_OS_WIN
    HMODULE library = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&QJSEngine::staticMetaObject), &library))
        return nullptr;
    return reinterpret_cast<int*>(GetProcAddress(library, name));
#else
    return static_cast<int*>(dlsym(RTLD_DEFAULT, name));
#endif
}

ScriptFailure::ScriptFailure(const QString& file, int line, const QString& cause)
    : Failure(describe(file, line, readable(cause))), file_(file), line_(line), cause_(readable(cause))
{
}

struct Script::Engine {
    Engine()
    {
        interpretFromNowOn();
        auto* bridge = new ScriptBridge(
            &js, [this](int native, const QJSValue& given) { return invoke(native, given); });
        host = js.evaluate(hostSource, hostFile).call({js.newQObject(bridge)});
        const QJSValue wrap = host.property("wrap");
        const auto lend = [&](Native native) {
            natives.push_back(std::move(native));
            return wrap.call({static_cast<int>(natives.size()) - 1});
        };
        const QJSValue need = lend([this](const QJSValueList& given) {
            if (watchdog && !watchdog->fits(qint64(std::min(given.value(0).toNumber(), 1e18))))
                throw Failure(tooLarge);
            return QJSValue();
        });
        const QJSValue room = lend(
            [this](const QJSValueList&) { return QJSValue(watchdog ? double(watchdog->room()) : 1e18); });
        const QJSValue measure =
            lend([](const QJSValueList& given) { return QJSValue(checkPattern(given.value(0).toString())); });
        const QJSValue keys = js.evaluate(nativeWalkSource, hostFile).call({js.globalObject(), measure});
        const QJSValue jsonFits = lend([this](const QJSValueList& given) {
            const qint64 left = watchdog ? watchdog->room() : Watchdog::mostGrowth;
            return QJSValue(jsonFitsBare(js, given.value(0), given.value(1), left, given.value(2)));
        });
        // In the count's units: two a character, as for a text the replacer returns, and the given
        // number for each hole.
        const QJSValue jsonMore = lend([this](const QJSValueList& given) {
            const JsonUnseen unseen = jsonUnseen(js, given.value(0));
            return QJSValue(double(unseen.characters * 2 + unseen.holes * given.value(1).toInt()));
        });
        const QJSValue tools = js.evaluate(guardSource, hostFile)
                                   .call({js.globalObject(), need, room, jsonFits, jsonMore,
                                          jsonTextMeasurer(js), wrapperTeller(js)});
        const QJSValue measureJson = lend([this](const QJSValueList& given) {
            const JsonHeld held = jsonHeld(given.value(0).toString());
            QJSValue figures = js.newArray(2);
            figures.setProperty(0, double(held.held));
            figures.setProperty(1, held.levels);
            return figures;
        });
        js.evaluate(stackGuardSource, hostFile).call({js.globalObject(), measureJson, jsonLevels});
        const QJSValue normalize = lend([](const QJSValueList& given) {
            return QJSValue(normalized(given.value(0).toString(), given.value(1).toString()));
        });
        const QJSValue encoded = lend([](const QJSValueList& given) {
            return QJSValue(double(encodedLength(given.value(0).toString(), given.value(1).toString())));
        });
        compileTheHostsOwn(js.evaluate(stepSource, hostFile)
                               .call({js.globalObject(), tools, normalize, encoded, plainElementsReader(js),
                                      runMerger(js)}));
        jobs = js.evaluate(promiseSource, hostFile).call({js.globalObject(), keys});
        const QJSValue checkText = builtInFunction(js, QStringLiteral("checkText"), checkedText, 2);
        const QJSValue checkFunction = lend([this](const QJSValueList& given) {
            const ScannedFunction scan = scanFunction(given.value(0).toString(), given.value(1).toString(),
                                                      given.value(2).toString(), key);
            if (scan.refusedLine)
                throw Failure(scan.cause);
            QJSValue made = js.newArray(2);
            made.setProperty(0, scan.parameters);
            made.setProperty(1, scan.body);
            return made;
        });
        evalState =
            js.evaluate(sourceGuardSource, hostFile).call({js.globalObject(), checkText, checkFunction, key});
    }

    // No C++ exception may cross the engine. A call that the program makes once it has been stopped would
    // begin what it could no longer finish.
    QJSValue invoke(int native, const QJSValue& given)
    {
        if (watchdog && watchdog->hasStopped()) {
            js.throwError(tooLong);
            return {};
        }
        const QJSValueList arguments = toList(given);
        QJSValue result;
        try {
            result = natives.at(native)(arguments);
        } catch (const std::exception& failure) {
            js.throwError(QString::fromUtf8(failure.what()));
        } catch (...) {
            js.throwError(QString("未預期的錯誤"));
        }
        return result;
    }

    // The work describes what the script threw within it too, since a thrown value's toString is script.
    // What the program left for later runs before the outermost run ends, within its bounds; what a failed
    // or stopped run left is not run at all.
    QJSValue timed(const std::function<QJSValue()>& work)
    {
        QJSValue result;
        Watchdog::Stop stopped = Watchdog::Stop::None;
        const bool outermost = watchdog == nullptr;
        // A run that was stopped between an arming of eval and its look-up leaves no arming behind.
        evalState.setProperty("armed", false);
        const auto forget = qScopeGuard([&] {
            evalState.setProperty("armed", false);
            if (outermost)
                jobs.property("drop").call();
        });
        {
            Watchdog own(js, limit, growth, watchdog);
            const QScopedValueRollback<Watchdog*> innermost(watchdog, &own);
            const QScopedValueRollback<Watchdog*> running(ScriptRunning::innermost, &own);
            try {
                result = work();
                if (outermost)
                    runJobs();
            } catch (const ScriptFailure&) {
                if (own.stopped() == Watchdog::Stop::None)
                    throw;
            }
            stopped = own.stopped();
        }
        if (stopped == Watchdog::Stop::Memory) {
            result = QJSValue();
            js.collectGarbage();
            throw ScriptFailure(file, 0, tooLarge);
        }
        if (stopped == Watchdog::Stop::Time)
            throw ScriptFailure(file, 0, tooLong);
        return result;
    }

    // A job that fails, or a promise rejected that nothing takes up, fails the run as the main text would.
    void runJobs()
    {
        const QJSValue outcome = jobs.property("run").call();
        if (outcome.isError())
            throw failureOf(outcome, file);
        if (outcome.property("failed").toBool())
            throw failureOf(outcome.property("thrown"), file);
    }

    QJSValue tidied(const std::function<QJSValue()>& work)
    {
        if (watchdog || !tidy)
            return work();
        auto failed = qScopeGuard([this] { tidy(false); });
        const QJSValue result = work();
        failed.dismiss();
        tidy(true);
        return result;
    }

    std::function<void(bool)> tidy;
    std::deque<Native> natives; // a running one may add others
    QJSEngine js;
    QJSValue host;
    QJSValue jobs; // of the promises
    // What arms the engine's own eval for a call that a scanned text writes: made anew for each engine, and
    // known only to the host and to the texts that it rewrites.
    const QString key = [] {
        QString key;
        for (int i = 0; i < 4; ++i)
            key += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
        return key;
    }();
    QJSValue evalState;
    QString file; // the program that ran last
    std::chrono::milliseconds limit = defaultLimit;
    qint64 growth = Watchdog::mostGrowth;
    Watchdog* watchdog = nullptr;
};

// Compiled code that the watchdog stops hands its caller whatever it last held in place of a value, where the
// interpreter hands it undefined; the engine's own call of a constructor, and many of its built-ins that call
// a function back, look only whether something was thrown and then read that as a value, which crashed the
// whole program now and then when a chain of promise jobs was stopped. So programs run in the interpreter,
// which costs about a tenth more on a long program. It is chosen once, before the first engine is made.
static void interpretPrograms()
{
    static const bool chosen = [] {
        if (!qEnvironmentVariableIsSet("QV4_FORCE_INTERPRETER"))
            qputenv("QV4_FORCE_INTERPRETER", "1");
        return true;
    }();
    (void)chosen;
}

Script::Script() : engine_((interpretPrograms(), std::make_unique<Engine>())) {}

std::vector<Watchdog*>& Watchdog::running()
{
    thread_local std::vector<Watchdog*> running;
    return running;
}

ClerksTurn::ClerksTurn()
{
    for (Watchdog* watchdog : Watchdog::running()) {
        paused_.emplace_back(watchdog, watchdog->isPaused());
        watchdog->setPaused(true);
    }
}

ClerksTurn::~ClerksTurn()
{
    for (const auto& [watchdog, was] : paused_)
        watchdog->setPaused(was);
}

Script::~Script() = default;

void Script::checkSyntax(const QString& source, const QString& file)
{
    interpretPrograms();
    if (const ScannedSource scan = scanSource(source); scan.refusedLine)
        throw ScriptFailure(QFileInfo(file).fileName(), scan.refusedLine, scan.cause);
    QJSEngine js;
    const QJSValue thrown = js.evaluate("throw 0;" + source);
    if (thrown.isError())
        throw ScriptFailure(QFileInfo(file).fileName(), thrown.property("lineNumber").toInt(),
                            inOurWords(thrown));
}

void Script::setTimeLimit(std::chrono::milliseconds limit)
{
    engine_->limit = limit;
}

void Script::setDefaultTimeLimit(std::chrono::milliseconds limit)
{
    defaultLimit = limit;
}

void Script::checkBounds(qint64 growth)
{
    Watchdog* const watchdog = ScriptRunning::innermost;
    if (watchdog && watchdog->hasStopped())
        throw Failure(tooLong);
    if (watchdog && growth > 0 && !watchdog->fits(growth))
        throw Failure(tooLarge);
}

void Script::setMemoryLimit(qint64 growth)
{
    engine_->growth = growth;
}

QJSValue Script::run(const QString& source, const QString& file)
{
    const QString name = engine_->file = QFileInfo(file).fileName();
    return engine_->tidied([&] {
        return engine_->timed([&] {
            const ScannedSource scan = scanSource(source, engine_->key);
            if (scan.refusedLine)
                throw ScriptFailure(name, scan.refusedLine, scan.cause);
            QStringList frames; // "function:line:column:file"
            const QJSValue result = engine_->js.evaluate(scan.source, name, 1, &frames);
            if (!frames.isEmpty() || result.isError())
                throw failureOf(result, name, std::abs(frames.value(0).section(':', 1, 1).toInt()));
            return result;
        });
    });
}

QJSValue Script::runFile(const QString& path)
{
    QString source;
    try {
        source = readTextFile(path);
    } catch (const Failure& failure) {
        throw ScriptFailure(QFileInfo(path).fileName(), 0, failure.message());
    }
    return run(source, path);
}

QJSValue Script::apply(const QJSValue& function, const QJSValueList& arguments)
{
    // An object's text would be the script's own code, run outside any limit.
    if (!function.isCallable())
        throw ScriptFailure(engine_->file, 0,
                            (function.isObject() ? "物件" : function.toString()) + " 不是函式");
    const QJSValue attempt = engine_->host.property("attempt");
    return engine_->tidied([&] {
        return engine_->timed([&] {
            const QJSValue outcome = attempt.call(QJSValueList{function} + arguments);
            if (outcome.property("failed").toBool())
                throw failureOf(outcome.property("thrown"), engine_->file);
            return outcome.property("value");
        });
    });
}

void Script::whenRunEnds(std::function<void(bool)> tidy)
{
    engine_->tidy = std::move(tidy);
}

QJSValue Script::get(const QString& name) const
{
    return globals().property(name);
}

QJSValue Script::globals() const
{
    return engine_->js.globalObject();
}

QJSEngine& Script::engine()
{
    return engine_->js;
}

ScriptObject Script::globalObject()
{
    return {*this, globals()};
}

ScriptObject Script::newObject()
{
    return {*this, engine_->js.newObject()};
}

QJSValue Script::nativeFunction(Native native)
{
    engine_->natives.push_back(std::move(native));
    return engine_->host.property("wrap").call({static_cast<int>(engine_->natives.size()) - 1});
}

void Script::defineProperty(const QJSValue& object, const QString& name, const QJSValue& get,
                            const QJSValue& set)
{
    engine_->host.property("define").call({object, name, get, set});
}

} // namespace semox
