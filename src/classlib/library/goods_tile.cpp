// thobj and thobjs: a tile that sells its goods. The sales screen is the site's own, so the document, the
// members that show it, the hooks and thobj's tables are all properties of ooKey.

#include "classlib/library/customer_display.h"
#include "classlib/library/placing.h"
#include "classlib/library/sale.h"
#include "platform/files/atomic_file.h"
#include "runtime/library/server.h"

#include <QScopeGuard>

namespace semox {
namespace {

constexpr QSize tileSize{110, 88};

// The result is a copy in the order of the array, so an index in one is an index in the other.
std::vector<Values> rowsOf(const QJSValue& array)
{
    std::vector<Values> rows;
    for (const QJSValue& row : Script::toList(array))
        rows.push_back(Script::toValues(row));
    return rows;
}

// Looks rows up in arrays that are properties of the host. The array is read at each query, so
// changes by the script count at once. Without keys every row of the table is found.
sale::Source tablesOf(const QJSValue& host)
{
    return [host](const QString& table, const Values& keys) {
        std::vector<Values> found;
        for (const QJSValue& row : Script::toList(host.property(table)))
            if (std::ranges::all_of(
                    keys, [&](const auto& key) { return Placing::read(row, key.first) == key.second; }))
                found.push_back(Script::toValues(row));
        return found;
    };
}

// Has the same form as the lookup that tablesOf() returns, so the selling code need not know where
// rows come from. A table named goods is asked for as st_goods.
std::vector<Values> fromServer(const QString& table, const Values& keys)
{
    return server::select("st_" + table, "*", keys).rows;
}

// Works out what the tile shows from the form's switches and the tile's goods. With pictures on,
// the name goes with the picture. Without them it is the tile's text.
Tile::Face faceOf(const Placing& tile)
{
    const bool pictures = Placing::read(tile.form, "pshowpic").logical();
    const bool prices = Placing::read(tile.form, "pshowpri").logical();
    // The switches are written back to the tile before the test for goods, so an empty tile gets
    // them too.
    ScriptObject(tile.script, tile.self)
        .set("pshowpic", pictures)
        .set("pshowpri", prices)
        .set("pshowname", pictures);
    if (tile.get("pgoodno").isEmpty())
        return {};

    Tile::Face face{.ground = tile.screen.palette().color(QPalette::Button)};
    const QString name = tile.get("pgoodname").text().trimmed();
    if (pictures) {
        face.name = name;
        // A picture that cannot be read is no reason to stop: the face keeps its name and has no
        // picture.
        try {
            face.picture =
                QImage::fromData(readFile(session().installation().path(tile.get("ppath").text().trimmed())));
        } catch (const Failure&) {
        }
    } else {
        face.text = name;
    }
    // The price is read in either case but shown only if prices are on. A price of 0 gives an
    // empty text and not a zero.
    if (const Decimal price = tile.get("pprice").number(); prices)
        face.price = price.isZero() ? "" : price.grouped(session().flags().priceDecimals());
    return face;
}

// One click on a tile.
class Selling {
public:
    // Takes the document from the form: outp_v must be an object and opitem_v an array, or Failure
    // is thrown before anything is changed. Tile and terms are kept by reference and must outlive
    // the object.
    Selling(const Placing& tile, const sale::Terms& terms, sale::Source source)
        : tile_(tile), terms_(terms), till_(terms, std::move(source), flags_, session().today()),
          header_(tile.form.property("outp_v")), lines_(tile.form.property("opitem_v"))
    {
        if (!header_.isObject() || !lines_.isArray())
            throw Failure("此畫面沒有銷貨單(outp_v 及 opitem_v)");
    }

    // The order matters: lines are added and handed back to the script, the hook for marked goods
    // may change them, and only then are totals and the current line worked out. The later hook
    // runs when everything is on show.
    void run(const QString& code)
    {
        if (!addLines(code))
            msgbox("S 無此貨品,請重新輸入");
        else if (till_.isMarked(code))
            tile_.callIfGiven(tile_.form.property("shape48"));
        // Read again, since the hook may have changed the line.
        const sale::Document sold = document();
        const Decimal total = showTotals(sold);
        tile_.callIfGiven(tile_.form.property("xbrowse1").property("refresh"));
        // current counts from 0. An index outside the lines, as in an empty document, shows an
        // empty line.
        const int current = Placing::read(lines_, "current", 0).integer();
        showLine(current >= 0 && current < std::ssize(sold.lines) ? sold.lines[current] : Values(), total);
        if (flags_.is(terms_.editsAfterAdding, '1'))
            tile_.callIfGiven(tile_.form.property("shape9"));
    }

private:
    // A member is anything with a value, or with a text1 that has one.
    QJSValue member(const QString& name) const
    {
        const QJSValue whole = tile_.form.property(name);
        return whole.hasProperty("text1") ? whole.property("text1") : whole;
    }
    Value valueOf(const QString& name) const { return Placing::read(member(name), "value"); }
    void put(const QString& name, const Value& value) const
    {
        ScriptObject(tile_.script, member(name)).set("value", value);
    }

