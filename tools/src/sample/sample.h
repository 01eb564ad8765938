// An invented company with its committee's books, to try the program on and to test and measure it with.
#pragma once

#include <QDate>
#include <QString>

namespace semox {

struct SampleSize {
    int employees = 200;
    // Each has about twelve allocation lines, two application lines and two payout lines an employee.
    int years = 2;
};

inline constexpr SampleSize largeSample{10'000, 5};

// The day on which the sample's books end.
inline const QDate sampleToday(2026, 12, 26);

// The same size always gives the same data. Throws Failure for a folder that holds an installation.
void writeSample(const QString& folder, const SampleSize& size = {});

} // namespace semox
