/*
 * Finds a change document by one criterion: its number, or the employee's code, name or identity
 * number. Leaving the number, code or identity box looks up the employee and fills in "salesno"
 * and "salesname". On confirming, search() queries by number, code or name only, so an identity
 * number counts through the code it was turned into. Unless a number was typed, the documents
 * found are shown in a list to choose from.
 */
#include "payroll/screens/change_query.h"

namespace semox::payroll {

namespace {

// The field "typed" names the one criterion in use. The others are shut, and show what that one implies.
Input criterion(Input input)
{
    const QString name = input.traits().name;
    return input
        .enabledIf([name](Screen&, const Record& fields) {
            return fields.isEmpty("typed") || fields.text("typed") == name;
        })
        .onChange([name](Screen&, Record& fields) {
            // Emptying the box clears "typed" and so opens all criteria again. The code and name
            // are blanked on each change, or an employee found for the earlier entry would still
            // steer the search.
            fields.set("typed", fields.isEmpty(name) ? QString() : name);
            for (const QString implied : {"salesno", "salesname"})
                if (implied != name)
                    fields.set(implied, "");
        });
}

// False when there is nobody to show.
bool showEmployee(Record& fields, const std::optional<Record>& found)
{
    if (found)
        fields.take(*found, {"salesno", "salesname"});
    return found.has_value();
}

Input documentNumber(const ChangeFrame& frame)
{
    return code("序        號", "tradeno", frame.windows.picker)
        .acceptingUnknown()
        .onLeave([table = frame.counter.documents](Screen& screen, Record& fields) {
            if (!fields.isEmpty("tradeno") &&
                !showEmployee(fields, screen.store().find(table, "tradeno", fields["tradeno"])))
                stopBox("此資料不在檔內");
        });
}

void findByCode(Screen& screen, Record& fields)
{
    // An unknown code passes without a message, and documentsWanted still searches the documents
    // for it as typed.
    if (!fields.isEmpty("salesno"))
        showEmployee(fields, screen.store().find("SALES", "salesno", fields["salesno"]));
}

void findByIdNumber(Screen& screen, Record& fields)
{
    // The beginning of a number is enough: "A12" finds everyone whose number starts so, and the
    // lowest employee code is taken.
    const QString idno = fields.text("idno");
    if (!idno.isEmpty() &&
        !showEmployee(fields,
                      screen.store().from("SALES").startsWith("idno", idno).orderBy({"salesno"}).first()))
        msgbox("s無此員工");
}

Table documentsWanted(Query documents, const Record& fields)
{
    // The order of the tests matters. A typed number also fills in the employee's code, which, if
    // tested first, would bring up all of that employee's documents. Likewise a code brings its
    // name along.
    if (!fields.isEmpty("tradeno"))
        return documents.equal("tradeno", fields["tradeno"]).rows();
    if (!fields.isEmpty("salesno"))
        return documents.equal("salesno", fields["salesno"]).rows();
    if (!fields.isEmpty("salesname"))
        return documents.where("instr(t.salesname, ?) > 0", {fields.text("salesname").trimmed()})
            .orderBy({"salesname"})
            .rows();
    return {};
}

void search(Screen& screen, const ChangeFrame& frame)
{
    // Confirming with nothing typed closes the window without a search or a message.
    if (screen.value("typed").isEmpty())
        return screen.finish();
    Table found = documentsWanted(screen.store().from(frame.counter.documents), screen.record());
    if (found.empty())
        msgbox("W資料不在檔內");
    // A typed number needs no list, as the caller reads it from the field.
    if (found.empty() || !screen.value("tradeno").isEmpty())
        return screen.finish();

    // However the list is closed, its current row is the answer.
    const auto list = screen.visit(frame.windows.resultList, {.rows = std::move(found)});
    // Without a current row the pointer is null, and an empty value is returned.
    const Record* row = list->grid().currentLine();
    screen.finish(row ? (*row)["tradeno"] : Value());
}

} // namespace

Dialog queryWindow(const ChangeFrame& frame)
{
    std::vector<Item> criteria{
        criterion(documentNumber(frame)),
        criterion(code("員工代號", "salesno", "seeksales").acceptingUnknown().onLeave(findByCode)),
        criterion(text("中文姓名", "salesname").like("SALES", "salesname")),
    };
    if (frame.findsByIdNumber)
        criteria.push_back(
            criterion(text("身份證號", "idno").like("SALES", "idno").upperCase().onLeave(findByIdNumber)));
    return {
        .caption = frame.caption + "查詢視窗",
        .body = Form(criteria),
        .onOpen = [](Screen& screen) { screen.keep(Field::text("typed")); },
        .confirm = [frame](Screen& screen) { search(screen, frame); },
    };
}

} // namespace semox::payroll
