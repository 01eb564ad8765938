// The exception by which anything refuses or fails, with a message that a clerk can act on.
#pragma once

#include <QString>
#include <stdexcept>

namespace semox {

class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), detail_(detail)
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    // What a developer needs and a clerk cannot use: the file, the statement, the library's own words.
    // It goes to the log, never on screen.
    const QString& detail() const { return detail_; }

private:
    QString detail_;
};

// A rule declines its input before anything is written, so the screen keeps what was typed. The text
// is a coded message: its first letter chooses the box ("S 申請單號不可為空白,請檢查").
class Refusal : public Failure {
public:
    explicit Refusal(const QString& coded, const QString& detail = {})
        : Failure(coded.mid(1).trimmed(), detail), coded_(coded)
    {
    }

    const QString& coded() const { return coded_; }

private:
    QString coded_;
};

} // namespace semox
