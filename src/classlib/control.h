// A field at work: the widget of an Input, tied to its value. A grid has one for each column and lays it
// over the current cell, so cells and form fields behave alike.
#pragma once

#include "classlib/mask.h"

class QLabel;
class QWidget;

namespace semox {

class Grid;

class Control {
public:
    struct Setting {
        Screen& screen;
        InputTraits traits;
        Mask mask;
        Grid* grid = nullptr;
    };

    static std::unique_ptr<Control> create(Setting setting);
    virtual ~Control() = default;

    const InputTraits& traits() const { return traits_; }
    const Mask& mask() const { return mask_; }
    Grid* grid() const { return grid_; }
    QWidget* editor() const { return editor_; }
    // In a form: the label, if it has one, and the editor with what stands behind it.
    QLabel* label() const { return label_; }
    QWidget* body() const { return body_; }

    // The value in the screen's record or the grid's current line, or in any other line.
    Value value() const;
    Value valueIn(const Record& record) const;
    QString textIn(const Record& record) const;
    // What is shown behind a code.
    QString name() const;

    bool isVisible() const;
    bool isEnabled() const;
    // The mode rule, and whatever else the description says.
    bool isEditable() const;
    const QString& caption() const { return traits_.caption; }
    void setCaption(const QString& caption);
    void setSiteHidden(bool hidden) { siteHidden_ = hidden; }
    void setSiteDisabled(bool disabled) { siteDisabled_ = disabled; }

    void refresh();
    void enter();
    // Takes what was typed, checks it and runs the leave hooks. False, or a Refusal, keeps the cursor.
    bool leave();
    // Forgets a half-typed text.
    virtual void abandon() {}
    // The user has given it this value.
    void take(const Value& value);
    void doubleClick();

protected:
    explicit Control(Setting setting);

    Screen& screen() const { return screen_; }
    const Choices& choices() const { return choices_; }
    int choiceOf(const Value& value) const;
    void setEditor(QWidget* editor) { editor_ = editor; }
    void rightClick();
    void takePicked(const Value& code);
    void reloadChoices() { choices_ = traits_.choices(screen_); }

    virtual void display(const Value& value) = 0;
    virtual void setEditable(bool editable);
    virtual void selectAll() {}
    virtual void finishTyping() {}
    virtual void showCaption();
    virtual bool hasLabel() const { return true; }
    // F2: a picker, a calendar, a list or a file dialog.
    virtual void offer() {}

private:
    Record* record() const;
    void run(const Hook& hook);
    bool passesKeyCheck() const;
    void appendPhrase();
    void dressForForm();

    Screen& screen_;
    InputTraits traits_;
    Mask mask_;
    Grid* grid_;
    Choices choices_;
    QWidget* editor_ = nullptr;
    QLabel* label_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    bool siteHidden_ = false;
    bool siteDisabled_ = false;
    bool wasHidden_ = false;
};

std::unique_ptr<Control> createTypedControl(Control::Setting setting);
std::unique_ptr<Control> createChosenControl(Control::Setting setting);

} // namespace semox
