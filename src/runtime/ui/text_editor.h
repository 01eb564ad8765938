// The built-in editor of site programs and report layouts.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace semox {

struct TextEditorOptions {
    QWidget* side = nullptr; // shown beside the text; the editor takes it over
    // Called once at the start and whenever typing pauses. What it throws is shown under the text.
    std::function<void(const QString& text)> changed;
    QString templateText; // what a file that does not exist yet starts with
    // Called before a save. What it throws keeps the file as it was and is shown.
    std::function<void(const QString& text)> check;
};

// Modal; open it with exec(). Closing it asks about unsaved changes.
class TextEditor : public QDialog {
public:
    // Throws Failure for a file that exists and cannot be read.
    explicit TextEditor(QString path, TextEditorOptions options = {});

    void reject() override;

private:
    void layOut(QWidget* side);
    bool save();
    void announceChange();

    QString path_;
    std::function<void(const QString&)> changed_;
    std::function<void(const QString&)> check_;
    QPlainTextEdit* text_;
    QLabel* fault_;
};

} // namespace semox
