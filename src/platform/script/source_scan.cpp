#include "platform/script/source_scan.h"

#include "platform/script/pattern_check.h"

#include <QSet>
#include <QThread>
#include <algorithm>
#include <optional>
#include <private/qqmljsast_p.h>
#include <private/qqmljsastvisitor_p.h>
#include <private/qqmljsengine_p.h>
#include <private/qqmljslexer_p.h>
#include <private/qqmljsparser_p.h>
#include <vector>

namespace semox {
namespace {

using namespace QQmlJS;

const QString tooManyListed =
    QString("程式中一處列出的項目過多(陣列、物件、引數或宣告的名稱,一個函式內合計超過 "
            "%1 項),請把資料分成幾段,或改由資料檔讀入")
        .arg(mostListed);
const QString tooDeep = QString("程式中的括號一層套一層過深(超過 %1 層),請拆開來寫").arg(mostNested);
const QString tooDeepExpression = "程式中的運算式或敘述一層套一層過深,請拆開來寫";
const QString tooManySubstituted =
    QString("程式中一個樣板字串裡的 ${} 過多(超過 %1 處),請分成幾段再接起來").arg(mostSubstituted);

struct Edit {
    qsizetype at;
    qsizetype removed;
    QString inserted;
};

struct Reading {
    int refusedLine = 0;
    QString cause;
    std::vector<Edit> edits; // in the order made; sorted by place before they are applied
};

// Walks the tree that the engine compiles. The lists that it counts are the ones that the engine lays out
// on its stack when it runs the code: an element counts from where it is reached to the end of its list, a
// list inside a list counting with it, and the names that a function declares count for all of it.
class Walk final : public AST::Visitor {
public:
    Walk(const QString& text, const QString& key) : text_(text), key_(key) { frames_.push_back(0); }

    Reading reading;

    // A text with a name eval bound where it could not be rewritten is only checked.
    void walk(AST::Node* root)
    {
        AST::Node::accept(root, this);
        if (unplaced_)
            reading.edits.clear();
    }

    bool preVisit(AST::Node*) override { return !reading.refusedLine; }
    void throwRecursionDepthError() override { refuse(tooDeepExpression); }

    bool visit(AST::IdentifierExpression* name) override
    {
        seen(name->identifierToken);
        checkName(name->name);
        if (!callees_.contains(name))
            renameEval(name->name, name->identifierToken);
        return false;
    }

    bool visit(AST::StringLiteral* literal) override { return seen(literal->literalToken); }
    bool visit(AST::NumericLiteral* literal) override { return seen(literal->literalToken); }

    // The engine compiles every pattern written in the text before any of it runs.
    bool visit(AST::RegExpLiteral* literal) override
    {
        seen(literal->literalToken);
        if (const QString refusal = checkPattern(literal->pattern); !refusal.isEmpty())
            refuse(refusal);
        return false;
    }

    // Within a with statement its object stands in front of the global names, so that it could stand in for
    // those that arm the engine's own eval: there the text stays as it is, and eval is the checked one.
    bool visit(AST::WithStatement* with) override
    {
        seen(with->withToken);
        AST::Node::accept(with->expression, this);
        ++withs_;
        AST::Node::accept(with->statement, this);
        --withs_;
        return false;
    }

    bool visit(AST::PatternElement* element) override
    {
        bound(element);
        return true;
    }

    // {eval} names a property eval, whose value is the checked eval.
    bool visit(AST::PatternProperty* property) override
    {
        const SourceLocation key = property->name ? property->name->propertyNameToken : SourceLocation();
        const auto* value = AST::cast<AST::IdentifierExpression*>(property->initializer);
        const QStringView name =
            property->bindingIdentifier.isEmpty() && value ? value->name : property->bindingIdentifier;
        const qsizetype at = property->bindingIdentifier.isEmpty() && value
                                 ? qsizetype(value->identifierToken.offset)
                                 : placeOf(property);
        if (name == u"eval" && rewriting() && key.isValid() && at == qsizetype(key.offset)) {
            edited_.insert(key.offset);
            reading.edits.push_back(
                {key.offset, key.length, text_.mid(key.offset, key.length) + ": " + checkedEvalName});
        }
        bound(property);
        return true;
    }

    bool visit(AST::FunctionDeclaration* function) override
    {
        declare(1);
        return visit(static_cast<AST::FunctionExpression*>(function));
    }
    void endVisit(AST::FunctionDeclaration* function) override
    {
        endVisit(static_cast<AST::FunctionExpression*>(function));
    }

