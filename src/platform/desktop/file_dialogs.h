// Lets the user choose a file or a folder. Each gives nothing when it is cancelled.
#pragma once

#include <QString>
#include <optional>

namespace semox {

// A filter reads "圖片 (*.jpg *.png);;所有檔案 (*)".
std::optional<QString> chooseFileToOpen(const QString& title, const QString& filter,
                                        const QString& acceptLabel = {}, const QString& startFolder = {});
// A name typed without an extension gets that of the proposed path. Replacing a file is asked about.
std::optional<QString> chooseFileToSave(const QString& title, const QString& proposedPath,
                                        const QString& filter);
std::optional<QString> chooseFolder(const QString& title, const QString& start);

} // namespace semox
