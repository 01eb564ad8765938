// The three kinds of application, which share the tables SEAPPLY and SEAPITEM.
#pragma once

#include <QString>
#include <array>

namespace semox::subsidy {

enum class ApplicationKind { Scholarship = 1, ElderRelative = 2, General = 3 }; // datakind

inline constexpr std::array applicationKinds{ApplicationKind::Scholarship, ApplicationKind::ElderRelative,
                                             ApplicationKind::General};

// Each kind has its own views, windows and layout, told apart by its number: "SEAPPLY%1_V".
inline QString nameFor(ApplicationKind kind, const char* pattern)
{
    return QString(pattern).arg(int(kind));
}

// The one of three texts that is the kind's.
inline QString textFor(ApplicationKind kind, const std::array<const char*, 3>& texts)
{
    return texts[int(kind) - 1];
}

} // namespace semox::subsidy
