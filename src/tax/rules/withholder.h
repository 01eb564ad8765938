// How the tax office knows the committee: the identifiers that are typed on the pay-settings screen.
#pragma once

#include "runtime/flags.h"

namespace semox::tax {

struct Withholder {
    explicit Withholder(const Flags& flags)
        : taxOffice(flags.text({2, 10, 3})), mediaCode(flags.text({2, 13, 4})),
          businessNumber(flags.text({1, 253, 8})), taxRegistration(flags.text({2, 19, 9})),
          houseRegistration(flags.text({2, 28, 12})), agent(flags.text({2, 40, 20}))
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
