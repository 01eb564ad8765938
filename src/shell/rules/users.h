// The users, their rights to each menu function, and their login.
#pragma once

#include "platform/report/report.h"
#include "platform/store/document.h"
#include "runtime/rights.h"

namespace semox::shell {

inline const DocumentShape userShape{"USERMARK_V", "logno", {"USERITEM_V"}};

// The field of a rights row that holds one right.
QString fieldOf(Right right);

// MENUITEM: a row for each function of the menu.
Table menuItems();
// Replaces the rows by one for each function. A function keeps the rights of the earlier row of its name,
// and one that has none gets all ten.
void seedRights(Table& rights, const Table& earlier = {});
// Every function has a row under its present code and name.
bool coversMenu(const Table& rights);
// After a change of the first right: without it a row has none, and with nothing but it, all.
void followUse(Record& row);

// Without a password a new user gets the empty one, and any other keeps theirs.
void saveUser(Store& store, Document& user, const std::optional<QString>& password);
Report rightsReport(Store& store, const QString& logno);

// The user's rights; throws Refusal.
RightsMatrix checkLogin(Store& store, const QString& logno, const QString& password);

enum class PasswordChange { Done, UserRemoved, WrongPassword, NotConfirmed };
PasswordChange changePassword(Store& store, const QString& logno, const QString& present,
                              const QString& wanted, const QString& confirmation);

} // namespace semox::shell
