// The installation's settings, as kept in sysinit.ovl. Every workstation reads them once, at its start.
#pragma once

#include "runtime/flags.h"

namespace semox {

inline const QString systemTitle = "福委會管理系統";
inline const QString programVersion = "05.00.0024"; // _xverno

struct Company {
    QString title;     // _xtitle
    QString address;   // _xaddress
    QString etitle;    // _xetitle, the name in English
    QString eaddress1; // _xeaddress1
    QString eaddress2; // _xeaddress2
    QString tel;       // _xtel
    QString fax;       // _xfax
    QString mail;      // _xmail
    QString web;       // _xip
};

struct Settings {
    static constexpr int defaultFormColour = 14215660;

    Company company;
    QString tempPath;                    // _xtemppath; empty for the system's temporary folder
    QString searchPath;                  // _xsyspath
    int formColour = defaultFormColour;  // _xformrgb, red in the lowest byte
    std::optional<QString> savedVersion; // _xoldverno
    Flags flags;                         // _xsysmark, _xsysmark2 to _xsysmark9, _xsysmark0
};

// A text of the settings by its name in the file, in any letter case; null for a flag string and for
// whatever else is no such text.
QString* textSetting(Settings& settings, const QString& name);

// Throws Failure for a file that is missing or unreadable, and leaves it as it is.
Settings readSettings(const QString& path);
// Replaces the file in one step, or throws Failure.
void writeSettings(const QString& path, const Settings& settings);

} // namespace semox
