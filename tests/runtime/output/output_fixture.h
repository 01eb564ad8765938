// A report of five pages in an office whose printer is a file and whose desktop starts nothing.
#pragma once

#include "platform/desktop/desktop.h"
#include "platform/desktop/printer.h"
#include "platform/files/atomic_file.h"
#include "runtime/output/output.h"
#include "runtime/ui/messages.h"
#include "support/clerk.h"
#include "support/readers.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace semox {

// Prepares a report and a place for its output, and lets a clerk drive the windows that follow. A
// test changes the report, printer or settings first and then calls send, since the report is read
// when it is sent.
class OutputTest : public testing::Test {
protected:
    OutputTest()
    {
        Settings settings = session().settings();
        settings.company.title = "大安福委會";
        settings.tempPath = files.path();
        session().useSettings(settings);
        setCurrentPrinter({.file = files.filePath("printed.pdf")});
        makeFolder(session().installation().path("rpt"));
        office.writeFile("rpt/rplist.toml", R"(title = "補助名冊"
paper = "A4"
copies = 2
rowsPerPage = 2
columns = [
  { heading = "代號", field = "code" },
  { heading = "姓名", field = "name" },
  { heading = "金額", field = "amount", sum = true },
]
)");
        // Ten rows at two to a page make five pages. 王小明 stands in rows 3 and 9, on pages 2 and 5,
        // which the search tests rely on.
        for (int row = 1; row <= 10; ++row)
            report.rows.append({{"code", QString("E%1").arg(row, 2, 10, QChar('0'))},
                                {"name", row % 6 == 3 ? "王小明" : "林美玲"},
                                {"amount", row * 1000}});
    }

    // The current printer is not a member and would outlast the test, pointing into a folder that
    // is gone.
    ~OutputTest() override { setCurrentPrinter({}); }

    // The blanks after ex_plist are part of the case: the program's name has to be found without
    // them.
    Clerk& send(OutputMode mode, PageRange pages = {})
    {
        return clerk.perform([=, this] { guarded([&] { xReport2({mode, pages, "ex_plist  "}, report); }); });
    }

    Clerk& typeInto(const char* box, const QString& text)
    {
        // The old text is selected and deleted first, so typed text replaces it. A line break at
        // the end of the text presses Return.
        clerk.click(*clerk.window().findChild<QLineEdit*>(box)).key(Qt::Key_A, Qt::ControlModifier);
        return clerk.key(Qt::Key_Delete).keys(text);
    }

    // The numbers of the report's pages that a PDF holds, as "345"; the file is then taken away.
    QString takePages(const QString& file = "printed.pdf")
    {
        if (!QFile::exists(files.filePath(file)))
            return "none";
        QString numbers;
        // The second row of a page has an even code, and half of it is the page: E04 gives 2, E10
        // gives 5.
        for (const auto& code :
             QRegularExpression(R"(E(\d[02468]))").globalMatch(pdfText(files.filePath(file))))
            numbers += QString::number(code.captured(1).toInt() / 2);
        QFile::remove(files.filePath(file));
        return numbers;
    }

    // Members are destroyed from the last to the first, so the clerk goes before the report, the
    // office and the folder.
    QTemporaryDir files;
    Office office;
    DesktopStandIn desktop;
    Report report{"rplist", Table({Field::text("code", 4), Field::text("name", 6), Field::amount("amount")})};
    Clerk clerk;
};

} // namespace semox
