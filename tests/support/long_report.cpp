/*
 * Writes a grouped layout and builds the rows to fill it; the layout's field names and the two
 * dates in its subtitle must match those of the Report.
 */
#include "support/long_report.h"

#include "support/office.h"

#include <QDate>

namespace semox {

Report groupedRollOfTenThousand(const Office& office, const QString& layout)
{
    office.writeFile("rpt/" + layout + ".toml", R"(title = "補助名冊"
subtitle = "期間：{dBegin} 至 {dEnd}"
columns = [
  { heading = "代號", field = "code", width = 20, hideRepeats = true },
  { heading = "姓名", field = "name", width = 30 },
  { heading = "摘要", field = "rem", wrap = true },
  { heading = "金額", field = "amount", width = 30, sum = true },
]
signatures = ["會計", "製表"]
[[group]]
by = "code"
header = "部門 {code}"
)");
    Report roll{
        layout,
        Table({Field::text("code", 4), Field::text("name", 6), Field::memo("rem"), Field::amount("amount")}),
        {{"dBegin", QDate(2026, 1, 1)}, {"dEnd", QDate(2026, 12, 31)}}};
    // Whole division keeps each code's rows together: 1 to 499 are D0, 500 to 999 are D1, and row
    // 10,000 alone is D20. Every seventh note is 48 characters long, to make it wrap.
    for (int row = 1; row <= 10'000; ++row)
        roll.rows.append({{"code", QString("D%1").arg(row / 500)},
                          {"name", "林美玲"},
                          {"rem", row % 7 == 0 ? QString("生日禮金").repeated(12) : "生日禮金"},
                          {"amount", row * 1000}});
    return roll;
}

} // namespace semox
