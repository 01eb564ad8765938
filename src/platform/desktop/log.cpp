#include "platform/desktop/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

namespace semox {
namespace {

constexpr qint64 largestLog = 1 << 20;

// The log holds nothing of the committee's, so it is appended to plainly rather than through the one way
// to the disk that the program's own files take: a power cut may cost its last lines, and nothing else.

struct Log {
    QMutex mutex;
    QString path;
    QFile file;
    QtMessageHandler before = nullptr;
};

Log& log()
{
    static Log* const instance = new Log; // messages may come while static objects are destroyed
    return *instance;
}

const char* kindOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "";
}

void write(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Log& log = semox::log();
    {
        const QMutexLocker lock(&log.mutex);
        if (!log.file.isOpen()) {
            QDir().mkpath(QFileInfo(log.path).path());
            if (QFileInfo(log.path).size() > largestLog) {
                QFile::remove(log.path + ".old");
                QFile::rename(log.path, log.path + ".old");
            }
            log.file.setFileName(log.path);
            log.file.open(QIODevice::Append | QIODevice::Text);
        }
        if (log.file.isOpen()) {
            const QString line = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss ") +
                                 kindOf(type) + ": " + message + '\n';
            log.file.write(line.toUtf8());
            log.file.flush();
        }
    }
    if (log.before)
        log.before(type, context, message);
}

} // namespace

void logTo(const QString& file)
{
    Log& log = semox::log();
    const QMutexLocker lock(&log.mutex);
    log.file.close();
    log.path = file;
    const QtMessageHandler previous = qInstallMessageHandler(write);
    if (previous != write)
        log.before = previous;
}

} // namespace semox
