/*
 * Starts and holds the one session that the rest of the program reaches through session(). The
 * constructor brings the installation into order and registers itself last, while the data store
 * is opened only on first use. Settings, user and rights are kept in memory, and questions about
 * files and rights are answered from them.
 */
#include "runtime/session.h"

#include "platform/files/atomic_file.h"
#include "platform/store/presence.h"

#include <QRegularExpression>

namespace semox {
namespace {

Session* current = nullptr;

} // namespace

// The catalogue is kept by reference and has to outlive the session.
Session::Session(const QString& folder, const Catalogue& catalogue, QDate today)
    : installation_(folder), catalogue_(catalogue), today_(today)
{
    if (installation_.isNew())
        installation_.setUp(catalogue);
    presence_ = std::make_unique<PresenceLock>(installation_.presenceFile());
    // What a restore that a power cut interrupted left, which no other workstation can be doing now: a
    // restore keeps the others out.
    for (const QString& folder : {installation_.folder(), installation_.path("data")})
        StagedFiles::finishInterrupted(folder);
    // Read only after an interrupted restore is finished, since that may still replace files in
    // these folders.
    reloadSettings();
    for (const char* name : {"upd", "bak", "jpg", "prg"})
        makeFolder(installation_.path(name));
    // Comes last, so a constructor that throws never leaves session() pointing to a half-built
    // object.
    current = this;
}

Session::~Session()
{
    if (current == this)
        current = nullptr;
}

Store& Session::store()
{
    if (!store_) {
        store_ = std::make_unique<Store>(installation_.dataFile(), catalogue_);
        // Handed over at each opening, so the callback also survives closeStore.
        store_->whileLocked(whileLocked_);
    }
    return *store_;
}

void Session::closeStore()
{
    // References got from store() end here; the next call opens a new one.
    store_.reset();
}

void Session::whileLocked(std::function<void()> notify)
{
    whileLocked_ = std::move(notify);
    if (store_)
        store_->whileLocked(whileLocked_);
}

void Session::saveSettings(const Settings& settings)
{
    writeSettings(installation_.settingsFile(), settings);
    settings_ = settings;
}

void Session::reloadSettings()
{
    settings_ = readSettings(installation_.settingsFile());
}

QString Session::tempFolder() const
{
    const QString named = settings_.tempPath.trimmed();
    if (named.isEmpty())
        return QDir::tempPath();
    const QString folder = QDir::cleanPath(installation_.path(named));
    makeFolder(folder);
    return folder;
}

QString Session::locate(const QString& file) const
{
    static const QRegularExpression separator("[;,]");
    const QString direct = installation_.path(file);
    if (QFile::exists(direct))
        return direct;
    // The first folder that has the file wins. In "old; spare" the blank after the semicolon is
    // trimmed away.
    for (const QString& folder : settings_.searchPath.split(separator, Qt::SkipEmptyParts))
        if (const QString found = installation_.path(folder.trimmed() + '/' + file); QFile::exists(found))
            return found;
    return direct;
}

void Session::logIn(QString user, RightsMatrix rights)
{
    user_ = std::move(user);
    // isLoggedIn goes by this map, so a login with an empty matrix does not count as one.
    rights_ = std::move(rights);
}

Rights Session::rights(Function function) const
{
    if (!flags().loginOn())
        return {};
    const auto cell = rights_.find(function);
    return cell == rights_.end() ? Rights::none() : cell->second;
}

Session& session()
{
    if (!current)
        throw Failure("系統尚未啟動");
    return *current;
}

} // namespace semox
