#include "platform/script/source_scan.h"

#include "platform/script/pattern_check.h"

#include <vector>

namespace semox {
namespace {

const QString tooManyListed =
    QString("程式中一處列出的項目過多(陣列、物件、引數或宣告的名稱,一個函式內合計超過 "
            "%1 項),請把資料分成幾段,或改由資料檔讀入")
        .arg(mostListed);
const QString tooDeep = QString("程式中的括號一層套一層過深(超過 %1 層),請拆開來寫").arg(mostNested);

enum class Token { None, Name, Keyword, Value, CloseParen, CloseBracket, CloseBrace, Dot, Arrow, Other };

enum class Declaring { No, Binding, Initializer };

// A bracket that is open, or the text itself at the bottom.
struct Level {
    QChar kind;                // ( [ { or ` for the ${ of a template
    int elements = 0;          // what the engine holds for it while it is open
    bool callLike = false;     // a ( that may be a parameter list
    bool functionBody = false; // a { that begins a frame of its own
    bool pattern = false;      // [ or { that declares names
    bool eval = false;         // the ( of eval(…)
    bool statement = false;    // a ( that heads a statement, a { whose } ends one
    bool object = false;       // a { of keys: an object literal or a class body
    bool declaration = false;  // a ( of a function declaration's parameters
    bool generator = false;    // a ( of a generator's parameters, or its body
    bool forHead = false;
    int questions = 0; // ? waiting for their :
    size_t evalEdit = 0;
    Declaring declaring = Declaring::No;
    int declared = 0; // names of the frame, for a function body or the text
};

bool isLineEnd(QChar c)
{
    return c == '\n' || c == '\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '$' || c == '\\' || (c.unicode() >= 0x80 && !c.isSpace());
}

// After these words a / begins a regular expression. (yield and of are names elsewhere; this engine has
// no await.)
bool beforeValue(QStringView name)
{
    static const char* const words[] = {"return", "typeof", "instanceof", "in",  "new",    "delete",
                                        "void",   "throw",  "case",       "do",  "else",   "if",
                                        "while",  "for",    "with",       "try", "finally"};
    for (const char* word : words)
        if (name == QLatin1String(word))
            return true;
    return false;
}

// A ( after these is never a parameter list.
bool isStatementWord(QStringView name)
{
    static const char* const words[] = {"if",   "while",      "for",    "switch", "catch",
                                        "with", "return",     "typeof", "void",   "delete",
                                        "new",  "instanceof", "throw",  "case"};
    for (const char* word : words)
        if (name == QLatin1String(word))
            return true;
    return false;
}

class Scanner {
public:
    Scanner(const QString& text, const QString& key) : text_(text), key_(key)
    {
        levels_.push_back({QChar(0)});
        levels_.back().functionBody = true;
        frames_.push_back(0);
    }

    ScannedSource scan()
    {
        while (at_ < text_.size() && !refused_.refusedLine)
            step();
        if (!refused_.refusedLine && mismatchLine_ && roughCount() > mostListed)
            refused_ = {mismatchLine_, tooManyListed, {}};
        if (refused_.refusedLine)
            return refused_;
        ScannedSource scanned;
        scanned.source = edits_.empty() ? text_ : edited();
        return scanned;
    }

private:
    struct Edit {
        qsizetype at;
        qsizetype removed;
        QString inserted;
    };

    QChar peek(qsizetype ahead = 0) const
    {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar(0);
    }

    // A \r\n counts once, at its \n.
    void newLineAt(qsizetype at)
    {
        if (text_[at] != '\r' || at + 1 >= text_.size() || text_[at + 1] != '\n')
            ++line_;
    }

    void refuse(const QString& cause)
    {
        if (!refused_.refusedLine)
            refused_ = {line_, cause, {}};
    }

    void hold(int count)
    {
        held_ += count;
        if (held_ + levels_[frames_.back()].declared > mostListed)
            refuse(tooManyListed);
    }

    void declare(int count)
    {
        levels_[frames_.back()].declared += count;
        hold(0);
    }

    // The first token in a bracket is its first element.
    void fill()
    {
        Level& level = levels_.back();
        if (level.elements == 0 && level.kind != '`' && level.kind != QChar(0)) {
            level.elements = 1;
            hold(1);
        }
    }

