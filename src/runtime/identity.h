// The check digits of Taiwan's identity numbers.
#pragma once

#include <QString>

namespace semox {

// Kind "P" is a person's national identity number, whose length is not tested, and "C" a company's
// unified business number. Any other kind fails.
bool chkid(const QString& kind, const QString& number);

} // namespace semox
