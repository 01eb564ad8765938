/*
 * Parses the small language of a layout: expressions of added and subtracted terms, templates with
 * expressions in braces, and conditions. Templates and conditions cut their text at their own
 * signs and leave the pieces to the expression parser, so unreadable input in any of them ends in
 * a Failure. Nothing is looked up here; names are only lowered for later lookup and kept as
 * spelled for display. The termsOf functions gather the terms again, so that a caller can check
 * the names.
 */
#include "platform/report/expression.h"

#include <QRegularExpression>

namespace semox::report {

namespace {

Term call(const QString& function, const QString& argument)
{
    using enum Term::Kind;
    static const std::map<QString, Term::Kind> withName{
        {"sum", Sum}, {"roundedsum", RoundedSum}, {"running", Running}, {"value", NamedValue}};
    static const std::map<QString, Term::Kind> without{{"count", Count}, {"number", Number}, {"row", Row}};
    // The argument decides which table is searched, so sum() and count(x) both fail as unknown
    // functions.
    const auto& functions = argument.isEmpty() ? without : withName;
    const auto found = functions.find(function.toLower());
    if (found == functions.end())
        throw Failure(QString("沒有 %1(%2) 這種函數").arg(function, argument));
    return {.kind = found->second, .name = argument.toLower(), .spelling = argument};
}

Term termOf(const QRegularExpressionMatch& match)
{
    // The tests ask whether a group took part in the match, not whether it holds anything: '' is
    // an empty literal, and count() is a call while count alone is a name.
    if (match.hasCaptured("text"))
        return {.literal = match.captured("text")};
    if (match.hasCaptured("number"))
        return {.literal = Decimal::leading(match.captured("number"))};
    const QString name = match.captured("name");
    if (match.hasCaptured("argument"))
        return call(name, match.captured("argument"));
    return {.kind = Term::Kind::Name, .name = name.toLower(), .spelling = name};
}

Format parseFormat(const QString& text)
{
    using enum Format::DatePart;
    static const std::map<QString, Format::DatePart> dateParts{
        {"year", Year}, {"month", Month}, {"day", Day}, {"long", Long}};
    Format format;
    for (const QString& option : text.split(',', Qt::SkipEmptyParts)) {
        const QString word = option.trimmed().toLower();
        // Tested first, so that year=... is a choice and not a part of a date. The key is trimmed,
        // but the text after the first = is kept as written, blanks and further = included.
        if (option.contains('='))
            format.choices.emplace_back(option.section('=', 0, 0).trimmed(), option.section('=', 1));
        else if (word == "plain")
            format.plain = true;
        else if (word == "blank")
            format.blankWhenZero = true;
        else if (dateParts.contains(word))
            format.datePart = dateParts.at(word);
        else
            format.decimals = parseExpression(option);
    }
    return format;
}

Comparison parseComparison(const QString& text)
{
    using enum Comparison::Test;
    static const std::map<QString, Comparison::Test> tests{{"=", Equal},   {"==", Equal},  {"!=", Unequal},
                                                           {"<", Less},    {"<=", AtMost}, {">", Greater},
                                                           {">=", AtLeast}};
    // The signs of two characters come first, or <= would be read as < with a stray = after it.
    static const QRegularExpression sign("[!<>=]=|[<>=]");
    if (const auto match = sign.match(text); match.hasMatch())
        return {parseExpression(text.left(match.capturedStart())), tests.at(match.captured()),
                parseExpression(text.mid(match.capturedEnd()))};
    // A lone ! is no sign to the expression above, so !paid arrives here and tests for emptiness,
    // while paid by itself tests for being filled.
    if (text.startsWith('!'))
        return {parseExpression(text.mid(1)), Empty};
    return {parseExpression(text), Filled};
}

void append(std::vector<Term>& terms, const Expression& more)
{
    terms.insert(terms.end(), more.begin(), more.end());
}

} // namespace

Expression parseExpression(const QString& text)
{
    // \G ties each match to the current position, so nothing can be skipped unread. Numbers are
    // tried before names because \w takes digits too, and the Unicode option lets names hold
    // Chinese characters.
    static const QRegularExpression term(
        R"(\G\s*(?<sign>[-+]?)\s*(?:'(?<text>[^']*)'|(?<number>\d+(?:\.\d+)?))"
        R"(|(?<name>\w+)(?:\(\s*(?<argument>\w*)\s*\))?)\s*)",
        QRegularExpression::UseUnicodePropertiesOption);
    Expression expression;
    qsizetype position = 0;
    // The body runs at least once, so an empty text fails and a parsed expression always has a
    // term.
    do {
        const auto match = term.match(text, position);
        // Only the first term may go without a sign: "a - b" gives a and a subtracted b, while "a
        // b" fails.
        if (!match.hasMatch() || (position > 0 && match.captured("sign").isEmpty()))
            throw Failure(QString("無法解讀「%1」").arg(text));
        expression.push_back(termOf(match));
        expression.back().subtracted = match.captured("sign") == "-";
        position = match.capturedEnd();
    } while (position < text.size());
    return expression;
}

Template parseTemplate(const QString& text)
{
    // Each piece is some text followed by at most one expression. "No. {no} of {all}" gives "No. "
    // with no, then " of " with all.
    Template pieces(1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            pieces.back().text += text[i];
        } else if (text.mid(i, 2) == "{{") {
            // A doubled brace stands for one: the first is added, and the extra step passes over
            // the second.
            pieces.back().text += text[i++];
        } else {
            const qsizetype end = text.indexOf('}', i);
            if (end < 0)
                throw Failure(QString("「%1」少了 }").arg(text));
            const QString inside = text.mid(i + 1, end - i - 1);
            pieces.back().expression = parseExpression(inside.section(':', 0, 0));
            // Takes everything after the first colon, so a choice such as 1=8:00 keeps its own.
            pieces.back().format = parseFormat(inside.section(':', 1));
            pieces.emplace_back();
            i = end;
        }
    }
    // After an expression a new piece is always begun. If no text followed, it is dropped here, so
    // a lone {no} remains one piece and an empty text gives an empty template.
    if (pieces.back().text.isEmpty())
        pieces.pop_back();
    return pieces;
}

Condition parseCondition(const QString& text)
{
    Condition condition;
    // && binds more tightly than ||, and there are no brackets: "a && b || c" becomes the
    // alternatives {a, b} and {c}.
    for (const QString& alternative : text.split("||")) {
        auto& comparisons = condition.alternatives.emplace_back();
        for (const QString& comparison : alternative.split("&&"))
            comparisons.push_back(parseComparison(comparison.trimmed()));
    }
    return condition;
}

std::vector<Term> termsOf(const Template& text)
{
    std::vector<Term> terms;
    for (const Piece& piece : text) {
        append(terms, piece.expression);
        // The number of decimals may name fields or values too, so its terms count as used.
        append(terms, piece.format.decimals);
    }
    return terms;
}

std::vector<Term> termsOf(const Condition& condition)
{
    std::vector<Term> terms;
    for (const auto& alternative : condition.alternatives) {
        for (const Comparison& comparison : alternative) {
            append(terms, comparison.left);
            // Adds nothing for a test of being filled or empty, whose right side has no terms.
            append(terms, comparison.right);
        }
    }
    return terms;
}

} // namespace semox::report