    void step()
    {
        const QChar c = text_[at_];
        if (isLineEnd(c)) {
            newLineAt(at_++);
            return;
        }
        if (c.isSpace()) {
            ++at_;
            return;
        }
        if (c == '/' && peek(1) == '/') {
            while (at_ < text_.size() && !isLineEnd(text_[at_]))
                ++at_;
            return;
        }
        if (c == '/' && peek(1) == '*') {
            at_ += 2;
            while (at_ < text_.size() && !(text_[at_] == '*' && peek(1) == '/')) {
                if (isLineEnd(text_[at_]))
                    newLineAt(at_);
                ++at_;
            }
            at_ += 2;
            return;
        }
        if (c == '}' && levels_.back().kind == '`') {
            close('}');
            ++at_;
            templateText();
            return;
        }
        fill();
        if (c == '"' || c == '\'') {
            quoted(c);
            prev_ = Token::Value;
        } else if (c == '`') {
            ++at_;
            templateText();
        } else if (c == '/' && regexMayFollow()) {
            regex();
            prev_ = Token::Value;
        } else if (isNamePart(c) && !(c.isDigit() || c == '\\') && !c.isNumber()) {
            name();
        } else if (c.isDigit() || (c == '.' && peek(1).isDigit())) {
            while (at_ < text_.size() && (isNamePart(text_[at_]) || text_[at_] == '.'))
                ++at_;
            prev_ = Token::Value;
        } else if (c == '\\') {
            name();
        } else {
            punctuator(c);
        }
    }

    // Whether a statement may begin here: what follows a { of a block is one, what follows a { of keys is
    // not.
    bool atStatementStart() const
    {
        switch (prev_) {
        case Token::None:
            return true;
        case Token::CloseBrace:
            return lastBraceStatement_;
        case Token::CloseParen:
            return lastParenHead_;
        case Token::Keyword:
            return prevName_ == QLatin1String("else") || prevName_ == QLatin1String("do") ||
                   prevName_ == QLatin1String("try") || prevName_ == QLatin1String("finally");
        case Token::Other:
            if (prevName_ == QLatin1String(";"))
                return true;
            if (prevName_ == QLatin1String("{"))
                return !levels_.back().object;
            return prevName_ == QLatin1String(":") && colonStatement_;
        default:
            return false;
        }
    }

    bool inGenerator() const { return levels_[frames_.back()].generator; }

    // As the grammar has it: a / that may begin an operand begins a regular expression, one that follows an
    // operand divides.
    bool regexMayFollow() const
    {
        switch (prev_) {
        case Token::None:
        case Token::Other:
        case Token::Arrow:
            return true;
        case Token::Keyword:
            return beforeValue(prevName_);
        case Token::Name:
            return (prevName_ == QLatin1String("yield") && inGenerator()) ||
                   (prevName_ == QLatin1String("of") && levels_.back().forHead);
        case Token::CloseParen:
            return lastParenHead_;
        case Token::CloseBrace:
            return lastBraceStatement_;
        default:
            return false;
        }
    }

    void quoted(QChar quote)
    {
        ++at_;
        while (at_ < text_.size() && text_[at_] != quote) {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
                ++at_;
                if (text_[at_] == '\r' && peek(1) == '\n')
                    ++at_;
                if (isLineEnd(text_[at_]))
                    newLineAt(at_);
            } else if (isLineEnd(text_[at_])) {
                return; // unterminated: the engine says so
            }
            ++at_;
        }
        ++at_;
    }

    // From inside a template up to its end or the next ${.
    void templateText()
    {
        while (at_ < text_.size()) {
            const QChar c = text_[at_];
            if (c == '\\') {
                at_ += 2;
                if (at_ - 1 < text_.size() && isLineEnd(text_[at_ - 1]))
                    newLineAt(at_ - 1);
                continue;
            }
            if (c == '`') {
                ++at_;
                prev_ = Token::Value;
                return;
            }
            if (c == '$' && peek(1) == '{') {
                at_ += 2;
                open('`');
                prev_ = Token::Other;
                return;
            }
            if (isLineEnd(c))
                newLineAt(at_);
            ++at_;
        }
    }

