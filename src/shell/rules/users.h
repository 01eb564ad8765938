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

// Whether some user on file could log in and open the users' screen. While the login is on, nobody else
// can give a user the rights that a login loads, so without such a user nobody could work at all.
bool someoneManagesUsers(Store& store);

// Without a password a new user gets the empty one, and any other keeps theirs. While the login is on, a
// save or delete after which nobody could manage the users is refused, and nothing is written.
void saveUser(Store& store, Document& user, const std::optional<QString>& password, bool loginOn = false);
void removeUser(Store& store, const Document& user, bool loginOn);
Report rightsReport(Store& store, const QString& logno);

// The id on file that the login names by the typed one: that id itself or, where the users' screen keeps
// codes in capitals, as that screen would have stored it. When neither is on file, the typed one.
QString loginId(Store& store, const QString& typed, bool codesInCapitals);
// The user's rights; throws Refusal.
RightsMatrix checkLogin(Store& store, const QString& logno, const QString& password);

enum class PasswordChange { Done, UserRemoved, WrongPassword, NotConfirmed };
PasswordChange changePassword(Store& store, const QString& logno, const QString& present,
                              const QString& wanted, const QString& confirmation);

} // namespace semox::shell
