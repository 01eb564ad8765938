#include "platform/desktop/log.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace semox {
namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? file.readAll() : QByteArray();
}

// What a windowed program says for whoever looks after it lands in its log, and the log stays small.
TEST(Log, KeepsTheMessagesOfTwoRunsAtMost)
{
    const QTemporaryDir folder;
    const QString log = folder.filePath("logs/semox.log");
    logTo(log);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("logs"))) << "nothing said, nothing written";

    // The tests switch warnings off; the other kinds take the same way.
    qCritical("無法寫入 %s", "C:/福委會/data");
    qInfo() << "started";
    const QList<QByteArray> lines = contents(log).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" critical: 無法寫入 C:/福委會/data")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" info: started")) << lines[1].toStdString();
    EXPECT_TRUE(QDateTime::fromString(QString(lines[0].left(19)), "yyyy-MM-dd HH:mm:ss").isValid());

    // A log past a megabyte is moved aside when the next run first speaks, so two runs' worth are kept.
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(1 << 20, 'x'));
    }
    logTo(log);
    qInfo("the next run");
    EXPECT_TRUE(contents(log).endsWith(" info: the next run\n"));
    EXPECT_GT(QFileInfo(log + ".old").size(), 1 << 20);
    qInstallMessageHandler(nullptr);
}

} // namespace
} // namespace semox