    // A copy of what the script holds at this moment. Changes to it do not reach the form until
    // they are written back, as addLines() does.
    sale::Document document() const
    {
        return {valueOf("fgetkey2").text().trimmed(), Placing::read(header_, "iMaxno").integer(),
                rowsOf(lines_)};
    }

    // What was added before a query failed stays in the document.
    bool addLines(const QString& code)
    {
        sale::Document sold = document();
        const size_t before = sold.lines.size();
        // Runs on every way out, also when sell() throws. Only lines after the old end are
        // written, so the existing ones stay as the script left them.
        const auto handOver = qScopeGuard([&] {
            for (size_t line = before; line < sold.lines.size(); ++line)
                lines_.setProperty(line, tile_.script.toJs(sold.lines[line]));
            header_.setProperty("iMaxno", sold.lastIdentity);
            // Moves to the first new line: with 3 lines before and 2 added, current becomes 3. If
            // nothing was added it stays.
            if (sold.lines.size() > before)
                lines_.setProperty("current", static_cast<int>(before));
        });
        return till_.sell(code, sold);
    }

    // getkey7 is both read and written: its present value goes into the calculation, and the
    // resulting tax replaces it. The reading has to come before the writing.
    Decimal showTotals(const sale::Document& sold) const
    {
        const sale::Totals totals =
            till_.totals(sold, valueOf("getkey11").text(), valueOf("getkey7").number());
        put("stextbox8", sold.lines.size());
        put("stextbox9", totals.quantity);
        put("getkey6", totals.amount);
        put("getkey7", totals.tax);
        put("stextbox3", totals.total());
        return totals.total();
    }

    void showLine(Values line, Decimal total) const
    {
        constexpr int shownBytes = 12;
        constexpr int usualBaudRate = 9600;
        const QString name = till_.nameOf(line["goodno"].text());
        // The name is cut to 12 bytes for the screen only. The customer's display gets it in full.
        put("stextbox1", big5::left(name, shownBytes));
        put("stextbox2", line["line_no"].number());
        put("stextbox10", line["tradeqty"].number());
        // The screen fields above are filled in any case. Only a flag of 1 sends the line on to
        // the customer's display.
        if (!flags_.is(terms_.showsOnDisplay, '1'))
            return;
        // The sale goes on without its display.
        guarded([&] {
            sale::showToCustomer(
                Placing::read(tile_.form, "pdispport"),
                Placing::read(tile_.form.property("vqmscom"), "baudRate", usualBaudRate).integer(),
                {name, line["tradeqty"].number(), till_.amountOf(line), total}, flags_);
        });
    }

    // Must stay above till_, which is constructed from it, since members are initialised in the
    // order of their declaration.
    const Flags& flags_ = session().flags();
    const Placing& tile_;
    const sale::Terms& terms_;
    sale::Till till_;
    QJSValue header_;
    QJSValue lines_;
};

Item goodsTile(const Placing& placing, const sale::Terms& terms, const sale::Source& source)
{
    // Placing, terms and source are captured by copy, because the click comes long after this
    // function has returned.
    const auto click = [=] {
        try {
            // A tile without goods does nothing. Each click makes a new Selling, so it reads the
            // document and the day's date afresh.
            if (const QString code = placing.get("pgoodno").text().trimmed(); !code.isEmpty())
                Selling(placing, terms, source).run(code);
        } catch (const server::ServerFailure&) {
            // Only a failure of the server is answered here. Others, such as a missing document,
            // go on to the caller.
            msgbox("S 無法建立通道,請重新進入系統");
        }
    };
    // The face is passed as a function, so it can be worked out again from the current properties.
    return placing.tile(
        tileSize, [=] { return faceOf(placing); }, click);
}

} // namespace

Item thobj(const Placing& placing)
{
    // The goods come from arrays on the form itself, so this lookup sends no query to the server.
    return goodsTile(placing, sale::local, tablesOf(placing.form));
}

Item thobjs(const Placing& placing)
{
    return goodsTile(placing, sale::remote, fromServer);
}

} // namespace semox
