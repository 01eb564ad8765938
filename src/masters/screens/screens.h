// The windows of employees and organisation.
#pragma once

#include "classlib/kit.h"

namespace semox::masters {

// A new group of windows needs its declaration here and its call in registerScreens; without the
// call its names stay unknown to the registry.
void registerAddressInput(Registry& screens);
void registerCard(Registry& screens);
void registerCertificates(Registry& screens);
void registerCodeTables(Registry& screens);
void registerEmployeeQuery(Registry& screens);
void registerOrganisation(Registry& screens);
void registerPickers(Registry& screens);
void registerPictureViewers(Registry& screens);
void registerUnits(Registry& screens);

// It is inline because it is defined in a header, which several source files may include without
// clashing at link time.
inline void registerScreens(Registry& screens)
{
    registerAddressInput(screens);
    registerCard(screens);
    registerCertificates(screens);
    registerCodeTables(screens);
    registerEmployeeQuery(screens);
    registerOrganisation(screens);
    registerPickers(screens);
    registerPictureViewers(screens);
    registerUnits(screens);
}

} // namespace semox::masters
