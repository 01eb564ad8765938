// The one rule for the files that a site program names. A path takes either separator and, when it is
// relative, lies in the installation, whose own folders and files are found in any letter case.
#pragma once

#include <QStringList>

namespace semox {

class Installation;
class Session;

// The files that the program itself keeps open or relies on: the data file, the settings, the audit log
// and the presence lock, with the journals beside them.
bool isKeptFile(const Installation& installation, const QString& path);
// A file that the clerk names for the program to write may lie anywhere but be none of the kept files.
// Throws a Refusal before anything is written, so that the screen keeps what was typed.
void refuseKeptTarget(const Installation& installation, const QString& path);

// A name that a program gives for a file or a table, with a control character in it (a NUL ends it early for
// the system, so that it would name another file). Throws Failure, before anything is touched.
void refuseControlCharacters(const QString& given);

// A file that a program has another program open, wherever it lies; never one of the kept files.
// Throws Failure, whose message is for the program's writer.
QString fileToOpen(const Session& session, const QString& given);
// A file that a program makes, replaces or mends. It lies inside the installation or the temporary folder,
// with no ".." in its path and no link out of them, and is none of the kept files. Throws Failure.
QString fileToWrite(const Session& session, const QString& given);
// The files "<name>.*" that erasing a temporary table removes: a bare name, or one in the temporary folder
// itself, as tempfile gives it. Throws Failure for any other folder or for a kept file among them, before
// anything is removed.
QStringList temporaryFiles(const Session& session, const QString& given);

} // namespace semox
