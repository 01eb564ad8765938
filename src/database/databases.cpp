#include "database/databases.h"

namespace semox {

const Catalogue& catalogue()
{
    static const Catalogue all({indexsa(), indexoi(), indexse()});
    return all;
}

} // namespace semox
