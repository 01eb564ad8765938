// The basic pay settings: conversion bases, the company's filing numbers and the pay item of each role.

#include "masters/rules/options.h"
#include "payroll/rules/pay_parameters.h"
#include "payroll/screens/screens.h"

namespace semox::payroll {

namespace {

using masters::PayRole;
using masters::slotOf;

// Two digits and two decimals; no hours are stored as blanks.
Input hoursBox(const QString& caption)
{
    // The widest entry, 99.99, takes exactly the five characters of hoursPerDay, and 7.5 is stored
    // as "7.50". An empty box must not become "0.00", so it is written as an empty string.
    return storedAt(
        number(caption, {}).width(2).decimals(2).shownWidth(hoursPerDay.width),
        {hoursPerDay, [](const QString& stored) { return Value(Decimal::leading(stored)); },
         [](const Value& hours) { return hours.isEmpty() ? QString() : hours.number().toString(2); }});
}

Item basicConditions()
{
    // Positions 104, 112 and 116 of the second flag set adjoin: 104 + 8 = 112 and 112 + 4 = 116.
    // Widening one of these boxes would run into its neighbour.
    return Form{
        Row{flagText("[01]月薪換算日薪基數為", daysPerMonth).hint("天"),
            hoursBox("[02]日薪換萛時薪基數為").hint("小時"),
            flagText("[03]營利事業稅籍編號", masters::filing::taxRegistration)},
        Row{flagText("[04]房屋稅籍編號", masters::filing::houseRegistration),
            flagText("[05]公司統一編號", masters::filing::businessNumber),
            flagText("[06]負責人姓名", masters::filing::agent)},
        Row{flagText("[07]媒體申報代號", masters::filing::mediaCode),
            flagText("[08]稽徵機關代號", masters::filing::taxOffice),
            flagText("[09]郵局卡別代號", {2, 116, 3})},
        Row{flagText("[10]劃撥儲金帳號", {2, 104, 8}), flagText("[11]媒體管制號碼", {2, 112, 4})},
    };
}

// One place in the flags that holds the code of a pay item.
struct Slot {
    FlagPosition where;
    QString role; // without one, the slot shows its item's name
};

// Slots [02] to [31].
std::vector<Slot> itemSlots()
{
    // The place in this list gives the number on the screen, since itemSettings counts up from 2:
    // the first entry is [02] and the thirtieth [31]. An entry put in the middle renumbers all
    // that follow, though their stored positions stay the same. Entries built with slotOf take
    // their position from the role, the others state it here.
    return {
        {{1, 302, 3}, "第1類加班費"},
        {{1, 305, 3}, "第2類加班費"},
        {{1, 308, 3}, "第3類加班費"},
        {{1, 311, 3}, "假日加班費"},
        {slotOf(PayRole::Lateness)},
        {slotOf(PayRole::LeavingEarly)},
        {{1, 320, 3}},
        {{1, 323, 3}},
        {{1, 326, 3}},
        {slotOf(PayRole::AttendanceBonus), "全勤獎金"},
        {{1, 332, 3}},
        {{1, 335, 3}},
        {{1, 338, 3}},
        {{1, 341, 3}},
        {{1, 344, 3}},
        {{1, 347, 3}},
        {{1, 350, 3}},
        {slotOf(PayRole::LabourPremium), "勞保費"},
        {slotOf(PayRole::HealthPremium), "健保費"},
        {slotOf(PayRole::WithheldTax), "代扣所得稅"},
        {{1, 368, 3}, "借支科目"},
        {{1, 371, 3}},
        {{1, 374, 3}},
        {{1, 377, 3}},
        {{1, 380, 3}},
        {{1, 241, 3}, "本期薪資"},
        {{1, 244, 3}, "上期已發薪資"},
        {slotOf(PayRole::Pension), "勞退提撥金"},
        {slotOf(PayRole::PensionCompensation), "補償勞退金"},
        {slotOf(PayRole::OwnPension), "勞退提撥金-自提"},
    };
}

// The colours of the two legends.
const QColor& fixedRole = look::alert;
const QColor& attendance = look::accent;

Item swatch(const QColor& colour)
{
    // The label is built later, when a screen asks for it, so the colour is captured by value.
    return custom([colour](Screen&) {
        auto* mark = new QLabel("■");
        QPalette palette = mark->palette();
        palette.setColor(QPalette::WindowText, colour);
        mark->setPalette(palette);
        mark->setFixedHeight(look::rowHeight);
        return mark;
    });
}

Input codeBox(const QString& caption, FlagPosition where)
{
    // The box is shown at least four wide, so a three-character code has some room.
    return flagText(caption, where).upperCase().shownWidth(std::max(where.width, 4));
}

// A slot with a role gets a fixed label and the first legend's colour. One without gets a
// read-only name field, looked up in SITEM, and the second colour.
Item slotEntry(int number, const Slot& slot)
{
    Input box = codeBox(QString::asprintf("[%02d]", number), slot.where);
    if (!slot.role.isEmpty())
        return Joined{box, swatch(fixedRole), label(slot.role)};

    const auto nameOf = [](Screen& screen, const QString& code) {
        return code.isEmpty() ? Value() : screen.store().lookup("SITEM", "sitemno", code, "itemname");
    };
    // The field name is derived from the slot's flag name, which keeps the name fields of the many
    // slots in one record apart.
    const QString nameField = flagName(slot.where) + "_name";
    box.onLeave([=](Screen& screen, Record& fields) {
        if (const Value name = nameOf(screen, fields.text(flagName(slot.where)).trimmed()); !name.isEmpty())
            fields.set(nameField, name);
    });
    const Input name = text({}, nameField)
                           .like("SITEM", "itemname")
                           .shownWidth(12)
                           .readOnly()
                           .initially([=](Screen& screen, const Record&) {
                               // On opening, the name comes from the code stored in the flags; the
                               // box's onLeave goes by the code now in the field.
                               return nameOf(screen, screen.flags().text(slot.where));
                           });
    return Joined{box, swatch(attendance), name};
}

Item itemSettings()
{
    std::vector<Item> basePay{label("[01]底(本)薪科目:"), swatch(fixedRole)};
    // The captions are numbered from 1 and cast to PayRole, so the first PayRole values must
    // follow the order of masters::salaryTypes. The first caption gets the slot of PayRole(1), the
    // second that of PayRole(2).
    for (int type = 1; const QString& caption : masters::salaryTypes)
        basePay.push_back(codeBox(caption, slotOf(PayRole(type++))));

    constexpr size_t across = 4;
    std::vector<Item> rows;
    for (int number = 2; const Slot& slot : itemSlots()) {
        // A new row starts once the last one holds four slots, so thirty slots make seven full
        // rows and one of two. The test for empty comes first because back() needs an element.
        if (rows.empty() || rows.back().children.size() == across)
            rows.push_back(Row{});
        rows.back().children.push_back(slotEntry(number++, slot));
    }
    return Column{Row(basePay), Form(rows)};
}

// The last row of the body explains the two swatch colours: positions that should not be altered
// lightly, and items that affect the attendance record.
OptionScreen basemark()
{
    return {
        .caption = "基本計薪設定",
        .body =
            Column{
                Group{"基    本    條    件", basicConditions().labelsLeft()},
                Group{"科    目    設    定", itemSettings()},
                Row{swatch(fixedRole), label("表示科目位置勿隨意更動"), swatch(attendance),
                    label("表示影響期間考勤記錄表")},
            },
        .afterSave =
            [](Screen& screen) {
                msgbox("S基本計薪設定完成");
                screen.finish();
            },
    };
}

} // namespace

void registerBasicSettings(Registry& screens)
{
    // The function itself is registered, not a finished screen.
    screens.add("basemark", basemark);
}

} // namespace semox::payroll