    // A method's name is its property's; only a function's own name binds.
    bool visit(AST::FunctionExpression* function) override
    {
        seen(function->lparenToken);
        if (function->identifierToken.isValid()) {
            checkName(function->name);
            renameEval(function->name, function->identifierToken);
        }
        frames_.push_back(0);
        return open();
    }
    void endVisit(AST::FunctionExpression*) override
    {
        frames_.pop_back();
        close();
    }

    bool visit(AST::ClassDeclaration* declared) override
    {
        declare(1);
        return visit(static_cast<AST::ClassExpression*>(declared));
    }
    void endVisit(AST::ClassDeclaration*) override { close(); }

    bool visit(AST::ClassExpression* made) override
    {
        seen(made->classToken);
        if (made->identifierToken.isValid()) {
            checkName(made->name);
            renameEval(made->name, made->identifierToken);
        }
        if (!open())
            return false;
        AST::Node::accept(made->heritage, this);
        int members = 0;
        for (AST::ClassElementList* it = made->elements; it && !reading.refusedLine; it = it->next) {
            ++members;
            hold();
            AST::Node::accept(it->property, this);
        }
        held_ -= members;
        return false;
    }
    void endVisit(AST::ClassExpression*) override { close(); }

    bool visit(AST::ArrayPattern* array) override
    {
        seen(array->lbracketToken);
        if (!open())
            return false;
        int elements = 0;
        for (AST::PatternElementList* it = array->elements; it && !reading.refusedLine; it = it->next) {
            for (AST::Elision* hole = it->elision; hole && !reading.refusedLine; hole = hole->next) {
                seen(hole->commaToken);
                ++elements;
                hold();
            }
            if (it->element) {
                ++elements;
                hold();
                AST::Node::accept(it->element, this);
            }
        }
        held_ -= elements;
        return false;
    }
    void endVisit(AST::ArrayPattern*) override { close(); }

    bool visit(AST::ObjectPattern* object) override
    {
        seen(object->lbraceToken);
        if (!open())
            return false;
        int properties = 0;
        for (AST::PatternPropertyList* it = object->properties; it && !reading.refusedLine; it = it->next) {
            ++properties;
            hold();
            AST::Node::accept(it->property, this);
        }
        held_ -= properties;
        return false;
    }
    void endVisit(AST::ObjectPattern*) override { close(); }

    // A call eval(…), also (eval)(…), is a direct eval, unless it spreads its arguments or is optional.
    bool visit(AST::CallExpression* call) override
    {
        seen(call->lparenToken);
        if (!open())
            return false;
        AST::ExpressionNode* callee = call->base;
        while (auto* nested = AST::cast<AST::NestedExpression*>(callee))
            callee = nested->expression;
        auto* name = AST::cast<AST::IdentifierExpression*>(callee);
        if (name && name->name == u"eval" && !call->isOptional && !spreads(call->arguments) && rewriting()) {
            // The arguments come first, then the engine looks eval up: so the call arms last, and the
            // look-up is the next step.
            callees_.insert(name);
            // The engine gives a function whose text calls eval( the room for what such a call declares, so
            // (eval)(…) is written eval(…), as the language reads it. The line breaks around it move behind
            // it, where no semicolon is inserted, so that what follows keeps its line.
            if (auto* outer = AST::cast<AST::NestedExpression*>(call->base)) {
                const quint32 from = outer->lparenToken.offset;
                const quint32 to = outer->rparenToken.end();
                const SourceLocation& at = name->identifierToken;
                reading.edits.push_back({from, at.offset - from, " "});
                reading.edits.push_back(
                    {at.end(), to - at.end(), lineEnds(QStringView(text_).mid(from, to - from))});
            }
            reading.edits.push_back({call->lparenToken.end(), 0,
                                     QString("%1(\"%2\"%3").arg(armName, key_, call->arguments ? ", " : "")});
            reading.edits.push_back({call->rparenToken.offset, 0, ")"});
        }
        AST::Node::accept(call->base, this);
        arguments(call->arguments);
        return false;
    }
    void endVisit(AST::CallExpression*) override { close(); }

    bool visit(AST::NewMemberExpression* made) override
    {
        seen(made->lparenToken);
        if (!open())
            return false;
        AST::Node::accept(made->base, this);
        arguments(made->arguments);
        return false;
    }
    void endVisit(AST::NewMemberExpression*) override { close(); }

