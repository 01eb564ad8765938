/*
 * Reads the text of a layout into a checked Design, and can rewrite the paper settings in such a
 * text. Parsing goes from the paper to the text size and then to either labels or the body of a
 * list, because widths and sizes read first are used by all the bands after them. Within the body,
 * columns come before groups, whose totals depend on them. The rewriting works on the text itself
 * and parses the result again as a check.
 */
#include "platform/report/layout.h"

#include "platform/report/band_reader.h"
#include "platform/report/standard_bands.h"

#include <QFileInfo>
#include <algorithm>

namespace semox::report {

namespace {

const std::vector<std::pair<QString, QSizeF>> paperSizes{
    {"A3", {297, 420}}, {"A4", {210, 297}},         {"A5", {148, 210}},        {"B4", {257, 364}},
    {"B5", {182, 257}}, {"Letter", {215.9, 279.4}}, {"Legal", {215.9, 355.6}},
};

QString nameOf(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

QSizeF readPaperSize(const Entry& entry)
{
    if (entry.isList()) {
        const auto size = entry.numbers(2, 10);
        return {size[0], size[1]};
    }
    QStringList names;
    for (const auto& paper : paperSizes)
        names.append(paper.first);
    // The choice is an index into paperSizes, so the names must be listed in the same order.
    return paperSizes[entry.choice(names)].second;
}

// Half a millimetre of difference still counts as a known paper: 210.2 by 296.8 becomes "A4" in
// quotes, ready to stand as a TOML value. A sheet of 297 by 210 matches none and is written as a
// list.
QString writtenPaperSize(QSizeF size)
{
    for (const auto& [name, known] : paperSizes) {
        if (std::abs(known.width() - size.width()) < 0.5 && std::abs(known.height() - size.height()) < 0.5)
            return '"' + name + '"';
    }
    return QString("[%1, %2]").arg(size.width(), 0, 'f', 1).arg(size.height(), 0, 'f', 1);
}

void readPaper(Section& file, Design& design)
{
    Paper& paper = design.paper;
    if (const auto size = file.find("paper"))
        paper.size = readPaperSize(*size);
    paper.landscape = file.flag("landscape");
    // Sizes are given upright, so landscape A4 becomes 297 by 210. This has to happen before the
    // body is measured.
    if (paper.landscape)
        paper.size.transpose();
    if (const auto source = file.find("source"))
        paper.source = source->count(0);
    paper.copies = file.count("copies", 0);

    design.margins = {12, 12, 12, 12};
    const auto margins = file.find("margins");
    if (margins) {
        const auto sides = margins->isList() ? margins->numbers(4) : std::vector(4, margins->number());
        // The written sides are stored turned by one place: 10, 20, 30, 40 becomes 40, 10, 20, 30.
        // A single number serves for all four.
        design.margins = {sides[3], sides[0], sides[1], sides[2]};
    }
    // The usual margins fit the usual A4, so when no margins are written, only a written paper can
    // be too small and there is an entry to blame.
    if (design.body().width() < 5 || design.body().height() < 5)
        (margins ? *margins : file.require("paper")).fault("邊界之內沒有可列印的空間");
}

// The text and the total of a column that names a field.
void readField(const Entry& field, Section& section, ListColumn& column)
{
    QStringList formats;
    for (const char* key : {"decimals", "format"}) {
        if (const auto format = section.find(key))
            formats.append(format->text());
    }
    const auto written = [&](const QString& expression) {
        return '{' + expression + ':' + formats.join(',') + '}';
    };
    if (section.flag("sum"))
        column.total = field.asTemplate(written("sum(" + field.text() + ")"));
    if (section.flag("blankZero"))
        formats.append("blank");
    column.content.text = field.asTemplate(written(field.text()));
}

ListColumn readColumn(const Entry& entry, double size)
{
    Section section(entry);
    ListColumn column{.heading = section.text("heading"), .content = readStyle(section, {.size = size})};
    if (const auto field = section.find("field"))
        readField(*field, section, column);
    else
        column.content.text = section.text("text");
    // Read after the field, so a total of its own replaces the one that sum made.
    if (const auto total = section.find("total"))
        column.total = total->asTemplate();
    if (const auto over = section.find("over")) {
        column.over = over->asTemplate();
        column.overName = over->text();
    }
    if (const auto width = section.find("width"))
        column.width = width->width();
    column.when = section.condition("when", true);
    column.content.when = section.condition("show", true);
    column.hideRepeats = section.flag("hideRepeats");
    section.finish();
    return column;
}

// A row of totals is printed where a column has a total or the layout gives the row a label.
std::optional<Template> readTotal(Section& section, const Design& design, const QString& usualLabel)
{
    const auto label = section.find("total");
    if (label && !label->isFlag())
        return label->asTemplate();
    const bool anyTotal =
        std::ranges::any_of(design.columns, [](const ListColumn& each) { return !each.total.empty(); });
    if (label ? label->flag() : anyTotal)
        return parseTemplate(usualLabel);
    return {};
}

void readList(Section& file, Design& design)
{
    for (const Entry& column : file.list("columns"))
        design.columns.push_back(readColumn(column, design.size));
    design.ruled = file.flag("ruled");
    design.rowHeight = file.number("rowHeight", 0, 1);
    design.fill = file.count("fill", 0);
    design.rowsPerPage = file.count("rowsPerPage", 0);
    design.total = readTotal(file, design, "合計");
}

Group readGroup(const Entry& entry, const Design& design)
{
    Section section(entry);
    Group group;
    for (const Entry& key : section.require("by").list())
        group.keys.push_back(key.expression());
    group.header = readBands(section.list("header"), design.body().width(), design.size);
    group.footer = readBands(section.list("footer"), design.body().width(), design.size);
    group.total = readTotal(section, design, "小計");
    group.resetPages = section.flag("resetPages");
    // Numbering can only restart on a fresh page, so resetPages implies newPage.
    group.newPage = section.flag("newPage") || group.resetPages;
    section.finish();

    // A plain line among the rows of a list reads as their caption.
    const std::vector<Entry> written = section.list("header");
    // Applies only to a header of exactly one plain text; anything more elaborate keeps the look
    // it was given.
    if (!group.newPage && written.size() == 1 && written.front().isText()) {
        Band& caption = group.header.front();
        caption.rows.front().cells.front().content.bold = Condition::constant(true);
        caption.rows.front().height += 1;
        caption.borders = {.bottom = design.ruled ? thinLine : hairLine,
                           .sides = design.ruled ? thinLine : 0};
    }
    return group;
}

LabelGrid readLabels(const Entry& entry, const Design& design)
{
    Section section(entry);
    const LabelGrid labels{section.count("across", 1),
                           {section.require("width").number(5), section.require("height").number(5)},
                           {section.number("gapAcross", 0), section.number("gapDown", 0)}};
    section.finish();
    // The last label needs no gap after it: 3 of 60 with gaps of 5 take 3 * 65 - 5 = 190, too wide
    // for a body of 186.
    const double width = labels.across * (labels.size.width() + labels.gap.width()) - labels.gap.width();
    if (width > design.body().width() + hairLine || labels.size.height() > design.body().height() + hairLine)
        entry.fault("標籤超出了紙張的邊界");
    return labels;
}

// The title's band is assigned first and the written page header added below it. Signatures
// likewise follow the written summary. A subtitle is read only when there is a title.
void readBody(Section& file, Design& design)
{
    const double width = design.body().width();
    const auto add = [&](Bands& bands, const char* key) {
        std::ranges::move(readBands(file.list(key), width, design.size), std::back_inserter(bands));
    };
    design.title = file.text("title");
    if (!design.title.empty())
        design.pageHeader = {headingBand(design, readTemplates(file.list("subtitle")))};
    add(design.pageHeader, "pageHeader");
    add(design.intro, "intro");
    readList(file, design);
    for (const Entry& group : file.list("group"))
        design.groups.push_back(readGroup(group, design));
    add(design.detail, "detail");
    add(design.summary, "summary");
    if (const auto signers = readTemplates(file.list("signatures")); !signers.empty())
        design.summary.push_back(signatureBand(signers, width, design.size));
    add(design.pageFooter, "pageFooter");
}

qsizetype offsetOf(const QString& text, toml::source_position position)
{
    qsizetype offset = 0;
    for (unsigned line = 1; line < position.line; ++line)
        offset = text.indexOf('\n', offset) + 1;
    return offset + position.column - 1;
}

} // namespace

Layout Layout::parse(const QString& text, const QString& path)
{
    Design design{.name = nameOf(path), .folder = QFileInfo(path).path()};
    const toml::table table = parseToml(text, design.name);
    Section file({table, design});
    readPaper(file, design);
    design.size = file.number("size", design.size, 3);
    if (const auto labels = file.find("labels")) {
        design.labels = readLabels(*labels, design);
        // Bands of a label are laid out to the label's width, not the page's.
        design.detail = readBands(file.require("detail").list(), design.labels->size.width(), design.size);
    } else {
        readBody(file, design);
    }
    file.finish();

    Layout layout;
    layout.design_ = std::make_shared<const Design>(std::move(design));
    return layout;
}

QString withPaper(QString text, const QString& path, QSizeF millimetres, int source, int copies)
{
    const auto replace = [&](const char* key, const QString& value) {
        // Parsed anew for each key, because a replacement of another length shifts the positions
        // of everything behind it.
        const toml::table table = parseToml(text, nameOf(path));
        if (const toml::node* node = table.get(key)) {
            const qsizetype begin = offsetOf(text, node->source().begin);
            text.replace(begin, offsetOf(text, node->source().end) - begin, value);
        }
    };
    replace("paper", writtenPaperSize(millimetres));
    replace("source", QString::number(std::max(0, source)));
    replace("copies", QString::number(std::max(1, copies)));
    Layout::parse(text, path); // the layout must still work on that paper
    return text;
}

} // namespace semox::report
