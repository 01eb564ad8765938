// Invented people and places, in the same sequence on every run and platform.
#pragma once

#include <QDate>
#include <QStringList>
#include <random>

namespace semox::sample {

enum class Sex { Male = 1, Female = 2 };

struct District {
    const char* city;
    const char* name;
    const char* areano;
};

const std::vector<District>& districts(); // city by city
const QStringList& roads();               // every district has these

QString padded(int number, int digits);

class Dice {
public:
    int between(int low, int high) { return low + static_cast<int>(engine_() % (high - low + 1)); }
    bool percent(int chance) { return between(1, 100) <= chance; }
    template <typename List>
    decltype(auto) among(const List& list)
    {
        return list[between(0, static_cast<int>(list.size()) - 1)];
    }
    // One of the words that blanks part.
    QString word(const QString& words) { return among(words.split(' ')); }
    QString digits(int count);
    QDate dayIn(int year) { return QDate(year, 1, 1).addDays(between(0, 364)); }

    Sex sex() { return percent(52) ? Sex::Male : Sex::Female; }
    QString surname();
    QString givenName(Sex sex);
    QString name(Sex sex);
    // With a right check digit, and never the same one twice.
    QString identityNumber(Sex sex);
    QString address(const District& district);
    QString telephone();

private:
    std::mt19937 engine_{115}; // its sequence is standard, unlike those of the distributions
    int identities_ = 0;
};

} // namespace semox::sample
