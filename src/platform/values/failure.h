// The exception by which anything refuses or fails, with a message that a clerk can act on.
#pragma once

#include <QString>
#include <stdexcept>

namespace semox {

class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

// A rule declines its input before anything is written, so the screen keeps what was typed. The text
// is a coded message: its first letter chooses the box ("S 申請單號不可為空白,請檢查").
class Refusal : public Failure {
public:
    explicit Refusal(const QString& coded) : Failure(coded.mid(1).trimmed()), coded_(coded) {}

    const QString& coded() const { return coded_; }

private:
    QString coded_;
};

} // namespace semox