    // A tagged template is called with each substitution as an argument.
    bool visit(AST::TemplateLiteral* first) override
    {
        seen(first->literalToken);
        int substitutions = 0;
        for (AST::TemplateLiteral* it = first; it; it = it->next)
            substitutions += it->expression != nullptr;
        if (substitutions > mostSubstituted) {
            refuse(tooManySubstituted);
            return false;
        }
        if (!open())
            return false;
        int held = 0;
        for (AST::TemplateLiteral* it = first; it && !reading.refusedLine; it = it->next) {
            seen(it->literalToken);
            if (it->expression) {
                ++held;
                hold();
                AST::Node::accept(it->expression, this);
            }
        }
        held_ -= held;
        close();
        return false;
    }

    bool visit(AST::NestedExpression* nested) override
    {
        seen(nested->lparenToken);
        return open();
    }
    void endVisit(AST::NestedExpression*) override { close(); }
    bool visit(AST::ArrayMemberExpression* member) override
    {
        seen(member->lbracketToken);
        return open();
    }
    void endVisit(AST::ArrayMemberExpression*) override { close(); }
    bool visit(AST::ComputedPropertyName*) override { return open(); }
    void endVisit(AST::ComputedPropertyName*) override { close(); }
    bool visit(AST::Block* block) override
    {
        seen(block->lbraceToken);
        return open();
    }
    void endVisit(AST::Block*) override { close(); }
    bool visit(AST::CaseBlock* block) override
    {
        seen(block->lbraceToken);
        return open();
    }
    void endVisit(AST::CaseBlock*) override { close(); }

private:
    bool rewriting() const { return !key_.isEmpty() && withs_ == 0; }

    bool seen(const SourceLocation& at)
    {
        if (at.isValid())
            line_ = int(at.startLine);
        return true;
    }

    void refuse(const QString& cause)
    {
        if (!reading.refusedLine)
            reading = {std::max(line_, 1), cause, {}};
    }

    void check()
    {
        if (held_ + frames_.back() > mostListed)
            refuse(tooManyListed);
    }

    void hold() // one element more of a list being read
    {
        ++held_;
        check();
    }

    void declare(int count)
    {
        frames_.back() += count;
        check();
    }

    bool open()
    {
        if (++nested_ > mostNested)
            refuse(tooDeep);
        return !reading.refusedLine;
    }

    void close() { --nested_; }

    void bound(AST::PatternElement* element)
    {
        if (element->bindingIdentifier.isEmpty())
            return;
        seen(element->identifierToken);
        checkName(element->bindingIdentifier);
        declare(1);
        if (element->bindingIdentifier != u"eval" || !rewriting())
            return;
        const qsizetype at = placeOf(element);
        if (at < 0)
            unplaced_ = true;
        else if (!edited_.contains(quint32(at)))
            edit(SourceLocation(quint32(at), quint32(element->bindingIdentifier.size())), checkedEvalName);
    }

    // Where a bound name is written: the parser keeps no place for some (a name bound under a key, or by a
    // key alone in a declaration), but a name written without escapes is a view of the text itself.
    qsizetype placeOf(AST::PatternElement* element) const
    {
        if (element->identifierToken.isValid())
            return element->identifierToken.offset;
        const QStringView name = element->bindingIdentifier;
        const QChar* const begin = text_.constData();
        if (name.data() >= begin && name.data() + name.size() <= begin + text_.size())
            return name.data() - begin;
        return -1;
    }

    void arguments(AST::ArgumentList* list)
    {
        int held = 0;
        for (AST::ArgumentList* it = list; it && !reading.refusedLine; it = it->next) {
            seen(it->commaToken);
            ++held;
            hold();
            AST::Node::accept(it->expression, this);
        }
        held_ -= held;
    }

    static bool spreads(AST::ArgumentList* list)
    {
        for (AST::ArgumentList* it = list; it; it = it->next)
            if (it->isSpreadElement)
                return true;
        return false;
    }

    void checkName(QStringView name)
    {
        if (name == checkedEvalName || name == armName)
            refuse(QString("程式不可使用 %1 這個名稱,請改用其他名稱").arg(name));
    }

    // A name eval of the program's own, or a look-up that is no direct call, is the checked eval: so a call
    // eval(…) always reaches the global one.
    void renameEval(QStringView name, const SourceLocation& at)
    {
        if (name == u"eval" && rewriting() && at.isValid())
            edit(at, checkedEvalName);
    }

    static QString lineEnds(QStringView text)
    {
        QString ends;
        for (const QChar c : text)
            if (c == '\n' || c == '\r' || c == QChar(0x2028) || c == QChar(0x2029))
                ends += c;
        return ends;
    }

    void edit(const SourceLocation& at, const QString& written)
    {
        if (!edited_.contains(at.offset)) {
            edited_.insert(at.offset);
            reading.edits.push_back({at.offset, at.length, written});
        }
    }

