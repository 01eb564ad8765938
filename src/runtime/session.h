// One run of the program on one workstation: its installation, settings, data, date and user.
#pragma once

#include "platform/store/store.h"
#include "runtime/installation.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QTime>

namespace semox {

class PresenceLock;

// There is one at a time. Screens reach it through session(); rules take what they need as arguments.
class Session {
public:
    // Sets a new installation up, reads the settings, makes the standard folders and shows the other
    // workstations that this one is present. Throws Failure.
    Session(const QString& folder, const Catalogue& catalogue, QDate today = QDate::currentDate());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Installation& installation() const { return installation_; }
    const Catalogue& catalogue() const { return catalogue_; }
    PresenceLock& presence() { return *presence_; }
    // Opened when first asked for.
    Store& store();
    void closeStore();
    // Passed on to the store: see Store::whileLocked.
    void whileLocked(std::function<void()> notify);

    const Settings& settings() const { return settings_; }
    const Flags& flags() const { return settings_.flags; }
    // Writes the file, and only then takes the new settings.
    void saveSettings(const Settings& settings);
    // For this run only.
    void useSettings(const Settings& settings) { settings_ = settings; }
    void reloadSettings();

    QDate today() const { return today_; } // _xtoday: taken at the start and never refreshed
    QString showDate(QDate date) const { return formatDate(date, flags().dateFormat()); }
    // Created when first needed.
    QString tempFolder() const;
    // A file in the installation or else along the settings' search path; when it is nowhere, the former.
    QString locate(const QString& file) const;

    const QString& user() const { return user_; } // _xnowuser; empty while nobody is logged in
    // A user's id may be blank.
    bool isLoggedIn() const { return !rights_.empty(); }
    void logIn(QString user, RightsMatrix rights);
    // The one rule for every reader: with login off everything is allowed; with login on, a cell that
    // was never loaded denies everything.
    Rights rights(Function function) const;

private:
    Installation installation_;
    const Catalogue& catalogue_;
    Settings settings_;
    QDate today_;
    QString user_;
    RightsMatrix rights_;
    std::unique_ptr<PresenceLock> presence_;
    std::unique_ptr<Store> store_;
    std::function<void()> whileLocked_;
};

Session& session();

} // namespace semox
