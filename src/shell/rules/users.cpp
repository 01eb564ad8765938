/*
 * Keeps the users' rights in step with the menu and decides who may log in. menuItems() turns the
 * menu table into rows, from which a user's rights rows are seeded and against which they are
 * checked. saveUser() packs the single right fields of a row into the string usright, and
 * loadedRights() builds the matrix of a login from that string. With the login on, saving and
 * removing write first, then check inside the same transaction that someone can still manage the
 * users, and only then commit.
 */
#include "shell/rules/users.h"

#include "shell/rules/menu.h"
#include "shell/rules/passwords.h"

namespace semox::shell {

namespace {

constexpr int rightCount = 10;
// A row whose pad or ordinal lies beyond these limits gets no cell in the loaded matrix.
constexpr int mostPads = 60;
constexpr int mostOrdinals = 30;

QStringList rightFields()
{
    QStringList fields;
    for (int place = 1; place <= rightCount; ++place)
        fields << fieldOf(static_cast<Right>(place));
    return fields;
}

void setEveryRight(Record& row, bool allowed)
{
    for (const QString& field : rightFields())
        row.set(field, allowed);
}

// The first character stands for ok0 and the last for ok9: a row with only ok0 and ok2 set gives
// "1010000000".
QString usright(const Record& row)
{
    QString places;
    for (const QString& field : rightFields())
        places += row.logical(field) ? '1' : '0';
    return places;
}

QString remarkOn(const MenuPad& pad, const MenuFunction& function)
{
    return function.screen == "psaitem" ? "金額欄位亦控制員工薪資" : pad.prompt;
}

// The cells that the login loads from these rows.
RightsMatrix loadedRights(const Table& lines)
{
    // When two rows carry the same code, the later one replaces the earlier.
    RightsMatrix rights;
    for (const Record& row : lines)
        if (const auto id = Function::fromFunno(row.text("funno"));
            id.pad >= 1 && id.pad <= mostPads && id.ordinal >= 1 && id.ordinal <= mostOrdinals)
            rights[id] = Rights(row.text("usright"));
    return rights;
}

// Must run after the write and before commit(): it reads the users back from the store, and its
// throw leaves the caller before the commit.
void keepSomeoneManagingUsers(Store& store, const QString& refusal)
{
    if (!someoneManagesUsers(store))
        throw Refusal(refusal);
}

} // namespace

// Rights count from 1 and the fields from 0, so the right with the value 1 is ok0.
QString fieldOf(Right right)
{
    return "ok" + QString::number(static_cast<int>(right) - 1);
}

Table menuItems()
{
    Table items({Field::text("funno", 5), Field::text("funname", 30), Field::text("rem", 25),
                 Field::number("menucol", 2), Field::number("menurow", 2)});
    // menucol is the pad and menurow the place within it, the two halves of the id that funno
    // holds as one code.
    for (const MenuPad& pad : menuPads())
        for (const MenuFunction& function : pad.functions)
            items.append({{"funno", function.id.funno()},
                          {"funname", function.prompt},
                          {"rem", remarkOn(pad, function)},
                          {"menucol", function.id.pad},
                          {"menurow", function.id.ordinal}});
    return items;
}

// Earlier rows are matched by name and not by code, so a function that has moved in the menu takes
// its rights along, while a renamed one counts as new. The two tables must be different objects,
// because rights is emptied before earlier is read.
void seedRights(Table& rights, const Table& earlier)
{
    rights.clear();
    for (const Record& item : menuItems()) {
        Record& row = rights.appendCopy(item);
        if (const int known = earlier.empty() ? -1 : earlier.find("funname", item["funname"]); known >= 0)
            row.take(earlier[known], rightFields());
        else
            setEveryRight(row, true);
    }
}

// Rows for functions that the menu no longer has do no harm here. A known code under another name
// fails, as happens when a function was inserted ahead of it.
bool coversMenu(const Table& rights)
{
    return std::ranges::all_of(menuItems(), [&](const Record& item) {
        const int row = rights.find("funno", item["funno"]);
        return row >= 0 && rights[row]["funname"] == item["funname"];
    });
}

// A row that reads "1000000000" has just been given its first right and becomes ten ones, while
// "1100000000" stays as it is.
void followUse(Record& row)
{
    if (!row.logical(fieldOf(Right::Use)))
        setEveryRight(row, false);
    else if (usright(row).count('1') == 1)
        setEveryRight(row, true);
}

bool someoneManagesUsers(Store& store)
{
    // The pointer is used at once, so "usermark" must keep its row in the menu table.
    const Function users = menuFunctionOf("usermark")->id;
    for (const Record& user : store.from("USERMARK").columns({"logno"}).rows()) {
        const QString logno = user.text("logno");
        if (logno != asTaken(logno))
            continue; // the login could never name it
        const Table lines = store.from("USERITEM_V", logno).rows();
        // Goes through the same function as checkLogin(), so the answer is what this user's login
        // would really get.
        const RightsMatrix rights = loadedRights(lines);
        if (const auto cell = rights.find(users); cell != rights.end() && cell->second.allows(Right::Use))
            return true;
    }
    return false;
}

void saveUser(Store& store, Document& user, const std::optional<QString>& password, bool loginOn)
{
    // Hashing is slow by design, and here it is done before the transaction opens.
    if (password || user.isNew())
        user.header().set("logid", hashPassword(password.value_or("")));
    // The login reads only usright, so a change to ok0 to ok9 counts only once it is packed here.
    for (Record& row : user.lines())
        row.set({{"usright", usright(row)}, {"logid", ""}});

    Transaction transaction(store);
    if (user.isNew()) {
        // The login could never name an id that begins with a blank.
        user.header().set("logno", asTaken(user.key()));
        // Rows that an earlier owner of the id left behind would count as this user's.
        store.from("USERITEM").equal("logno", user.key()).remove();
    }
    user.save(store);
    if (loginOn)
        keepSomeoneManagingUsers(store,
                                 "W密碼檢查已啟動,存檔後將沒有任何使用者可使用「系統密碼設定」,\n"
                                 "也就無人能再設定使用者與權限。\n"
                                 "請保留本使用者「系統密碼設定」的「可用」,或先讓另一位使用者可以使用。");
    transaction.commit();
}

void removeUser(Store& store, const Document& user, bool loginOn)
{
    Transaction transaction(store);
    // The user goes first, so that the check below no longer counts them.
    user.remove(store);
    if (loginOn)
        keepSomeoneManagingUsers(store, "W密碼檢查已啟動,本使用者是最後一位可使用「系統密碼設定」的使用者,\n"
                                        "刪除後將無人能再設定使用者與權限。\n"
                                        "請先讓另一位使用者可以使用「系統密碼設定」,再刪除本使用者。");
    transaction.commit();
}

Report rightsReport(Store& store, const QString& logno)
{
    const auto user = Document::find(store, userShape, logno);
    if (!user)
        throw Refusal("S檔內無任何資料");
    Report report{"rpumark", user->lines()};
    // Each value gets a "c" before the field name: Logno becomes cLogno.
    for (const char* field : {"Logno", "Logname", "Deptno", "Address", "Tel", "Logname2", "Logname3",
                              "Logname4", "Logname5", "Rem"})
        report.values[QString("c") + field] = user->header()[field];
    return report;
}

QString loginId(Store& store, const QString& typed, bool codesInCapitals)
{
    const QString logno = asTaken(typed);
    // The id as typed is tried before its capitals: "amy" gives AMY only when amy itself is not
    // found.
    QStringList ids{logno};
    if (codesInCapitals)
        ids << logno.toUpper();
    for (const QString& id : ids)
        if (store.from("USERMARK").equal("logno", id).exists())
            return id;
    return logno;
}

RightsMatrix checkLogin(Store& store, const QString& logno, const QString& password)
{
    const auto user = Document::find(store, userShape, asTaken(logno));
    if (!user)
        throw Refusal("W密碼不符,請重新輸入");
    if (!passwordMatches(password, user->header().text("logid")))
        throw Refusal("W密碼不符;請重新輸入");
    // Missing rows are reported only to someone whose password has already matched.
    if (user->lines().empty())
        throw Refusal("W使用等級未建立,請洽系統管理員");

    return loadedRights(user->lines());
}

PasswordChange changePassword(Store& store, const QString& logno, const QString& present,
                              const QString& wanted, const QString& confirmation)
{
    const auto user = store.find("USERMARK", "logno", logno);
    if (!user)
        return PasswordChange::UserRemoved;
    if (!passwordMatches(present, user->text("logid")))
        return PasswordChange::WrongPassword;
    // Both are compared in the form that is hashed, so blanks around them make no difference.
    if (asTaken(wanted) != asTaken(confirmation))
        return PasswordChange::NotConfirmed;
    // An update that finds nothing to change is taken as the user having been removed since the
    // search above.
    return store.update("USERMARK", user->id(), {{"logid", hashPassword(wanted)}})
               ? PasswordChange::Done
               : PasswordChange::UserRemoved;
}

} // namespace semox::shell
