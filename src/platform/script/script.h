// The host of site programs: a JavaScript engine to which C++ lends functions and objects.
//
//     script.define("getmark", [](int position, int width) { return flags.at({1, position, width}); });
//     script.set("ooKey", script.newObject()
//                             .property("caption", [&] { return caption; }, [&](QString text) { caption =
//                             text; }) .method("onSave", [&](QJSValue function) { hook = function; }));
//     script.runFile(path);
//     script.call(hook, record);
//
// A lambda may take Value, QString, Decimal, QDate, int, bool, QStringList, Values, Table and QJSValue; an
// argument that the script leaves out is empty. It may return nothing or whatever toJs() takes. What it
// throws becomes an Error in the script.
#pragma once

#include "platform/values/table.h"

#include <QJSValue>
#include <chrono>

namespace semox {

// A program has a syntax error, threw, or ran too long.
// Where the engine keeps how often a function must have been called before it compiles it, for every engine
// of the process; null where the engine's library does not tell. Site programs set it for their own engines.
int* engineCompileThreshold();

class ScriptFailure : public Failure {
public:
    ScriptFailure(const QString& file, int line, const QString& cause);

    const QString& file() const { return file_; } // without its folder
    int line() const { return line_; }            // 0 when it is not known
    const QString& cause() const { return cause_; }

private:
    QString file_;
    int line_;
    QString cause_;
};

class ScriptObject;
class Watchdog;

// While a window that a site program opened waits for the clerk's answer, the program's clock stands.
class ClerksTurn {
public:
    ClerksTurn();
    ~ClerksTurn();
    ClerksTurn(const ClerksTurn&) = delete;
    ClerksTurn& operator=(const ClerksTurn&) = delete;

private:
    std::vector<std::pair<Watchdog*, bool>> paused_;
};

// It must outlive every call that runs in it.
class Script {
public:
    using Native = std::function<QJSValue(const QJSValueList& arguments)>;

    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Runs nothing. Throws ScriptFailure.
    static void checkSyntax(const QString& source, const QString& file);
    // Of the wall time of one run() or call(), in the script and in what it calls, but for the clerk's turns.
    void setTimeLimit(std::chrono::milliseconds limit);
    // By how many bytes the program may grow while the script runs.
    void setMemoryLimit(qint64 growth);
    // For the scripts made from now on.
    static void setDefaultTimeLimit(std::chrono::milliseconds limit);
    // For a long step in C++ that a program called, between its pieces: throws Failure once the run has been
    // stopped, or when it may not grow by so many bytes more.
    static void checkBounds(qint64 growth = 0);

    // These throw ScriptFailure. A program gives the value of its last statement.
    QJSValue run(const QString& source, const QString& file = {});
    QJSValue runFile(const QString& path);
    QJSValue apply(const QJSValue& function, const QJSValueList& arguments);
    QJSValue call(const QJSValue& function, const auto&... arguments)
    {
        return apply(function, {toJs(arguments)...});
    }

    // Called when an outermost run or call is over, to let go of what the program still holds.
    void whenRunEnds(std::function<void(bool succeeded)> tidy);

    // Global names.
    QJSValue get(const QString& name) const;
    void set(const QString& name, const auto& value) { globals().setProperty(name, toJs(value)); }
    void define(const QString& name, auto lambda) { set(name, function(std::move(lambda))); }

    ScriptObject globalObject(); // for a global name that is a property
    ScriptObject newObject();
    QJSValue function(auto lambda) { return typed(std::function(std::move(lambda))); }
    // For any number of arguments.
    QJSValue nativeFunction(Native native);