    void regex()
    {
        ++at_;
        const qsizetype begin = at_;
        bool inClass = false;
        while (at_ < text_.size() && !isLineEnd(text_[at_])) {
            const QChar c = text_[at_];
            if (c == '\\') {
                at_ += 2;
                continue;
            }
            if (c == '[')
                inClass = true;
            else if (c == ']')
                inClass = false;
            else if (c == '/' && !inClass)
                break;
            ++at_;
        }
        // The engine compiles every pattern written in the text before any of it runs.
        if (const QString refusal =
                checkPattern(QStringView(text_).mid(begin, std::min(at_, text_.size()) - begin));
            !refusal.isEmpty())
            refuse(refusal);
        if (at_ < text_.size() && !isLineEnd(text_[at_]))
            ++at_; // the engine says that it is unterminated
        while (at_ < text_.size() && isNamePart(text_[at_]))
            ++at_;
    }

    qsizetype nextSignificant(qsizetype from) const
    {
        while (from < text_.size() && text_[from].isSpace())
            ++from;
        return from;
    }

    // A name may be written with escapes, \u0065 or \u{65}, and is the same name to the engine.
    static QString decoded(QStringView written)
    {
        if (!written.contains('\\'))
            return written.toString();
        QString name;
        for (qsizetype i = 0; i < written.size(); ++i) {
            if (written[i] != '\\' || i + 1 >= written.size() || written[i + 1] != 'u') {
                name += written[i];
                continue;
            }
            i += 2;
            const bool braced = i < written.size() && written[i] == '{';
            const qsizetype end = braced ? written.indexOf('}', i) : i + 4;
            const QStringView digits = braced ? written.mid(i + 1, end - i - 1) : written.mid(i, 4);
            bool ok = false;
            const uint code = digits.toUInt(&ok, 16);
            if (ok && code <= 0x10FFFF)
                name += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            i = (end < 0 ? written.size() : (braced ? end : end - 1));
        }
        return name;
    }

    void name()
    {
        const qsizetype begin = at_;
        while (at_ < text_.size() && isNamePart(text_[at_])) {
            if (text_[at_] == '\\' && peek(1) == 'u' && peek(2) == '{') {
                const qsizetype end = text_.indexOf('}', at_);
                at_ = end < 0 ? text_.size() : end + 1;
            } else {
                at_ += text_[at_] == '\\' ? 2 : 1;
            }
        }
        at_ = std::min(at_, text_.size());
        const QString spelled = decoded(QStringView(text_).mid(begin, at_ - begin));
        const QStringView word = spelled;
        const qsizetype next = nextSignificant(at_);
        const QChar following = next < text_.size() ? text_[next] : QChar(0);
        const bool member = prev_ == Token::Dot;
        // {eval: …} names a property; c ? eval : d does not.
        const bool key = following == ':' && prev_ == Token::Other &&
                         (prevName_ == QLatin1String("{") || prevName_ == QLatin1String(","));
        if (!member && !key &&
            (word == QLatin1String("var") || word == QLatin1String("let") ||
             word == QLatin1String("const"))) {
            if (word != QLatin1String("let") || following == '[' || following == '{' ||
                isNamePart(following)) {
                levels_.back().declaring = Declaring::Binding;
                declare(1);
            }
        } else if (!member && !key && word == QLatin1String("function")) {
            function_ = atStatementStart() ? 2 : 1;
            star_ = false;
            declare(1);
        } else if (!member && !key && word == QLatin1String("class")) {
            classDeclaration_ = atStatementStart();
            classDepth_ = qsizetype(levels_.size());
        } else if (!member && !key && word == QLatin1String("eval") && !key_.isEmpty()) {
            // The name of a function of the program's own would be looked up in place of the engine's eval,
            // and new eval(…) calls no eval: both take the checked one, as does every other mention.
            const bool newed = prev_ == Token::Keyword && prevName_ == QLatin1String("new");
            if (following == '(' && !function_ && !newed) {
                evalCall_ = true;
            } else {
                edits_.push_back({begin, at_ - begin, checkedEvalName});
            }
        }
        if (!member && (word == checkedTextName || word == checkedEvalName || word == armName))
            refuse(QString("程式不可使用 %1 這個名稱,請改用其他名稱").arg(word));
        prevName_ = spelled;
        prev_ = member ? Token::Name : (isKeyword(word) ? Token::Keyword : Token::Name);
    }

