// How a payout or an allocation is stored: whole, so that its header, its lines and its voucher agree
// whatever another workstation has saved since it was read.
#pragma once

#include "platform/store/document.h"

namespace semox::subsidy {

// The header as it is on file now, without lines; a blank one for a new document. Throws StoreFailure for a
// stored one that is gone.
Document storedHeader(Store& store, const Document& document);

// The header and the lines take the place of those on file. Throws KeyTaken for a new document whose
// number is in use, and StoreFailure for a stored one that is gone.
void overwrite(Store& store, const Document& document);

} // namespace semox::subsidy
