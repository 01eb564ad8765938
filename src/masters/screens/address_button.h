// The "..." button beside an address, which appends what the address input composes.
#pragma once

#include "classlib/kit.h"

namespace semox::masters {

inline Command addressButton(const QString& field)
{
    const auto append = [field](Screen& screen) {
        if (const auto composed = screen.open("getaddr"))
            screen.set(field, screen.value(field).text().trimmed() + composed->text());
        screen.focusAtEnd(field);
    };
    return {.caption = "...", .action = append, .tip = "按此鈕將出現地址輸入法", .onlyWhileEditing = true};
}

} // namespace semox::masters
