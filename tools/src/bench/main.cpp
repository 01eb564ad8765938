// Measures the release build on the large sample through the code that the screens use. Each figure stands
// beside its floor where there is one: the same rows read or written by bare prepared SQLite statements, a
// plain file copy, or bare drawing. The last line says how many targets were met.

#include "classlib/families/entry_screen.h"
#include "classlib/registry.h"
#include "classlib/version_check.h"
#include "database/databases.h"
#include "maintenance/rules/backup.h"
#include "platform/report/painting.h"
#include "platform/report/typesetting.h"
#include "platform/script/json_bound.h"
#include "platform/script/memory.h"
#include "platform/script/script.h"
#include "platform/script/source_scan.h"
#include "platform/script/watchdog.h"
#include "platform/store/copying.h"
#include "platform/store/new_file.h"
#include "platform/store/statement.h"
#include "reports/rules/employee_lists.h"
#include "runtime/output/output.h"
#include "runtime/output/page_view.h"
#include "runtime/output/report_run.h"
#include "runtime/ui/look.h"
#include "sample/sample.h"
#include "shell/main_window.h"
#include "shell/rules/menu.h"
#include "shell/start_up.h"
#include "subsidy/rules/allocation.h"
#include "subsidy/rules/employees.h"
#include "subsidy/rules/statistics.h"
#include "support/clerk.h"
#include "support/long_report.h"
#include "support/user_interface.h"
#include "tax/rules/check_register.h"
#include "tax/rules/filing.h"
#include "tax/rules/statement.h"

#include <QElapsedTimer>
#include <QJSEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>
#include <sqlite3.h>
#include <thread>

namespace semox {
namespace {

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> figures)
{
    std::ranges::sort(figures);
    return figures.empty() ? 0 : figures[figures.size() / 2];
}

QString ms(double figure)
{
    return QString::number(figure, 'f', figure < 10 ? 1 : 0) + " ms";
}

class Results {
public:
    // One line of the table: what was measured, its figure, its floor or reference, and the target.
    void add(const QString& work, const QString& figure, const QString& beside, const QString& target,
             bool met)
    {
        lines_.push_back({work, figure, beside, target, met});
        ++(met ? met_ : unmet_);
        print(lines_.back());
    }
    void note(const QString& text) { std::cout << "    " << text.toStdString() << std::endl; }
    void finish() const
    {
        std::cout << '\n' << met_ << " of " << met_ + unmet_ << " targets met" << std::endl;
    }

private:
    struct Line {
        QString work, figure, beside, target;
        bool met;
    };
    static void print(const Line& line)
    {
        std::cout << line.work.leftJustified(38).toStdString() << line.figure.rightJustified(10).toStdString()
                  << "   " << line.beside.leftJustified(48).toStdString() << "target "
                  << line.target.leftJustified(28).toStdString() << (line.met ? "met" : "NOT MET")
                  << std::endl;
    }

    std::vector<Line> lines_;
    int met_ = 0;
    int unmet_ = 0;
};

// The same file through a connection of its own, as any SQLite program would use it.
class Bare {
public:
    explicit Bare(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw Failure("cannot open " + file);
        exec("PRAGMA synchronous = FULL");
        // As the program's own connections keep it, which they hold open between commits on Windows.
        exec(QString("PRAGMA journal_mode = %1").arg(Store::journalMode()).toUtf8().constData());
        sqlite3_busy_timeout(db_, 10'000);
    }
    ~Bare() { sqlite3_close_v2(db_); }
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    void exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const QString cause = error;
            sqlite3_free(error);
            throw Failure(cause);
        }
    }