    static bool isKeyword(QStringView word)
    {
        return beforeValue(word) || isStatementWord(word) || word == QLatin1String("var") ||
               word == QLatin1String("let") || word == QLatin1String("const") ||
               word == QLatin1String("switch") || word == QLatin1String("catch");
    }

    void open(QChar kind)
    {
        if (levels_.size() > mostNested) {
            refuse(tooDeep);
            return;
        }
        Level level{kind};
        const Level& outer = levels_.back();
        level.pattern = kind != '(' && kind != '`' &&
                        (outer.declaring == Declaring::Binding ||
                         (outer.pattern && outer.declaring != Declaring::Initializer));
        if (level.pattern)
            level.declaring = Declaring::Binding;
        if (kind == '(') {
            level.callLike = (prev_ == Token::Name && !isStatementWord(prevName_)) ||
                             (prev_ == Token::Keyword && prevName_ == QLatin1String("function")) ||
                             prev_ == Token::CloseBracket ||
                             (prev_ == Token::Other && prevName_ == QLatin1String("*"));
            level.statement = prev_ == Token::Keyword &&
                              (prevName_ == QLatin1String("if") || prevName_ == QLatin1String("while") ||
                               prevName_ == QLatin1String("for") || prevName_ == QLatin1String("with"));
            level.forHead = prev_ == Token::Keyword && prevName_ == QLatin1String("for");
            if (level.callLike) {
                level.declaration = function_ == 2;
                level.generator = star_;
                function_ = 0;
                star_ = false;
            }
            level.eval = std::exchange(evalCall_, false);
            if (level.eval) {
                // The arguments come first, then the engine looks eval up: so the call arms last, and
                // the look-up is the next step.
                level.evalEdit = edits_.size();
                edits_.push_back({at_, 0, QString("(%1(\"%2\"), %3)(").arg(armName, key_, checkedTextName)});
            }
        }
        if (kind == '{') {
            level.functionBody = prev_ == Token::Arrow || (prev_ == Token::CloseParen && lastParenCallLike_);
            const bool afterHead = prev_ == Token::CloseParen && !lastParenCallLike_;
            if (classDepth_ == qsizetype(levels_.size())) {
                level.object = true;
                level.statement = classDeclaration_;
                classDepth_ = -1;
            } else if (level.functionBody) {
                level.statement = prev_ == Token::Arrow || lastParenDeclaration_;
                level.generator = prev_ != Token::Arrow && lastParenGenerator_;
            } else {
                level.statement = afterHead || atStatementStart();
                level.object = !level.statement;
            }
        }
        levels_.push_back(level);
        if (level.functionBody) {
            frames_.push_back(int(levels_.size()) - 1);
            levels_.back().declared = prev_ == Token::CloseParen || lastParenBeforeArrow_ ? lastParen_ : 1;
            hold(0);
        }
    }

    void close(QChar closer)
    {
        const QChar opener = closer == ')' ? '(' : closer == ']' ? '[' : '{';
        const bool matches = levels_.back().kind == opener || (closer == '}' && levels_.back().kind == '`');
        if (levels_.size() == 1 || !matches) {
            // The engine will say what is wrong; until then nothing read after this can be trusted.
            if (!mismatchLine_)
                mismatchLine_ = line_;
            if (levels_.size() == 1)
                return;
        }
        const Level level = levels_.back();
        levels_.pop_back();
        held_ -= level.elements;
        if (level.functionBody)
            frames_.pop_back();
        if (level.pattern)
            declare(level.elements);
        if (level.kind == '{')
            lastBraceStatement_ = level.statement;
        if (level.kind == '(') {
            lastParen_ = level.elements;
            lastParenCallLike_ = level.callLike;
            lastParenHead_ = level.statement;
            lastParenDeclaration_ = level.declaration;
            lastParenGenerator_ = level.generator;
            // eval(…) { is a method of that name, no call.
            const qsizetype next = nextSignificant(at_);
            if (level.eval && next < text_.size() && text_[next] == '{')
                edits_[level.evalEdit].inserted.clear();
            else if (level.eval)
                edits_.push_back({at_ - 1, 0, ")"});
        }
    }

