#include "classlib/families/list_screen.h"

#include "classlib/widgets/bar.h"

namespace semox {

namespace {

using look::Icon;

// Marks the rows that hold the clerk's data: those read from the file, copies of them, and those typed
// into. A row that the grid added, perhaps with a proposed code, and that was never typed into is not
// stored. The table has no such field, so the mark is never written.
const QString heldMark = "_held";

class ListWindow : public Screen {
public:
    ListWindow(const ListScreen& description, Opening opening)
        : Screen({.caption = description.caption, .modal = description.modal}, std::move(opening),
                 Mode::Browse),
          description_(description)
    {
        load();
        addListBar();
        addBody(Column{Lines{.name = description.view,
                             .columns = description.columns,
                             .onEdit = [](Screen&, Record& row) { row.set(heldMark, true); }},
                       description.below});
    }

    Table& table(const QString&) override { return rows_; }

private:
    void addListBar()
    {
        auto* bar = new Bar(*this, Bar::Edge::Top);
        addBar(bar);
        Button& edit =
            bar->add({"editbtn", "修改", 'E', Icon::Edit}, Right::Edit, [this] { enter(Mode::Edit); });
        bar->addSeparator();
        Button& keep = bar->add({"savebtn", "存檔", 'S', Icon::Save}, {}, [this] { save(); });
        Button& undo = bar->add(
            {.name = "abortbtn", .caption = "還原", .accessKey = 'U', .icon = Icon::Undo, .abandons = true},
            {}, [this] { browse(); });
        bar->addSeparator();
        Button& print = bar->add({"prnbtn", "列印", 'P', Icon::Print}, Right::Print,
                                 [this] { open(description_.print, {.rows = unmarked()}); });
        bar->addAdjust({.name = "showbtn", .caption = "調整", .accessKey = 'O'});
        Button& leave = bar->add({"closebtn", "離開", 'C', Icon::Close}, {}, [this] { finish(); });
        bar->addTools();

        print.withhold(description_.print.isEmpty());
        whenRefreshed([&, this] {
            for (Button* button : {&edit, &print, &leave})
                button->setOn(!isEditing());
            for (Button* button : {&keep, &undo})
                button->setOn(isEditing());
        });
    }

    void load()
    {
        rows_ = WorkingCopy(description_.view, store().from(description_.view).rows());
        rows_.addField(Field::logical(heldMark), [](const Record&) { return true; });
    }

    // As the view has them: a print or its export shows no mark.
    Table unmarked() const
    {
        Table rows(rows_.fetched().schema());
        for (const Record& row : rows_)
            rows.appendCopy(row);
        return rows;
    }

    void enter(Mode mode)
    {
        setMode(mode);
        placeCursor();
    }

    void browse()
    {
        rows_.revert();
        enter(Mode::Browse);
        load();
    }

    void save()
    {
        WorkingCopy saved = rows_;
        saved.removeIf([](const Record& row) { return !row.logical(heldMark); });
        if (description_.beforeSave)
            description_.beforeSave(saved);
        saved.removeIf([this](const Record& row) { return row.isEmpty(description_.pdelkey); });
        try {
            saved.save(store());
        } catch (const StoreFailure& failure) {
            // The clerk is asked to save again, so the edits stay.
            logFailure(failure);
            msgbox("W存檔不成功!請重存!\n" + failure.message());
            return;
        }
        // What was stored stays on screen should the file not be readable now.
        rows_ = WorkingCopy(description_.view, saved);
        enter(Mode::Browse);
        msgbox("S存檔完畢!");
        load();
    }

    ListScreen description_;
    WorkingCopy rows_;
};

} // namespace

std::unique_ptr<Screen> ListScreen::create(Opening opening) const
{
    return std::make_unique<ListWindow>(*this, std::move(opening));
}

void refuseRepeats(const Table& rows, const QString& field, const QString& coded)
{
    for (const Table& same : rows.groups({field}))
        if (same.size() > 1)
            throw Refusal(coded + same.front().text(field));
}

} // namespace semox