    const QString& text_;
    const QString& key_;
    int line_ = 1;
    int held_ = 0;
    int nested_ = 0;
    int withs_ = 0;           // with statements around the place being read
    bool unplaced_ = false;   // a name eval bound where the text cannot be rewritten
    std::vector<int> frames_; // the names declared by each function being read, the text's own first
    QSet<const AST::IdentifierExpression*> callees_;
    QSet<quint32> edited_;
};

// The parser converts a literal into the names that it assigns, and a parenthesized list into the
// parameters of an arrow function, by calling itself once for each bracket or comma, on the machine's stack:
// some 75,000 of them take the process down. A text with few enough of them is read where it is given;
// another on a stack with room for all of them.
template <typename Work>
auto withRoomFor(const QString& text, Work work) -> decltype(work())
{
    constexpr qsizetype inPlace = 4096;
    constexpr qsizetype perCall = 256;
    qsizetype calls = 0;
    for (const QChar c : text)
        calls += c == '[' || c == '{' || c == ',';
    if (calls <= inPlace)
        return work();
    std::optional<decltype(work())> done;
    std::unique_ptr<QThread> reader(QThread::create([&] { done = work(); }));
    reader->setStackSize(uint(std::min<qsizetype>(calls * perCall + (1 << 20), qsizetype(1) << 30)));
    reader->start();
    reader->wait();
    if (!done)
        return work(); // no thread could be started: the bound of the whole text still holds below
    return *done;
}

QString applied(const QString& text, std::vector<Edit> edits, qsizetype from = 0, qsizetype to = -1)
{
    if (to < 0)
        to = text.size();
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    QString result;
    result.reserve(to - from + qsizetype(edits.size()) * 16);
    qsizetype at = from;
    for (const Edit& edit : edits) {
        result += QStringView(text).mid(at, edit.at - at);
        result += edit.inserted;
        at = edit.at + edit.removed;
    }
    result += QStringView(text).mid(at, to - at);
    return result;
}

// Whether the walk could find nothing in the text, whatever the parser makes of it, so that it need not be
// read: the short texts that a program hands to eval one after another are read twice otherwise, by the walk
// and by the engine. Each bracket that the walk counts as open is a character of its own; each element of a
// list and each declared name takes one, a shorthand property being both of one; each substitution takes
// three, and each level of the tree at most two with the few that hold the whole text, against the 4,096 at
// which the parser's walk gives up. So a text of no more characters than the brackets that may be open holds
// none of these too many. What remains are a pattern, which begins with `/`, and a name that the walk
// rewrites or refuses, which is written out or with an escape.
bool holdsNothingToFind(const QString& text)
{
    static_assert(mostNested * 2 < mostListed && mostNested < mostSubstituted && mostNested * 2 < 4000);
    if (text.size() > mostNested)
        return false;
    const QStringView all(text);
    for (qsizetype at = 0; at < all.size(); ++at) {
        const QChar c = all[at];
        if (c == '/' || c == '\\' || (c == 'e' && all.sliced(at).startsWith(u"eval")) ||
            (c == '$' && all.first(at + 1).endsWith(u"semox$"))) // the host's own names
            return false;
    }
    return true;
}

// The text read as the engine reads a program or an eval, or, as an expression, the function that a
// function's constructor makes. A text that the parser refuses is left to the engine, which refuses it in
// the same words.
Reading read(const QString& text, const QString& key, bool asFunction)
{
    if (holdsNothingToFind(text))
        return {};
    return withRoomFor(text, [&] {
        Engine engine;
        Lexer lexer(&engine);
        lexer.setCode(text, 1, false);
        Parser parser(&engine);
        if (!(asFunction ? parser.parseExpression() : parser.parseProgram()))
            return Reading{};
        AST::Node* root = parser.rootNode();
        if (asFunction && !AST::cast<AST::FunctionExpression*>(root))
            return Reading{};
        Walk walk(text, key);
        walk.walk(root);
        return std::move(walk.reading);
    });
}

} // namespace

const QString checkedEvalName = "semox$eval";
const QString armName = "semox$arm";

// Strings are made of what is given once, in order, as the engine's own would; the tools are taken now, so
// that nothing a program changes reaches them.
const QString sourceGuardSource = R"js((global, checkText, checkFunction, key) => {
    'use strict';
    // What the language's ToString makes of a value: a template in this engine asks an object's valueOf first.
    const toText = String;
    const asText = value =>
        (typeof value === 'object' && value !== null) || typeof value === 'function' ? toText(value) : `${value}`;
    const {apply, construct, defineProperty, getPrototypeOf} = Reflect;
    const nativeEval = global.eval;
    const text = given => typeof given === 'string' ? checkText(given, key) : given;
    const fixed = (name, value) =>
        defineProperty(global, name, {value, writable: false, enumerable: false, configurable: false});
    const looked = (name, get) => defineProperty(global, name, {get, enumerable: false, configurable: false});

