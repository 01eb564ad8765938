// The folder that the workstations share, and where things lie in it.
#pragma once

#include "platform/store/catalogue.h"

namespace semox {

// Its own folders and site files are found in any letter case, and paths take either separator.
class Installation {
public:
    static inline const QString dataFileName = "semox.db";

    explicit Installation(const QString& folder);

    const QString& folder() const { return folder_; } // absolute
    // The path of "rpt/rpcash.toml", in the case it has on disk as far as it exists. An absolute path
    // stays what it is.
    QString path(const QString& relative) const;
    // A path inside the installation relative to it; any other unchanged.
    QString relative(const QString& path) const;
    // What a clerk has typed, as a whole path.
    QString typedPath(const QString& typed) const { return path(relative(typed.trimmed())); }

    QString settingsFile() const { return path("sysinit.ovl"); }
    QString dataFile() const { return path("data/" + dataFileName); }
    QString presenceFile() const { return path("semox.lck"); }
    QString auditFile() const { return path("sysvqlog.db"); }
    // These refuse a name with a separator, a colon or "..".
    QString layoutFile(const QString& name) const;  // rpt/<name>.toml
    QString programFile(const QString& name) const; // prg/<name>.js

    // It has neither settings nor data, or its set-up broke off.
    bool isNew() const;
    // Makes a new installation: empty databases, the shipped files and the default settings. Workstations
    // take turns at it, and one that is no longer new is left alone.
    void setUp(const Catalogue& catalogue) const;

    // Where the files that an installation starts with lie, beside the program.
    static QString shippedFolder();

private:
    QString folder_;
};

} // namespace semox
