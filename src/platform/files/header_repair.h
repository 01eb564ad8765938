// Mends the headers of dBASE table and memo files whose writer broke off. Neither operation throws: a
// file that cannot be opened or written gives minus the system's error number, and what is no regular file
// (a folder, a device, a pipe) -EINVAL, without being opened.
#pragma once

#include <QString>

namespace semox {

// Makes the record count agree with the file's size. The result is 0 when it did already, and the file's
// type byte when it was corrected. A file that is left alone gives -11 when it is too short, -12 for an
// unknown type, and -13 for an impossible header or record length.
int UFIXDBF(const QString& path);
// Makes the next free block agree with the file's size: 0, or -11 for a file without a header.
int UFIXFPT(const QString& path);

} // namespace semox
