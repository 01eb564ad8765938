/*
 * Saves edited places of the address tree and gives new ones a number. Ticked lines are either
 * matched to a stored place and updated, or inserted with a number that is free in the whole
 * table, all in one transaction.
 */
#include "maintenance/rules/address_table.h"

#include "masters/rules/places.h"

namespace semox::maintenance {

namespace {

constexpr int lastNumber = 99'999;

QString asSerno(int number)
{
    // Padded to five digits, 42 becomes "00042", so that sorting as text agrees with sorting as
    // numbers.
    return QString("%1").arg(number, 5, 10, QChar('0'));
}

// Children find their parent by its number, so none may be used twice in the whole table.
QString freeNumber(Store& store, int wanted)
{
    // If 8 is taken and the table's highest is 120, the result is 121. Gaps are not searched for.
    if (store.find("ADDR", "serno", asSerno(wanted)))
        wanted = store.from("ADDR").highest("serno").integer() + 1;
    if (wanted > lastNumber)
        throw Refusal("W地址序號已用完,無法再新增");
    return asSerno(wanted);
}

} // namespace

Table withUpdateMarks(Table places)
{
    places.addField(Field::number("tranmk", 1));
    return places;
}

void savePlaces(Store& store, const QString& fatherno, const Table& lines)
{
    Transaction transaction(store);
    // New places count on from the parent's highest number and take over that sibling's type; a
    // parent without places starts from a blank record.
    const Record lastSibling =
        masters::placesUnder(store, fatherno).orderBy({"serno desc"}).first().value_or(store.blank("ADDR"));
    int next = lastSibling.integer("serno");
    for (const Record& line : lines) {
        if (line.isEmpty("tranmk"))
            continue;
        const auto stored =
            masters::placesUnder(store, line.text("fatherno")).equal("serno", line["serno"]).first();
        if (stored && !line.isEmpty("serno"))
            store.update("ADDR", stored->id(), {{"name", line["name"]}, {"areano", line["areano"]}});
        else
            store.insert("ADDR", {{"serno", freeNumber(store, ++next)},
                                  {"fatherno", fatherno},
                                  {"name", line["name"]},
                                  {"areano", line["areano"]},
                                  {"type", lastSibling["type"]}});
    }
    transaction.commit();
}

} // namespace semox::maintenance
