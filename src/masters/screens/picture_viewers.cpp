// The windows that show a photo, an attachment or a certificate large.

#include "masters/screens/employee_fields.h"
#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

// It stands on the one row that it is opened with, in the mode of the screen that opened it.
struct Viewer {
    QString caption;
    Item body;
    bool endsWithOk = false; // instead of the close button

    std::unique_ptr<Screen> create(Opening opening) const;
};

class ViewerWindow : public Screen {
public:
    ViewerWindow(const Viewer& viewer, const Opening& opening)
        : Screen({viewer.caption}, opening, opening.opener ? opening.opener->mode() : Mode::Browse),
          row_(opening.rows.value().front())
    {
        addBody(viewer.body);
        addFooter(viewer.endsWithOk ? [this] { finish(); } : std::function<void()>());
        button("quitbtn").withhold(viewer.endsWithOk);
    }

    Record& record() override { return row_; }
    // Large, where the display has room for it.
    QSize sizeHint() const override { return Screen::sizeHint().expandedTo({720, 600}); }

private:
    bool hasRecord() const override { return true; }

    Record row_;
};

std::unique_ptr<Screen> Viewer::create(Opening opening) const
{
    return std::make_unique<ViewerWindow>(*this, opening);
}

Viewer getphoto()
{
    return {"員工照片放大視窗", getimage("photopath"), true};
}

Viewer intdocft()
{
    return {"附件內容瀏灠",
            Column{Row{text("資料類別", "dockind"), text("附件摘要", "docrem")}, picture("docpath")}};
}

Viewer licdocft()
{
    return {"附件內容瀏灠",
            Column{Row{text("証照代號", "licno").readOnly(), text("証照証號", "licsnno").readOnly()},
                   picture("licpath")}};
}

Opening onRow(const Record& row)
{
    Table rows(row.schema());
    rows.adopt(row);
    return {.rows = rows};
}

auto firstOf(const char* table)
{
    return [table](Store& store) { return onRow(store.from(table).first().value_or(store.blank(table))); };
}

} // namespace

Hook viewIn(const QString& viewer)
{
    return [viewer](Screen& screen, Record& row) { row = screen.visit(viewer, onRow(row))->record(); };
}

void registerPictureViewers(Registry& screens)
{
    screens.add("getphoto", getphoto).example(firstOf("SALES"));
    screens.add("intdocft", intdocft).example(firstOf("SADOC"));
    screens.add("licdocft", licdocft).example(firstOf("LICITEM"));
}

} // namespace semox::masters