    const state = {armed: false};
    // The look-up that follows an arming must not fail for want of stack, or the arming would outlast it:
    // so there must be room for some calls more before it is made.
    const room = depth => depth > 0 ? room(depth - 1) : 0;
    // A text that is no string is what eval gives back, directly or not, so it arms nothing.
    fixed('semox$arm', (given, written) => {
        if (given !== key)
            return undefined;
        if (typeof written !== 'string')
            return written;
        const checked = checkText(written, key);
        room(8);
        state.armed = true;
        return checked;
    });
    // As the engine's own: no constructor, named eval.
    const checkedEval = given => apply(nativeEval, undefined, [text(given)]);
    defineProperty(checkedEval, 'name', {value: 'eval', configurable: true});
    fixed('semox$eval', checkedEval);

    const guard = (Native, kind) => {
        const guarded = function (...given) {
            const texts = [];
            for (let i = 0; i < given.length; ++i)
                texts[i] = asText(given[i]);
            const body = texts.length ? texts[texts.length - 1] : '';
            let parameters = '';
            for (let i = 0; i + 1 < texts.length; ++i)
                parameters += (i ? ',' : '') + texts[i];
            const checked = checkFunction(parameters, body, kind);
            const made = texts.length > 1 ? [checked[0], checked[1]] : [checked[1]];
            return construct(Native, made, new.target && new.target !== guarded ? new.target : Native);
        };
        defineProperty(guarded, 'name', {value: Native.name, configurable: true});
        const prototype = Native.prototype;
        defineProperty(guarded, 'prototype', {value: prototype, writable: false, configurable: false});
        defineProperty(guarded, 'length', {value: Native.length, configurable: true});
        defineProperty(prototype, 'constructor', {value: guarded, writable: true, configurable: true});
        return guarded;
    };
    defineProperty(global, 'Function', {value: guard(Function, 'function'), writable: true, configurable: true});
    for (const [made, kind] of [['(function* () {})', 'function*'], ['(async function () {})', 'async function'],
                                ['(async function* () {})', 'async function*']]) {
        let example;
        try {
            example = nativeEval(made);
        } catch (e) {
            continue; // the engine has no such functions
        }
        guard(getPrototypeOf(example).constructor, kind);
    }
    looked('eval', () => {
        if (!state.armed)
            return checkedEval;
        state.armed = false;
        return nativeEval;
    });
    return state;
})js";

ScannedSource scanSource(const QString& source, const QString& key)
{
    Reading reading = read(source, key, false);
    if (reading.refusedLine)
        return {reading.refusedLine, reading.cause, {}};
    return {0, {}, reading.edits.empty() ? source : applied(source, std::move(reading.edits))};
}

ScannedFunction scanFunction(const QString& parameters, const QString& body, const QString& kind,
                             const QString& key)
{
    // As the constructor joins them.
    if (kind != QLatin1String("function") && kind != QLatin1String("function*"))
        return {1, "程式不可用這種方式建立函式", {}, {}};
    const QString opening = kind + " anonymous(";
    const QString whole = opening + parameters + "\n){" + body + "\n}";
    Reading reading = read(whole, key, true);
    if (reading.refusedLine)
        return {reading.refusedLine, reading.cause, {}, {}};
    const qsizetype parametersFrom = opening.size();
    const qsizetype parametersTo = parametersFrom + parameters.size();
    const qsizetype bodyFrom = parametersTo + 3;
    const qsizetype bodyTo = bodyFrom + body.size();
    std::vector<Edit> inParameters;
    std::vector<Edit> inBody;
    for (const Edit& edit : reading.edits) {
        if (edit.at >= parametersFrom && edit.at + edit.removed <= parametersTo)
            inParameters.push_back(edit);
        else if (edit.at >= bodyFrom && edit.at + edit.removed <= bodyTo)
            inBody.push_back(edit);
        else // written across the two, so that no rewriting could keep it whole: only checked
            return {0, {}, parameters, body};
    }
    return {0,
            {},
            applied(whole, inParameters, parametersFrom, parametersTo),
            applied(whole, inBody, bodyFrom, bodyTo)};
}

} // namespace semox
