// The audit log sysvqlog: who did what, when and on which workstation. It is a file of its own, so a
// restore of the data leaves it alone.
#pragma once

#include "runtime/session.h"

namespace semox {

struct AuditEntry {
    QString sysname; // the part of the system
    QString tradeno; // the document or key concerned
    QString cmdname; // the name of a command-bar button is stored as its caption
    QString okmark;
    QString transnote;
};

// Appends a row unless the log is switched off. The file is made when it is first needed.
void insertlog(const Session& session, const AuditEntry& entry);
// Makes an empty log in place of any that exists.
void Crtvqlog(const Installation& installation);

const Catalogue& auditCatalogue();

// The workstation, and the user under whom the operating system runs the program: the one that USERNAME or
// USER names, or else the account's own name, since a program need not be started with either.
QString computerName();
QString systemUser();

} // namespace semox
