// What several of the withholding screens share.
#pragma once

#include "classlib/kit.h"
#include "tax/rules/income_formats.h"

namespace semox::tax {

inline Input incomeFormat(const QString& caption)
{
    Choices choices;
    for (const IncomeFormat& format : incomeFormats)
        if (format.name)
            choices.push_back({format.code, QString(format.code) + '\t' + format.name});
    return dropDown(caption, "fmt", choices);
}

// What ptaxlt is opened with: the statement as it stands on screen.
inline Opening printOpening(const Document& statement)
{
    Opening opening{.rows = statement.lines()};
    for (const QString& field : statement.header().schema().names())
        opening.values[field] = statement.header()[field];
    return opening;
}

} // namespace semox::tax
