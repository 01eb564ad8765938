// How the tax office knows the committee: the identifiers that are typed on the pay-settings screen.
#pragma once

#include "masters/rules/options.h"

namespace semox::tax {

struct Withholder {
    explicit Withholder(const Flags& flags)
        : taxOffice(flags.text(masters::filing::taxOffice)),
          mediaCode(flags.text(masters::filing::mediaCode)),
          businessNumber(flags.text(masters::filing::businessNumber)),
          taxRegistration(flags.text(masters::filing::taxRegistration)),
          houseRegistration(flags.text(masters::filing::houseRegistration)),
          agent(flags.text(masters::filing::agent))
    {
    }

    QString taxOffice;
    QString mediaCode;
    QString businessNumber;
    QString taxRegistration;
    QString houseRegistration;
    QString agent; // the responsible person
};

} // namespace semox::tax
