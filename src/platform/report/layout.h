// A layout file, read and checked, and the pages it makes of some rows. docs/layouts.md has the format.
#pragma once

#include "platform/report/pages.h"
#include "platform/values/table.h"

namespace semox::report {

inline const QString layoutExtension = QStringLiteral(".toml");

// Its message names the layout and the line.
class LayoutFault : public Failure {
public:
    LayoutFault(const QString& layout, int line, const QString& problem, const QString& detail = {})
        : Failure(QString("報表格式 %1 第 %2 行有誤：%3").arg(layout, QString::number(line), problem),
                  detail),
          line_(line)
    {
    }

    int line() const { return line_; }

private:
    int line_;
};

struct Design;

class Layout {
public:
    // Throws LayoutFault. The path gives the layout its name, and its pictures their folder.
    static Layout parse(const QString& text, const QString& path);

    const Design& design() const { return *design_; }

private:
    std::shared_ptr<const Design> design_;
};

// Throws LayoutFault for a name that is neither a field of the rows nor a value.
Pages paginate(const Layout& layout, Table rows, const Values& values, DateFormat dates);

// The layout over a few imagined rows, for the editor: a name that has no value stands for itself.
Pages sketch(const Layout& layout, const Values& values = {}, DateFormat dates = DateFormat::Roc);

// Replaces what a layout's text says of `paper`, `source` and `copies`, and nothing else: a setting that it
// lacks stays away and the orientation stays. The size is the sheet's as the printer feeds it.
QString withPaper(QString text, const QString& path, QSizeF millimetres, int source, int copies);

} // namespace semox::report