    class Statement {
    public:
        Statement(sqlite3* db, const QString& sql)
        {
            if (sqlite3_prepare_v3(db, sql.toUtf8(), -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) !=
                SQLITE_OK)
                throw Failure(QString(sqlite3_errmsg(db)) + ": " + sql);
        }
        ~Statement() { sqlite3_finalize(statement_); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        sqlite3_stmt* operator*() const { return statement_; }
        Statement& bind(int at, const QString& text)
        {
            const QByteArray bytes = text.toUtf8();
            sqlite3_bind_text(statement_, at, bytes.constData(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            return *this;
        }
        Statement& bind(int at, qint64 number)
        {
            sqlite3_bind_int64(statement_, at, number);
            return *this;
        }
        bool step()
        {
            const int result = sqlite3_step(statement_);
            if (result != SQLITE_ROW && result != SQLITE_DONE)
                throw Failure(sqlite3_errmsg(sqlite3_db_handle(statement_)));
            return result == SQLITE_ROW;
        }
        void reset()
        {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
        QString text(int column) const
        {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                                     sqlite3_column_bytes(statement_, column));
        }
        qint64 number(int column) const { return sqlite3_column_int64(statement_, column); }

    private:
        sqlite3_stmt* statement_ = nullptr;
    };

    Statement prepare(const QString& sql) const { return {db_, sql}; }

    qint64 lastId(const QString& table) const
    {
        Statement last = prepare("SELECT coalesce(max(_id), 0) FROM \"" + table + "\"");
        last.step();
        return last.number(0);
    }

    // Rows of a table after an id, every field but the id, held to be written again.
    struct Rows {
        QString table;
        QStringList fields;
        std::vector<std::vector<sqlite3_value*>> values;
    };

    Rows rowsAfter(const QString& table, qint64 id) const
    {
        Rows rows{table, {}, {}};
        Statement read = prepare("SELECT * FROM \"" + table + "\" WHERE _id > ?");
        read.bind(1, id);
        for (int column = 0; column < sqlite3_column_count(*read); ++column)
            rows.fields << sqlite3_column_name(*read, column);
        const auto idAt = rows.fields.indexOf("_id");
        while (read.step()) {
            std::vector<sqlite3_value*>& row = rows.values.emplace_back();
            for (int column = 0; column < rows.fields.size(); ++column)
                if (column != idAt)
                    row.push_back(sqlite3_value_dup(sqlite3_column_value(*read, column)));
        }
        rows.fields.removeAt(idAt);
        return rows;
    }

    static void release(std::vector<Rows>& all)
    {
        for (Rows& rows : all)
            for (auto& row : rows.values)
                std::ranges::for_each(row, sqlite3_value_free);
    }

    // In one transaction, as a save writes them.
    void insert(const std::vector<Rows>& all)
    {
        exec("BEGIN IMMEDIATE");
        for (const Rows& rows : all) {
            QStringList quoted;
            for (const QString& field : rows.fields)
                quoted << '"' + field + '"';
            Statement insert = prepare(
                QString("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(rows.table, quoted.join(','), QStringList(rows.fields.size(), "?").join(',')));
            // Under another number, since a document number is unique.
            const auto numberAt = rows.fields.indexOf("tradeno");
            for (const auto& row : rows.values) {
                for (int at = 0; at < std::ssize(row); ++at)
                    sqlite3_bind_value(*insert, at + 1, row[at]);
                if (numberAt >= 0)
                    insert.bind(static_cast<int>(numberAt) + 1,
                                "Z" + QString::fromUtf8(
                                          reinterpret_cast<const char*>(sqlite3_value_text(row[numberAt])))
                                          .mid(1));
                insert.step();
                insert.reset();
            }
        }
        exec("COMMIT");
    }

private:
    sqlite3* db_ = nullptr;
};

// The most memory that the program takes at once. Its resident size counts, besides what the program takes
// for itself, the pages of the files that it maps (its libraries, and the data file while its soundness is
// checked), which the system drops and reads again as it needs the room: that figure grows with what was read
// rather than with what the program holds. The target is on the private memory, of which no system keeps a
// peak: it is looked at every 20 milliseconds, which on Windows costs a millisecond or two each time.
class MemoryPeaks {
public:
    MemoryPeaks()
        : watcher_([this](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  look();
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          })
    {
    }

    // In megabytes.
    double privatePeak()
    {
        look();
        return double(private_.load()) / (1 << 20);
    }
    // The same with every thread's stack counted whole, as Wine commits it: more than the private peak
    // only under Wine.
    double committedPeak()
    {
        look();
        return double(committed_.load()) / (1 << 20);
    }
    static double residentPeak() { return double(peakProcessMemory()) / (1 << 20); }

private:
    void look()
    {
        const PrivateMemory now = privateMemory();
        raise(private_, now.taken);
        raise(committed_, now.committed);
    }
    static void raise(std::atomic<qint64>& peak, qint64 now)
    {
        for (qint64 was = peak.load(); now > was && !peak.compare_exchange_weak(was, now);) {
        }
    }

    std::atomic<qint64> private_ = 0;
    std::atomic<qint64> committed_ = 0;
    std::jthread watcher_;
};

// The peaks of the program's own starts, which run as children, in megabytes.
double startPrivatePeak = 0;
double startResidentPeak = 0;
double startCommittedPeak = 0;

// The child: the program's own start, up to a painted main window.
int startOnly(int argc, char** argv)
{
    MemoryPeaks memory;
    const QApplication application(argc, argv);
    const QString folder = QApplication::arguments().at(2);
    QApplication::setQuitOnLastWindowClosed(false);
    look::apply(Settings::defaultFormColour);
    const Session session(folder, catalogue());
    shell::prepareScreens();
    shell::MainWindow window;
    window.showOnDisplay();
    window.openHome(QTime::currentTime());
    QCoreApplication::processEvents();
    window.repaint();
    std::cout << (isVersionCheckDue(session.settings()) ? "due " : "shown ") << memory.privatePeak() << ' '
              << MemoryPeaks::residentPeak() << ' ' << memory.committedPeak() << std::endl;
    std::_Exit(0);
}

// The time from starting the program to its main window, the median of three after one to warm the cache.
double startTime(const QString& folder)
{
    std::vector<double> figures;
    for (int run = 0; run < 4; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {"--start", folder});
        if (!child.waitForReadyRead(60'000))
            throw Failure("the program did not start on " + folder);
        const double figure = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const QList<QByteArray> said = child.readLine().simplified().split(' ');
        if (said.front() != "shown")
            throw Failure("the program wanted a version update on " + folder);
        startPrivatePeak = std::max(startPrivatePeak, said.value(1).toDouble());
        startResidentPeak = std::max(startResidentPeak, said.value(2).toDouble());
        startCommittedPeak = std::max(startCommittedPeak, said.value(3).toDouble());
        child.waitForFinished();
        if (run > 0)
            figures.push_back(figure);
    }
    return median(figures);
}

void measureStart(Results& results, const QString& large, const QString& empty)
{
    const double full = startTime(large);
    const double bare = startTime(empty);
    results.add("start to main window", ms(full), "empty installation " + ms(bare), "500 ms and 1.5 x empty",
                full <= 500 && full <= 1.5 * bare);
}

struct Slowest {
    QString name;
    double figure = 0;
    int count = 0;

    void take(const QString& screen, double time)
    {
        ++count;
        if (time > figure)
            std::tie(name, figure) = std::tie(screen, time);
    }
};

void closeScreen(Clerk& clerk, const QString& name)
{
    clerk.closeModalWindows();
    for (const char* button : {"closebtn", "exitbtn", "離開"})
        if (clerk.showing() == name && clerk.sees(button))
            clerk.press(button);
    if (clerk.showing() == name)
        clerk.perform([&] { clerk.screen().finish(); });
    clerk.closeModalWindows();
}

void measureScreens(Results& results, Clerk& clerk)
{
    Slowest entries;
    Slowest everyScreen;
    for (const shell::MenuFunction& function : shell::menuFunctions()) {
        if (function.screen.isEmpty())
            continue;
        const double time = millisecondsOf([&] { clerk.open(function.screen); });
        everyScreen.take(function.screen, time);
        if (clerk.showing() == function.screen && dynamic_cast<EntryWindow*>(&clerk.screen()))
            entries.take(function.screen, time);
        closeScreen(clerk, function.screen);
    }
    results.add("open an entry screen, slowest", ms(entries.figure),
                QString("%1 of %2 screens").arg(entries.name).arg(entries.count), "150 ms",
                entries.figure <= 150);
    results.note(QString("of all %1 menu functions the slowest is %2, %3")
                     .arg(everyScreen.count)
                     .arg(everyScreen.name, ms(everyScreen.figure)));

    Slowest pickers;
    for (const QString& name : registry().names()) {
        if (!registry().entry(name).codes)
            continue;
        pickers.take(name, millisecondsOf([&] { clerk.open(name); }));
        clerk.closeModalWindows();
    }
    results.add("open a picker, slowest", ms(pickers.figure),
                QString("%1 of %2 pickers").arg(pickers.name).arg(pickers.count), "50 ms",
                pickers.figure <= 50);
}

// The median of twenty steps on the employee card.
double navigatorStep()
{
    Clerk clerk;
    clerk.open("sales");
    const QString first = clerk.shown("員工代號");
    std::vector<double> steps;
    for (int step = 0; step < 20; ++step)
        steps.push_back(millisecondsOf([&] { clerk.press("下筆"); }));
    if (clerk.shown("員工代號") == first)
        throw Failure("the navigator did not move");
    closeScreen(clerk, "sales");
    return median(steps);
}

// A character outside Big5 sorts after every code.
const CodeRange everything{"", QString(10, QChar(0xfffd))};

Report largeList(Store& store)
{
    reports::StaffConditions conditions;
    conditions.selection = {everything, everything, everything, masters::Employment::Any};
    return reports::staffList(store, session().flags(), session().today(), conditions);
}

// Bare QPdfWriter drawing the same text and lines.
double drawnPdf(const report::Pages& pages, const QString& path)
{
    std::vector<report::Page> made;
    for (int index = 0; index < pages.count(); ++index)
        made.push_back(pages.at(index));
    return millisecondsOf([&] {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(pages.paper().size, QPageSize::Millimeter));
        writer.setPageMargins({});
        QPainter painter(&writer);
        const double dotsPerMillimetre = writer.logicalDpiX() / report::millimetresPerInch;
        const double pixelsPerPoint = 1 / report::sizeStep;
        const double scale = dotsPerMillimetre * report::millimetresPerPoint / report::sizeStep;
        painter.scale(scale, scale);
        const double units = pixelsPerPoint / report::millimetresPerPoint;
        for (size_t index = 0; index < made.size(); ++index) {
            if (index > 0)
                writer.newPage();
            for (const report::Rule& rule : made[index].rules) {
                painter.setPen(QPen(Qt::black, rule.thickness * units));
                painter.drawLine(rule.line.p1() * units, rule.line.p2() * units);
            }
            painter.setPen(Qt::black);
            std::optional<std::pair<double, bool>> font;
            for (const report::PlacedText& text : made[index].texts) {
                if (font != std::pair{text.size, text.bold})
                    painter.setFont(report::paperFont(qRound(text.size * pixelsPerPoint), text.bold));
                font = {text.size, text.bold};
                for (const report::TextLine& line : text.lines)
                    painter.drawText(line.box.bottomLeft() * units, line.text);
            }
        }
    });
}

void measureReports(Results& results, Clerk& clerk, const QString& scratch)
{
    Report list;
    const double rows = millisecondsOf([&] { list = largeList(session().store()); });
    const int count = list.rows.size();
    // Handed over as a print screen hands over its report, which it keeps no copy of.
    const double preview = millisecondsOf(
        [&] { clerk.perform([&] { xReport2({OutputMode::Preview}, std::exchange(list, {})); }); });
    if (!clerk.message().isEmpty())
        throw Failure("the preview said " + clerk.message());
    clerk.closeModalWindows();
    list = largeList(session().store());
    results.add(QString("first preview page, %1 rows").arg(count), ms(rows + preview),
                QString("rows %1, pages and page 1 %2").arg(ms(rows), ms(preview)), "500 ms",
                rows + preview <= 500);

    // Each is handed rows of its own, as a print screen hands over its report, so that no second copy of
    // them is held meanwhile.
    const double pdf = millisecondsOf([&] { writePdf(std::move(list), scratch + "/list.pdf"); });
    const report::Pages pages = pagesOf(withStandardValues(largeList(session().store())));
    const double floor = drawnPdf(pages, scratch + "/drawn.pdf");
    results.add(QString("PDF of that report, %1 pages").arg(pages.count()), ms(pdf),
                "bare QPdfWriter " + ms(floor), "1.5 x bare", pdf <= 1.5 * floor);
}

// Every field of every employee, as bare SQLite reads them.
double employeesFloor(Bare& bare)
{
    return millisecondsOf([&] {
        auto read = bare.prepare("SELECT * FROM SALES");
        QStringList values;
        while (read.step())
            for (int column = 0; column < sqlite3_column_count(*read); ++column)
                values << read.text(column);
    });
}

// The first page of each employee list, from its own screen: the rows, the pages and page 1 drawn.
void measureEmployeeLists(Results& results, Bare& bare)
{
    Slowest lists;
    for (const char* screen : {"psales", "psalesd", "pbirth", "psaltel", "psalsrv", "psalunm", "plabelc",
                               "psaitem", "psalmv", "ppaymv", "psaleft"}) {
        std::vector<double> tries;
        for (int run = 0; run < 2; ++run) {
            Clerk clerk;
            clerk.open(screen);
            tries.push_back(millisecondsOf([&] {
                const std::vector<Report> reports = clerk.reports();
                if (reports.size() != 1)
                    throw Failure(QString("%1 sent %2 reports").arg(screen).arg(reports.size()));
                const report::Pages pages = pagesOf(withStandardValues(reports.front()));
                QImage page(QSize(800, 1100), QImage::Format_RGB32);
                QPainter painter(&page);
                report::paint(painter, pages.at(0), QRectF(page.rect()));
            }));
        }
        lists.take(screen, std::ranges::min(tries));
    }
    const double floor = employeesFloor(bare);
    results.add(
        "employee list's first page, slowest", ms(lists.figure),
        QString("%1 of %2; bare SQLite, employees %3").arg(lists.name).arg(lists.count).arg(ms(floor)),
        "3 x floor", lists.figure <= 3 * floor);
}

// On the employee card: a find by name, and the picker of employees, each with its window closed.
struct CardWork {
    double find = 0;
    double pick = 0;
};

CardWork cardWork()
{
    Clerk clerk;
    clerk.open("sales");
    std::vector<double> finds, picks;
    for (int run = 0; run < 3; ++run) {
        finds.push_back(millisecondsOf([&] {
            clerk.press("查詢").type("中文姓名", "王").press("確定");
            clerk.closeModalWindows();
        }));
        picks.push_back(millisecondsOf([&] {
            clerk.press("新增").key(Qt::Key_F2);
            clerk.closeModalWindows();
            clerk.press("還原");
        }));
    }
    closeScreen(clerk, "sales");
    return {std::ranges::min(finds), std::ranges::min(picks)};
}

void measureCard(Results& results, const CardWork& usual)
{
    const CardWork large = cardWork();
    results.add("find by name on the card", ms(large.find), "200-employee sample " + ms(usual.find),
                "500 ms and 3 x 200", large.find <= 500 && large.find <= 3 * usual.find);
    results.add("pick an employee on the card", ms(large.pick), "200-employee sample " + ms(usual.pick),
                "500 ms and 2 x 200", large.pick <= 500 && large.pick <= 2 * usual.pick);
}

// A long report of groups, wrapped notes and sums: the first preview page of ten thousand rows.
void measureGroupedPreview(Results& results, const Office& office, Clerk& clerk)
{
    Report many = groupedRollOfTenThousand(office, "bench_groups");
    const double preview = millisecondsOf([&] {
        clerk.perform([&] { xReport2({OutputMode::Preview}, many); });
        clerk.window().findChild<PageView*>()->viewport()->grab();
    });
    if (!clerk.message().isEmpty())
        throw Failure("the preview said " + clerk.message());
    clerk.closeModalWindows();
    const report::Pages pages = pagesOf(withStandardValues(many));
    const double drawn = millisecondsOf([&] {
        QImage page(QSize(800, 1100), QImage::Format_RGB32);
        QPainter painter(&page);
        report::paint(painter, pages.at(0), QRectF(page.rect()));
    });
    results.add(QString("first preview page, %1 in groups").arg(many.rows.size()), ms(preview),
                QString("%1 pages; page 1 drawn bare %2").arg(pages.count()).arg(ms(drawn)), "500 ms",
                preview <= 500);
}

void measureReadings(Results& results, Bare& bare)
{
    const Period year{QDate(Office::year, 1, 1), QDate(Office::year, 12, 31)};
    const subsidy::LineSelection selection{.period = year, .employees = everything, .items = {}, .units = {}};
    int totals = 0;
    const double statistics =
        millisecondsOf([&] { totals = subsidy::allocationTotals(session().store(), selection).rows.size(); });
    // The lines in date order, summed by unit and employee; then the first line of each group, and the names.
    const double statisticsFloor = millisecondsOf([&] {
        struct Group {
            qint64 first = 0;
            qint64 sum = 0;
        };
        auto lines = bare.prepare("SELECT _id, mdeptno, salesno, saleprice FROM SEBITEM "
                                  "WHERE tradedate BETWEEN ? AND ? ORDER BY tradedate, _id");
        lines.bind(1, year.from.toString(Qt::ISODate)).bind(2, year.to.toString(Qt::ISODate));
        QHash<QString, Group> groups;
        while (lines.step()) {
            Group& group = groups[lines.text(1) + QChar::Null + lines.text(2)];
            if (group.first == 0)
                group.first = lines.number(0);
            group.sum += lines.number(3);
        }
        QStringList ids;
        for (const Group& group : std::as_const(groups))
            ids << QString::number(group.first);
        for (const QString& sql : {"SELECT * FROM SEBITEM WHERE _id IN (" + ids.join(',') + ")",
                                   QString("SELECT salesno, salesname, idno FROM SALES"),
                                   QString("SELECT mdeptno, mdeptname FROM MDEPT")}) {
            QHash<QString, QStringList> found;
            auto read = bare.prepare(sql);
            while (read.step()) {
                QStringList& values = found[read.text(0)];
                for (int column = 1; column < sqlite3_column_count(*read); ++column)
                    values << read.text(column);
            }
        }
    });
    results.add(QString("a year's statistics, %1 rows").arg(totals), ms(statistics),
                "bare SQLite " + ms(statisticsFloor), "3 x floor", statistics <= 3 * statisticsFloor);

    int earners = 0;
    const double readIn =
        millisecondsOf([&] { earners = tax::readIn(session().store(), year, 1000).size(); });
    const double readInFloor = millisecondsOf([&] {
        std::map<QString, qint64> gross;
        for (const auto& [table, sign] : {std::pair{"SEPITEM", 1}, {"SEBITEM", -1}}) {
            auto sums = bare.prepare(QString("SELECT salesno, sum(saleprice) FROM %1 "
                                             "WHERE tradedate BETWEEN ? AND ? GROUP BY salesno")
                                         .arg(table));
            sums.bind(1, year.from.toString(Qt::ISODate)).bind(2, year.to.toString(Qt::ISODate));
            while (sums.step())
                gross[sums.text(0)] += sign * sums.number(1);
        }
    });
    results.add(QString("withholding read-in, %1 lines").arg(earners), ms(readIn),
                "bare SQLite " + ms(readInFloor), "3 x floor", readIn <= 3 * readInFloor);
}

// The rows that a save added after the ids it began at, written again by bare SQLite in one
// transaction, then taken out again: the time, and how many rows.
std::pair<double, int> writingFloor(Bare& bare, const std::map<QString, qint64>& before)
{
    std::vector<Bare::Rows> rows;
    int count = 0;
    std::map<QString, qint64> saved;
    for (const auto& [table, id] : before) {
        rows.push_back(bare.rowsAfter(table, id));
        count += static_cast<int>(rows.back().values.size());
        saved[table] = bare.lastId(table);
    }
    const double floor = millisecondsOf([&] { bare.insert(rows); });
    Bare::release(rows);
    bare.exec("BEGIN IMMEDIATE");
    for (const auto& [table, id] : saved)
        bare.prepare(QString("DELETE FROM \"%1\" WHERE _id > %2").arg(table).arg(id)).step();
    bare.exec("COMMIT");
    return {floor, count};
}

std::map<QString, qint64> lastIds(Bare& bare, const QStringList& tables)
{
    std::map<QString, qint64> ids;
    for (const QString& table : tables)
        ids[table] = bare.lastId(table);
    return ids;
}

void measureAllocation(Results& results, Office& office, Bare& bare)
{
    office.setFlag({5, 9}, "1");
    office.setFlag({5, 8}, "0");
    Store& store = session().store();
    const std::map<QString, qint64> before = lastIds(bare, {"SEBPAY", "SEBITEM", "CASH", "CASHI"});

    Document allocation(catalogue(), subsidy::allocationShape);
    const Record earlier = store.from("SEBPAY").rows().back();
    allocation.header().take(earlier, {"tradedate", "monthno", "wkuser", "mdeptno"});
    allocation.header().set("tradeno", "B99999");
    Table employees = subsidy::chosenEmployees(store, {everything, "", ""});
    while (employees.size() > 10'000)
        employees.remove(employees.size() - 1);
    subsidy::fillAllocation(allocation, employees, 1, session().flags().amountDecimals());
    const double save = millisecondsOf([&] {
        subsidy::saveAllocation(store, session().flags(), allocation, subsidy::VoucherLines::Itemised);
    });
    const auto [floor, count] = writingFloor(bare, before);
    results.add(QString("save and post %1 allocation lines").arg(employees.size()), ms(save),
                QString("bare SQLite %1, %2 rows").arg(ms(floor)).arg(count), "3 x floor", save <= 3 * floor);
}

// An application for every employee, filled by the screen's own button and saved from the screen.
void measureApplication(Results& results, Bare& bare)
{
    const std::map<QString, qint64> before = lastIds(bare, {"SEAPPLY", "SEAPITEM"});
    Clerk clerk;
    clerk.open("seapply1").press("新增").type("科目代號", "S01");
    const double fill =
        millisecondsOf([&] { clerk.press("代員工").type("金        額", "1000").press("確定"); });
    const auto lines = clerk.grid().rows().size();
    const double save = millisecondsOf([&] { clerk.press("存檔"); });
    if (const QString said = clerk.answer(Answer::No); said != "存檔完畢!是否繼續")
        throw Failure("the application's save said " + said);
    closeScreen(clerk, "seapply1");
    const auto [floor, count] = writingFloor(bare, before);
    const double employees = employeesFloor(bare);
    results.add(QString("fill an application, %1 lines").arg(lines), ms(fill),
                "bare SQLite, employees " + ms(employees), "3 x floor", fill <= 3 * employees);
    results.add("save it from the screen", ms(save),
                QString("bare SQLite %1, %2 rows").arg(ms(floor)).arg(count), "3 x floor", save <= 3 * floor);
}

// The rest of a year's money, each the quicker of two: the statistics by item, unit and school level, the
// check register and the media-filing file, the slowest of them beside bare SQLite reading every line of
// the year once.
void measureYear(Results& results, Bare& bare)
{
    Store& store = session().store();
    const int year = Office::year - 1;
    const Period period{{year, 1, 1}, {year, 12, 31}};
    const QString taxYear = QString("%1").arg(year - 1911, 4, 10, QChar('0'));
    const subsidy::LineSelection lines{period, everything, everything, everything};
    const auto quicker = [](const std::function<void()>& work) {
        return std::min(millisecondsOf(work), millisecondsOf(work));
    };
    Slowest work;
    work.take("subsidyTotals", quicker([&] { subsidy::subsidyTotals(store, lines); }));
    work.take("unitTotals", quicker([&] {
                  subsidy::unitTotals(store, {period, everything, {}, everything},
                                      {.item = store.from("SEAPITEM").lowest("seitemno").text()});
              }));
    work.take("schoolLevelTotals", quicker([&] { subsidy::schoolLevelTotals(store, lines, false); }));
    work.take("checkRegister", quicker([&] {
                  tax::checkRegister(store, {.employees = everything, .units = everything, .year = taxYear});
              }));

    // Everyone who had a line that year, with what was paid out to them.
    Table statement = tax::readIn(store, period, -1'000'000);
    store.insert("TAXLT", {{"tradeno", "T99999"}, {"fmt", "92"}, {"tyear", "0150"}});
    for (Record& line : statement)
        line.set({{"tradeno", "T99999"}, {"amounta", line["pricea"]}, {"tamount", line["pricea"]}});
    store.insertAll("TAXITEM", statement);
    work.take("makeFiling", quicker([&] {
                  tax::makeFiling(store, tax::Withholder(session().flags()),
                                  {.year = "0150", .withTotals = true, .today = Office::today()});
              }));

    const double floor = millisecondsOf([&] {
        for (const char* table : {"SEAPITEM", "SEPITEM", "SEBITEM"}) {
            auto read = bare.prepare(QString("SELECT * FROM %1 WHERE tradedate BETWEEN ? AND ?").arg(table));
            read.bind(1, period.from.toString(Qt::ISODate)).bind(2, period.to.toString(Qt::ISODate));
            QStringList values;
            while (read.step())
                for (int column = 0; column < sqlite3_column_count(*read); ++column)
                    values << read.text(column);
        }
    });
    results.add("other yearly work, slowest", ms(work.figure),
                QString("%1 of %2; bare SQLite, lines %3").arg(work.name).arg(work.count).arg(ms(floor)),
                "3 x floor", work.figure <= 3 * floor);
}

void copyWithSync(const QString& from, const QString& to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        throw Failure("cannot copy " + from);
    QByteArray chunk(1 << 20, 0);
    for (qint64 read; (read = source.read(chunk.data(), chunk.size())) > 0;)
        target.write(chunk.constData(), read);
    target.close();
    if (!reachesDisk(to))
        throw Failure("cannot sync " + to);
}

void measureBackup(Results& results, const QString& scratch)
{
    const QString data = session().installation().dataFile();
    QDir().mkpath(scratch + "/bak");
    const double backup = millisecondsOf([&] {
        maintenance::backUp(session(), {session().installation().path("data"), scratch + "/bak"});
    });
    const double copy = millisecondsOf([&] { copyWithSync(data, scratch + "/copy.db"); });
    const auto alone = [&](const std::function<void(Store&)>& work) {
        const Catalogue none;
        Store store(data, none, Store::Access::ReadOnly);
        return millisecondsOf([&] { work(store); });
    };
    const double check = alone([](Store& store) { isSound(store); });
    const double pages = alone([&](Store& store) { copyTo(store, scratch + "/pages.db"); });
    // What the backup's check stands beside: SQLite's own checks of the whole file on one thread, the quick
    // one that leaves out whether the indexes agree with their tables, and the whole one that the clerk's
    // check of the file takes.
    const auto pragma = [&](const char* check) {
        return alone([check](Store& store) { Statement(store.connection(), {check}).next(); });
    };
    const double quick = pragma("PRAGMA quick_check");
    const double whole = pragma("PRAGMA integrity_check");
    results.add(QString("backup, %1 MB").arg(QFileInfo(data).size() >> 20), ms(backup),
                "file copy with sync " + ms(copy), "2 x copy", backup <= 2 * copy);
    results.note(
        QString("of which, each alone: the check %1, the copy of the pages %2").arg(ms(check), ms(pages)));
    results.note(QString("SQLite's own checks on one thread: the quick one %1, the whole one %2")
                     .arg(ms(quick), ms(whole)));
}

// The backup alone, three times, on an installation written before: quicker to repeat than the whole bench.
int benchBackup(const QString& folder)
{
    const QTemporaryDir scratch;
    const Office office(folder);
    Results results;
    for (int run = 0; run < 3; ++run)
        measureBackup(results, scratch.path());
    return 0;
}

// Ordinary large work in a site program, run in the host and in an engine of its own with nothing lent or
// guarded, one after the other in this process: what is made beforehand counts in neither figure, and
// both must give the same result.
struct ProgramWork {
    QString name;
    QString setUp;
    QString work;
};

const QString numbers = "var numbers = []; for (var i = 0; i < %1; ++i) numbers.push(i * 7919 %% %1);";
const QString records =
    "var rows = []; for (var i = 0; i < %1; ++i) rows.push({no: i, name: '員工' + i, dept: 'D' + i %% 40, "
    "amount: i * 3.25, date: '2026-01-15', paid: i %% 2 === 0});";

std::vector<ProgramWork> programWork()
{
    std::vector<ProgramWork> all;
    for (const int count : {100'000, 300'000, 1'000'000})
        all.push_back({QString("script: sort %L1 by a function").arg(count),
                       QString(numbers).replace("%%", "%").arg(count),
                       "numbers.slice().sort((a, b) => a - b).slice(0, 5).join()"});
    all.push_back(
        {"script: JSON.parse, 100,000 rows",
         QString(records).replace("%%", "%").arg(100'000) + "var text = JSON.stringify(rows); rows = null;",
         "var parsed = JSON.parse(text); parsed.length + parsed[99999].name"});
    all.push_back({"script: JSON.stringify, 50,000 rows", QString(records).replace("%%", "%").arg(50'000),
                   "JSON.stringify(rows).length"});
    all.push_back({"script: JSON.stringify, 50,000 dated",
                   QString(records).replace("%%", "%").arg(50'000) +
                       "rows.forEach((row, i) => row.date = new Date(Date.UTC(2026, 0, 1 + i % 365)));",
                   "JSON.stringify(rows).length"});
    all.push_back({"script: eval of 1,000 texts", "",
                   "var sum = 0; for (var i = 0; i < 1000; ++i) sum += eval('(function (n) { var total = 0; "
                   "for (var k = 0; k < 10; ++k) total += n * k; return total; })(' + i + ')'); sum"});
    return all;
}

// The figure as the engine comes, taken once before the host makes an engine: the first engine of the process
// reads it from the environment. Once the host has made one, every engine of the process interprets.
int compilingAsTheEngineComes()
{
    static const int figure = [] {
        const QJSEngine first;
        const int* const threshold = engineCompileThreshold();
        return threshold ? *threshold : 0;
    }();
    return figure;
}

// While one lives, engines compile as the engine comes; the host's next engine sets its own figure again.
struct AsTheEngineComes {
    int* const threshold = engineCompileThreshold();
    const int kept = threshold ? *threshold : 0;
    AsTheEngineComes()
    {
        if (threshold)
            *threshold = compilingAsTheEngineComes();
    }
    ~AsTheEngineComes()
    {
        if (threshold)
            *threshold = kept;
    }
};

// Each figure is the median of five, each in an engine of its own. Each attempt runs the bare engine and then
// the host, so that the two sides of a ratio meet the same load: on a shared machine a stretch of some
// seconds can make everything a third slower, and measured apart one side could meet it and the other not.
void measureSitePrograms(Results& results)
{
    constexpr int tries = 5;
    const std::vector<ProgramWork> all = programWork();
    for (const ProgramWork& work : all) {
        std::vector<double> bare;
        std::vector<double> guarded;
        QString bareResult;
        QString result;
        for (int attempt = 0; attempt < tries; ++attempt) {
            {
                const AsTheEngineComes plain;
                const auto engine = std::make_unique<QJSEngine>();
                engine->evaluate(work.setUp);
                QJSValue value;
                bare.push_back(millisecondsOf([&] { value = engine->evaluate(work.work); }));
                bareResult = value.toString();
            }
            Script script;
            script.setTimeLimit(std::chrono::minutes(1));
            script.run(work.setUp);
            QJSValue value;
            guarded.push_back(millisecondsOf([&] { value = script.run(work.work); }));
            result = value.toString();
        }
        if (result != bareResult)
            throw Failure(work.name + ": " + result + " where the bare engine gives " + bareResult);
        const double ratio = median(guarded) / median(bare);
        results.add(work.name, ms(median(guarded)),
                    QString("bare engine %1, %2 x").arg(ms(median(bare))).arg(ratio, 0, 'f', 2), "1.5 x bare",
                    ratio <= 1.5);
    }
    // What reading each text before the engine compiles it takes of the eval figure; and what it would take
    // if each held a division, which only the parser can tell from a pattern.
    const auto scanned = [](const QString& operation) {
        QStringList texts;
        for (int i = 0; i < 1000; ++i)
            texts << QString("(function (n) { var total = 0; for (var k = 0; k < 10; ++k) total += n %1 k; "
                             "return total; })(%2)")
                         .arg(operation)
                         .arg(i);
        return millisecondsOf([&] {
            for (const QString& text : texts)
                scanSource(text, "0123456789abcdef0123456789abcdef");
        });
    };
    results.note(QString("of the eval figure, reading the 1,000 texts before they are compiled: %1 (with a "
                         "division in each, which the parser reads: %2)")
                     .arg(ms(scanned("*")), ms(scanned("/"))));
    // What measuring the rows before the engine writes them takes of the stringify figure.
    QJSEngine rows;
    rows.evaluate(QString(records).replace("%%", "%").arg(50'000));
    bool fits = false;
    const double measure = millisecondsOf([&] {
        fits = jsonFitsBare(rows, rows.globalObject().property("rows"), QJSValue(), Watchdog::mostGrowth);
    });
    results.note("of the stringify figure, measuring the 50,000 rows before the engine writes them: " +
                 ms(measure) + (fits ? "" : " (and they were not found to fit)"));
}

int bench()
{
    MemoryPeaks memory;
    Results results;
    const QTemporaryDir scratch;
    const QString large = scratch.filePath("large");
    const QString usual = scratch.filePath("usual");
    const QString empty = scratch.filePath("empty");
    std::cout << "Writing the samples..." << std::endl;
    // Apart, so that what writing them takes counts in no figure.
    for (const auto& [folder, size] : {std::pair{large, largeSample}, {usual, SampleSize()}})
        if (QProcess::execute(
                QCoreApplication::applicationFilePath(),
                {"--sample", folder, QString::number(size.employees), QString::number(size.years)}) != 0)
            throw Failure("cannot write a sample into " + folder);
    QDir().mkpath(empty);
    {
        const Office emptyOffice(empty); // makes its data file
    }
    std::cout << "The large sample: " << largeSample.employees << " employees, " << largeSample.years
              << " years\n"
              << std::endl;

    measureStart(results, large, empty);
    measureSitePrograms(results);
    double usualStep = 0;
    CardWork usualCard;
    {
        const Office office(usual);
        usualStep = navigatorStep();
        usualCard = cardWork();
    }
    {
        Office office(large);
        const double step = navigatorStep();
        results.add("navigator step on the employee card", ms(step), "200-employee sample " + ms(usualStep),
                    "16 ms and 2 x 200", step <= 16 && step <= 2 * usualStep);
        Bare bare(session().installation().dataFile());
        {
            Clerk clerk;
            measureScreens(results, clerk);
            measureReports(results, clerk, scratch.path());
        }
        measureReadings(results, bare);
        measureAllocation(results, office, bare);
        measureBackup(results, scratch.path());
        const auto privatePeak = [&] { return std::max(memory.privatePeak(), startPrivatePeak); };
        const auto residentPeak = [] { return std::max(MemoryPeaks::residentPeak(), startResidentPeak); };
        const double before = privatePeak();
        results.add("peak memory over all of these", QString::number(before, 'f', 0) + " MB",
                    "resident " + QString::number(residentPeak(), 'f', 0) + " MB", "300 MB private",
                    before <= 300);
        results.note("private: what the program takes for itself; resident: that and the pages of the files "
                     "that it maps and of its libraries, which the system drops as it needs the room");
        if (const double committed = std::max(memory.committedPeak(), startCommittedPeak);
            committed > before + 1)
            results.note(
                QString("each thread's stack counted by the pages in use, as Windows commits it; Wine "
                        "commits all of it when the thread starts, and with the stacks whole the peak "
                        "is %1 MB")
                    .arg(committed, 0, 'f', 0));

        // What a clerk of a large company does through a year, apart, so that the peak above stays
        // comparable with earlier runs.
        std::cout << std::endl;
        measureCard(results, usualCard);
        {
            Clerk clerk;
            measureGroupedPreview(results, office, clerk);
        }
        measureEmployeeLists(results, bare);
        measureApplication(results, bare);
        measureYear(results, bare);
        results.note(QString("peak memory with these too: %1 MB private, %2 MB resident")
                         .arg(privatePeak(), 0, 'f', 0)
                         .arg(residentPeak(), 0, 'f', 0));
    }
    results.finish();
    return 0;
}

} // namespace
} // namespace semox

int main(int argc, char** argv)
{
    using namespace semox;
    if (argc == 3 && std::string_view(argv[1]) == "--start")
        return startOnly(argc, argv);
    if (argc == 2 && std::string_view(argv[1]) == "--site-programs") {
        const QCoreApplication application(argc, argv);
        compilingAsTheEngineComes();
        Results results;
        measureSitePrograms(results);
        results.finish();
        return 0;
    }
    const bool sample = argc == 5 && std::string_view(argv[1]) == "--sample";
    if (!sample)
        useOffscreenDisplay();
    const std::unique_ptr<QCoreApplication> application(sample ? new QCoreApplication(argc, argv)
                                                               : new QApplication(argc, argv));
    try {
        if (sample) {
            const QStringList arguments = QCoreApplication::arguments();
            writeSample(arguments[2], {arguments[3].toInt(), arguments[4].toInt()});
            return 0;
        }
        if (argc == 3 && std::string_view(argv[1]) == "--backup")
            return benchBackup(QCoreApplication::arguments()[2]);
        compilingAsTheEngineComes();
        return bench();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