    void punctuator(QChar c)
    {
        ++at_;
        if (c == '(' || c == '[' || c == '{') {
            // What a bracket opens depends on what stood before it.
            evalCall_ = evalCall_ && c == '(';
            open(c);
            prevName_ = c;
            prev_ = Token::Other;
            return;
        }
        Level& level = levels_.back();
        const bool methodPlace =
            (prev_ == Token::Other && (prevName_ == QLatin1String("{") || prevName_ == QLatin1String(",") ||
                                       prevName_ == QLatin1String(";"))) ||
            prev_ == Token::CloseBrace || (prev_ == Token::Name && prevName_ == QLatin1String("static"));
        prevName_ = c;
        const bool afterCloseParen = prev_ == Token::CloseParen;
        const bool operandBefore = prev_ == Token::Name || prev_ == Token::Value ||
                                   prev_ == Token::CloseParen || prev_ == Token::CloseBracket;
        prev_ = Token::Other;
        evalCall_ = false;
        switch (c.unicode()) {
        case ')':
            close(')');
            prev_ = Token::CloseParen;
            return;
        case ']':
            close(']');
            prev_ = Token::CloseBracket;
            return;
        case '}':
            close('}');
            prev_ = Token::CloseBrace;
            return;
        case ',':
            // The names of a declaration are held by the frame, its commas no more.
            if (level.declaring != Declaring::No && !level.pattern) {
                level.declaring = Declaring::Binding;
                declare(1);
                return;
            }
            if (level.pattern)
                level.declaring = Declaring::Binding;
            ++level.elements;
            hold(1);
            return;
        case ';':
            // A statement's commas are no longer held once it ends.
            level.declaring = Declaring::No;
            level.questions = 0;
            if (level.elements > 1) {
                held_ -= level.elements - 1;
                level.elements = 1;
            }
            return;
        case '.':
            if (peek() == '.' && peek(1) == '.') {
                at_ += 2;
                return;
            }
            prev_ = Token::Dot;
            return;
        case '?':
            if (peek() == '.' && !peek(1).isDigit()) {
                ++at_;
                prev_ = Token::Dot;
            } else if (peek() == '?') {
                ++at_;
            } else {
                ++level.questions;
            }
            return;
        case ':':
            colonStatement_ = level.questions == 0 && !level.object && level.kind != '(' && level.kind != '[';
            if (level.questions > 0)
                --level.questions;
            return;
        case '+':
        case '-':
            // After an operand, ++ and -- end it, and a / that follows divides.
            if (peek() == c) {
                ++at_;
                if (operandBefore)
                    prev_ = Token::Value;
            }
            return;
        case '*':
            // function* and a method *name() make a generator.
            if (function_ || methodPlace)
                star_ = true;
            return;
        case '=':
            if (peek() == '>') {
                ++at_;
                prev_ = Token::Arrow;
                lastParenBeforeArrow_ = afterCloseParen;
                return;
            }
            if (peek() != '=' && level.declaring == Declaring::Binding)
                level.declaring = Declaring::Initializer;
            while (peek() == '=')
                ++at_;
            return;
        default:
            return;
        }
    }

    // For a text whose brackets do not match as read: whatever could be a list at all.
    qsizetype roughCount() const
    {
        qsizetype count = text_.count(',') + text_.count(';');
        for (const char* word : {"var", "let", "const", "function"})
            count += text_.count(QLatin1String(word));
        return count;
    }

    QString edited() const
    {
        QString result;
        result.reserve(text_.size() + qsizetype(edits_.size()) * 16);
        qsizetype from = 0;
        // Edits are made as the text is read, so in its order.
        for (const Edit& edit : edits_) {
            result += QStringView(text_).mid(from, edit.at - from);
            result += edit.inserted;
            from = edit.at + edit.removed;
        }
        result += QStringView(text_).mid(from);
        return result;
    }

    const QString& text_;
    const QString& key_;
    qsizetype at_ = 0;
    int line_ = 1;
    int held_ = 0;
    Token prev_ = Token::None;
    QString prevName_;
    bool evalCall_ = false;
    int lastParen_ = 0;
    bool lastParenCallLike_ = false;
    bool lastParenBeforeArrow_ = false;
    bool lastParenHead_ = false; // the ) just read ends if (…), while (…), for (…) or with (…)
    bool lastParenDeclaration_ = false;
    bool lastParenGenerator_ = false;
    bool lastBraceStatement_ = false; // the } just read ends a statement
    bool colonStatement_ = false;     // the : just read ends a label or a case
    int function_ = 0;                // 1 after function, 2 for a declaration; the next ( takes it
    bool star_ = false;               // a generator's *
    qsizetype classDepth_ = -1;       // the brackets open at a class word whose body is still to come
    bool classDeclaration_ = false;
    int mismatchLine_ = 0;
    std::vector<Level> levels_;
    std::vector<int> frames_; // the levels that begin a frame
    std::vector<Edit> edits_;
    ScannedSource refused_;
};

} // namespace

