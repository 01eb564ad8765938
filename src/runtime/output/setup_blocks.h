// A page set-up as Windows hands it over (the 32-bit ANSI structures), and the list of what it holds.
#pragma once

#include "platform/desktop/printer.h"
#include "platform/values/table.h"

namespace semox {

struct SetupBlocks {
    QByteArray pageSetupDlg; // lengths in hundredths of a millimetre
    QByteArray devnames;
    QByteArray devmode; // lengths in tenths
};

SetupBlocks setupBlocks(const PrinterSettings& settings);

// csResult: one row of src, name and value for each entry.
Table setupEntries(const SetupBlocks& blocks);

// Little-endian numbers of four and two bytes, and the zero-terminated text that some bytes begin with.
quint32 buf2dword(const QByteArray& bytes);
quint16 buf2word(const QByteArray& bytes);
QByteArray num2dword(quint32 number);
QString mem2str(const QByteArray& bytes);

} // namespace semox