    // A number is exact up to 15 digits, a date is a Date at local midnight and the empty date null.
    QJSValue toJs(const Value& value);
    QJSValue toJs(const Values& values);
    QJSValue toJs(const std::vector<Values>& rows);
    QJSValue toJs(const Record& record); // a copy, with the field names as properties
    QJSValue toJs(const Table& rows);    // an array of such copies
    QJSValue toJs(const QStringList& texts);
    QJSValue toJs(const ScriptObject& object);
    QJSValue toJs(const std::same_as<QJSValue> auto& value) { return value; }
    template <class Held>
    QJSValue toJs(const std::optional<Held>& value)
    {
        return value ? toJs(*value) : QJSValue(QJSValue::NullValue);
    }

    // Null and undefined are the empty text. Throws Failure for NaN or a number too large to hold.
    static Value toValue(const QJSValue& value);
    static Values toValues(const QJSValue& object);
    // Fields that the object lacks stay empty.
    static Record toRecord(const QJSValue& object, const Schema& schema);
    // The columns are the objects' properties: as the schema has them, or else of their first value's kind.
    static Table toTable(const QJSValue& array, const Schema& known = {});
    static QJSValueList toList(const QJSValue& array);

    template <class Wanted>
    static Wanted to(const QJSValue& value);

private:
    friend class ScriptObject;

    QJSEngine& engine();
    QJSValue globals() const;
    void defineProperty(const QJSValue& object, const QString& name, const QJSValue& get,
                        const QJSValue& set);
    template <class Result, class... Parameters>
    QJSValue typed(std::function<Result(Parameters...)> lambda);

    struct Engine;
    std::unique_ptr<Engine> engine_;
};

// An object of the script whose properties and methods lead to C++. Copies name the same object.
class ScriptObject {
public:
    ScriptObject(Script& script, QJSValue object) : script_(&script), object_(std::move(object)) {}

    const QJSValue& js() const { return object_; }

    ScriptObject& set(const QString& name, const auto& value)
    {
        object_.setProperty(name, script_->toJs(value));
        return *this;
    }
    ScriptObject& method(const QString& name, auto lambda)
    {
        return set(name, script_->function(std::move(lambda)));
    }
    ScriptObject& property(const QString& name, auto get, auto set)
    {
        script_->defineProperty(object_, name, script_->function(std::move(get)),
                                script_->function(std::move(set)));
        return *this;
    }
    // Assigning to it is an error in the script.
    ScriptObject& property(const QString& name, auto get)
    {
        return property(name, std::move(get), [name] { throw Failure(name + " 是唯讀的屬性"); });
    }

private:
    Script* script_;
    QJSValue object_;
};

template <class Wanted>
Wanted Script::to(const QJSValue& value)
{
    if constexpr (std::same_as<Wanted, QJSValue>)
        return value;
    else if constexpr (std::same_as<Wanted, bool>)
        return value.toBool();
    else if constexpr (std::same_as<Wanted, int>)
        return toValue(value).integer();
    else if constexpr (std::same_as<Wanted, QString>)
        return toValue(value).text();
    else if constexpr (std::same_as<Wanted, Decimal>)
        return toValue(value).number();
    else if constexpr (std::same_as<Wanted, QDate>)
        return toValue(value).date();
    else if constexpr (std::same_as<Wanted, Values>)
        return toValues(value);
    else if constexpr (std::same_as<Wanted, Table>)
        return toTable(value);
    else if constexpr (std::same_as<Wanted, QStringList>) {
        QStringList texts;
        for (const QJSValue& item : toList(value))
            texts << to<QString>(item);
        return texts;
    } else
        return toValue(value);
}

template <class Result, class... Parameters>
QJSValue Script::typed(std::function<Result(Parameters...)> lambda)
{
    return nativeFunction([=, this](const QJSValueList& given) {
        const auto invoke = [&]<std::size_t... index>(std::index_sequence<index...>)->Result
        {
            return lambda(to<std::decay_t<Parameters>>(given.value(index))...);
        };
        if constexpr (std::is_void_v<Result>) {
            invoke(std::index_sequence_for<Parameters...>());
            return QJSValue();
        } else
            return this->toJs(invoke(std::index_sequence_for<Parameters...>()));
    });
}

} // namespace semox
