// Hands files and messages to the workstation's spreadsheet, word-processor and mail programs.
#pragma once

#include "platform/desktop/desktop.h"

namespace semox {

// Without a program for the file both throw a Failure that says where it lies. Whether grid lines show is
// up to the file: comma-separated text has them, and a workbook says so itself (Sheet::gridLines).
inline void excelopen(const QString& path)
{
    openInDesktop(path);
}

inline void wordopen(const QString& path)
{
    openInDesktop(path);
}

// Opens a new message in the mail program. Throws a Failure without one.
inline void vqmail(const Mail& mail)
{
    composeMail(mail);
}

} // namespace semox
