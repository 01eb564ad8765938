// Small layouts over a few payouts, and ways to read their pages.
#pragma once

#include "platform/report/layout.h"

namespace semox::report {

// Departments of `groupSize` rows; row n pays 1000.25 times n.
inline Table payouts(int count, int groupSize = 1000)
{
    // The types matter to the tests: amounts can be summed, dates follow the date format, and sex
    // is a number that templates turn into words.
    Table rows({Field::text("deptno"), Field::text("salesno"), Field::text("salesname"),
                Field::date("tradedate"), Field::memo("rem"), Field::amount("saleprice"),
                Field::integer("sex")});
    // Departments count from D1: payouts(4, 2) gives D1, D1, D2, D2, while the default size keeps
    // up to 1000 rows in one group. sex alternates between 1 and 2.
    for (int i = 0; i < count; ++i)
        rows.append({{"deptno", QString("D%1").arg(i / groupSize + 1)},
                     {"salesno", QString("E%1").arg(i + 1)},
                     {"salesname", "王碁堃"},
                     {"tradedate", QDate(2026, 3, 1)},
                     {"rem", "生日禮金"},
                     {"saleprice", 1000.25_d * (i + 1)},
                     {"sex", i % 2 + 1}});
    return rows;
}

// Begins with a line break, so a setting can be put in front of it. It ends inside [[group]], so a
// key appended to it would belong to the group unless a new table is opened first.
inline const QString payoutList = R"toml(
title = "發放明細表"
columns = [
  { heading = "日期", field = "tradedate", width = 22, hideRepeats = true },
  { heading = "代號", field = "salesno", width = 20 },
  { heading = "姓名", field = "salesname", width = 20 },
  { heading = "摘要", field = "rem", wrap = true },
  { heading = "金額", field = "saleprice", width = 30, sum = true },
]
signatures = ["會計", "製表"]
[[group]]
by = "deptno"
header = "部門 {deptno}"
)toml";

inline Pages run(const QString& layout, Table rows = {}, Values values = {})
{
    // A fixed print date keeps the pages the same on whatever day the tests run.
    values.insert({{"camodec", "2"}, {"printDate", QDate(2026, 12, 26)}});
    return paginate(Layout::parse(layout, "rptest.toml"), std::move(rows), values, DateFormat::Roc);
}

// The lines as they are printed.
inline QStringList textsOf(const Page& page)
{
    QStringList texts;
    // A wrapped text gives one entry for each of its lines.
    for (const PlacedText& text : page.texts) {
        for (const TextLine& line : text.lines)
            texts.append(line.text);
    }
    return texts;
}

} // namespace semox::report
