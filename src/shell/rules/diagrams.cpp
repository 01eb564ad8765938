/*
 * Holds the three flow diagrams as data for DiagramPanel to lay out and paint. Flows refer to
 * boxes by screen name, so a name in a flow must have a box in the same diagram, and only one.
 * Most lists of names serve twice, once to place the boxes and once to join them. Rows may be
 * fractions down to quarters, as the panel makes a row a multiple of 4 pixels high.
 */
#include "shell/rules/diagrams.h"

namespace semox::shell {

using enum Diagram::Role;

namespace {

// Boxes one below another, from a row on.
struct Stack {
    QStringList screens;
    Diagram::Role role;
    int column;
    double row;
};

std::vector<Diagram::Box> stacked(std::initializer_list<Stack> stacks)
{
    std::vector<Diagram::Box> boxes;
    // Three screens from row 1.5 on get the rows 1.5, 2.5 and 3.5.
    for (const Stack& stack : stacks)
        for (double row = stack.row; const QString& screen : stack.screens)
            boxes.push_back({screen, stack.role, stack.column, row++});
    return boxes;
}

} // namespace

Diagram basicDataDiagram()
{
    const QStringList codes{"dept", "jobgrade", "bank", "mdept", "sitem"};
    const QStringList changes{"salesmv", "paymv", "saleft"};
    const QStringList reports{"psalsrv", "psales", "psalesd", "pbirth", "psaltel", "psallic"};
    // All columns are centred on row 2.5: codes run from 0.5 to 4.5, reports from 0 to 5. The last
    // flow makes 3 x 6 = 18 arrows, which share 6 heads.
    return {
        {"代號設定", "員工資料", "異動調整", "基本報表"},
        stacked({
            {codes, Basis, 0, 0.5},
            {{"sales"}, Document, 1, 2.5},
            {changes, Document, 2, 1.5},
            {reports, Report, 3, 0},
        }),
        {{codes, {"sales"}}, {{"sales"}, changes}, {changes, reports}},
    };
}

Diagram cashBookDiagram()
{
    const QStringList bases{"sales", "costi"};
    const QStringList periods{"pcashd", "pcashlist", "pcashdd", "pdcash", "pcash"};
    const QStringList analyses{"pcashio", "pycashi", "pycasho"};
    // pcash comes last in its column, at row 4, which is the middle of the analyses at 3 to 5, so
    // its arrow to pycashi is straight.
    return {
        {"基本資料", "傳票", "期間報表", "損益分析"},
        stacked({
            {bases, Basis, 0, 1.5},
            {{"cash"}, Document, 1, 2},
            {periods, Report, 2, 0},
            {analyses, Report, 3, 3},
        }),
        {{bases, {"cash"}}, {{"cash"}, periods}, {{"pcash"}, analyses}},
    };
}

Diagram subsidyDiagram()
{
    const QStringList bases{"seitem", "mdept", "sales"};
    const QStringList applications{"seapply1", "seapply2", "seapply3"};
    const QStringList payoutReports{"pdaysepay", "pdayseapy", "ptotapy", "ptotapym", "ptcapy"};
    const QStringList fundReports{"pdaysebpay", "ptotbpay"};
    const QStringList filing{"ptaxltyf", "taxltcopy"};
    // cash lies midway between sepay and sebpay, (2 + 5.5) / 2 = 3.75, with an arrow from above
    // and one from below. The flow from sales to sebpay crosses column 1 at row 5.5, which has to
    // stay free there.
    return {
        {"基本資料", "補助申請", "發放與撥入", "報表與申報"},
        stacked({
            {bases, Basis, 0, 1},
            {{"taxwk"}, Basis, 0, 7.5},
            {applications, Document, 1, 1},
            {{"sepay"}, Document, 2, 2},
            {{"cash"}, Document, 2, 3.75},
            {{"sebpay"}, Document, 2, 5.5},
            {{"taxlt"}, Document, 2, 7.5},
            {payoutReports, Report, 3, 0},
            {fundReports, Report, 3, 5},
            {filing, Report, 3, 7},
        }),
        {
            {bases, applications},
            {applications, {"sepay"}},
            {{"sales"}, {"sebpay"}},
            {{"sepay"}, {"cash"}, "拋轉支出"},
            {{"sebpay"}, {"cash"}, "拋轉收入"},
            {{"sebpay"}, {"taxlt"}, "發放減撥入"},
            {{"taxwk"}, {"taxlt"}},
            {{"sepay"}, payoutReports},
            {{"sebpay"}, fundReports},
            {{"taxlt"}, filing},
        },
    };
}

} // namespace semox::shell