const QString checkedTextName = "semox$checkedText";
const QString checkedEvalName = "semox$eval";
const QString armName = "semox$arm";

// Strings are made of what is given once, in order, as the engine's own would; the tools are taken now, so
// that nothing a program changes reaches them.
const QString sourceGuardSource = R"js((global, checkText, checkFunction, key) => {
    'use strict';
    const {apply, construct, defineProperty, getPrototypeOf} = Reflect;
    const nativeEval = global.eval;
    const text = given => typeof given === 'string' ? checkText(given) : given;
    const fixed = (name, value) =>
        defineProperty(global, name, {value, writable: false, enumerable: false, configurable: false});
    const looked = (name, get) => defineProperty(global, name, {get, enumerable: false, configurable: false});

    const state = {armed: false};
    // The look-up that follows an arming must not fail for want of stack, or the arming would outlast it:
    // so there must be room for some calls more before it is made.
    const room = depth => depth > 0 ? room(depth - 1) : 0;
    const arm = () => {
        room(8);
        state.armed = true;
    };
    const disarmed = () => {
        const was = state.armed;
        state.armed = false;
        return was;
    };
    fixed('semox$arm', given => {
        if (given === key)
            arm();
    });
    const direct = given => {
        const checked = text(given);
        arm();
        return checked;
    };
    const asGiven = given => given;
    looked('semox$checkedText', () => disarmed() ? direct : asGiven);
    // As the engine's own: no constructor, named eval.
    const checkedEval = given => apply(nativeEval, undefined, [text(given)]);
    defineProperty(checkedEval, 'name', {value: 'eval', configurable: true});
    fixed('semox$eval', checkedEval);

    const guard = Native => {
        const guarded = function (...given) {
            const texts = [];
            for (let i = 0; i < given.length; ++i)
                texts[i] = `${given[i]}`;
            const body = texts.length ? texts[texts.length - 1] : '';
            let parameters = '';
            for (let i = 0; i + 1 < texts.length; ++i)
                parameters += (i ? ',' : '') + texts[i];
            const checkedBody = checkFunction(parameters, body);
            const made = texts.length > 1 ? [checkText(parameters), checkedBody] : [checkedBody];
            return construct(Native, made, new.target && new.target !== guarded ? new.target : Native);
        };
        defineProperty(guarded, 'name', {value: Native.name, configurable: true});
        const prototype = Native.prototype;
        defineProperty(guarded, 'prototype', {value: prototype, writable: false, configurable: false});
        defineProperty(guarded, 'length', {value: Native.length, configurable: true});
        defineProperty(prototype, 'constructor', {value: guarded, writable: true, configurable: true});
        return guarded;
    };
    defineProperty(global, 'Function', {value: guard(Function), writable: true, configurable: true});
    for (const made of ['(function* () {})', '(async function () {})', '(async function* () {})']) {
        let example;
        try {
            example = nativeEval(made);
        } catch (e) {
            continue; // the engine has no such functions
        }
        guard(getPrototypeOf(example).constructor);
    }
    looked('eval', () => disarmed() ? nativeEval : checkedEval);
    return state;
})js";

bool mayHoldWith(const QString& text)
{
    // Fewer characters count as part of a name than the engine takes, so that the word is found wherever the
    // engine could read the keyword.
    const auto partOfName = [&](qsizetype at) {
        if (at < 0 || at >= text.size())
            return false;
        const char16_t c = text[at].unicode();
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$';
    };
    for (qsizetype at = text.indexOf(QLatin1String("with")); at >= 0;
         at = text.indexOf(QLatin1String("with"), at + 1))
        if (!partOfName(at - 1) && !partOfName(at + 4))
            return true;
    return false;
}

ScannedSource scanSource(const QString& source, const QString& key)
{
    return Scanner(source, mayHoldWith(source) ? QString() : key).scan();
}

} // namespace semox
