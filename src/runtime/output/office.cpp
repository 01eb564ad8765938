/*
 * Starts an e-mail, with a Refusal when composeMail returns false.
 */
#include "runtime/output/office.h"

#include "platform/values/failure.h"

namespace semox {

void vqmail(const Mail& mail)
{
    if (!composeMail(mail))
        throw Refusal("W電子郵件服務程式未安裝完整,請洽硬體資訊人員");
}

} // namespace semox
