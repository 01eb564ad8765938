// What an action fails with.
#pragma once

#include "platform/values/failure.h"

#include <functional>

namespace semox {

// The message of the Failure that the action throws.
inline std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

// What the log keeps of the Failure that the action throws.
inline std::string detailOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return failure.detail().toStdString();
    }
    return "no failure";
}

} // namespace semox
