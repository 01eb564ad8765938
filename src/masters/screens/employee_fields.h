// The fields that the employee card and the certificate register share.
#pragma once

#include "classlib/kit.h"
#include "masters/rules/options.h"

namespace semox::masters {

inline Options installedOptions()
{
    return Options(session().flags());
}

inline Input creationDate()
{
    return date("建檔日期", "datadate").todayWhenEmpty().enabledIf([](Screen&, const Record&) {
        return !installedOptions().stampsCardDate();
    });
}

// A column with the path of a picture file.
inline Input pictureFile(QString heading, const QString& field)
{
    const auto choose = [field](Screen& screen, Record& line) {
        if (screen.isEditing())
            choosePicture(line, field);
    };
    return text(std::move(heading), field).tip("按滑鼠二下可瀏覽檔案,選擇圖形檔").onDoubleClick(choose);
}

// Opens a picture viewer on the record, and takes over what was changed there.
Hook viewIn(const QString& viewer);

} // namespace semox::masters
