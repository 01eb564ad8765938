// The controls into which text is typed: getkey and stextbox, the code fields fgetkey and bgetkey, dates,
// numbers, typed drop-down lists, and the long-text box textget.

#include "classlib/control.h"
#include "classlib/screen.h"
#include "classlib/widgets/calendar.h"
#include "classlib/widgets/event_hook.h"
#include "platform/desktop/file_dialogs.h"
#include "platform/script/script.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QValidator>

namespace semox {

namespace {

using Kind = InputTraits::Kind;

// Every key goes through here. One that the field cannot take is refused where the clerk sees it: the
// field keeps what it held, or as much of it as fits, and says why.
class MaskValidator : public QValidator {
public:
    MaskValidator(const Mask& mask, QLineEdit* edit) : QValidator(edit), mask_(mask), edit_(edit) {}

    // Qt calls this after every change of the text, and Invalid makes it put the former text back.
    // admit may alter the text in place and names in refused what it would not take; text can
    // therefore be accepted in part and the reason still be shown. A field that is read-only or
    // without the cursor is not being typed into and passes unchecked.
    State validate(QString& text, int& cursor) const override
    {
        const QString typed = text;
        if (edit_->isReadOnly() || !edit_->hasFocus())
            return Acceptable;
        QString refused;
        const bool admitted = mask_.admit(text, refused);
        // Typing into the middle of a full field must not push its end out.
        const bool pushesOut = cursor < typed.size() && text.size() < typed.trimmed().size();
        if (!refused.isEmpty() && !quiet_)
            refuseKey(*edit_, refused);
        if (!admitted || pushesOut)
            return Invalid;
        // The text may have become shorter than the cursor's position.
        cursor = std::min<int>(cursor, text.size());
        return Acceptable;
    }

    // What the program itself puts into the field was not typed, and is not refused aloud.
    void setQuiet(bool quiet) { quiet_ = quiet; }

private:
    Mask mask_;
    QLineEdit* edit_;
    bool quiet_ = false;
};

// A one-line field. typing_ is true while the text is the clerk's own and may not yet be a value;
// shown_ is the last value that the text stood for. Together they tell display when to leave the
// text alone.
class LineControl : public Control {
public:
    explicit LineControl(Setting setting) : Control(std::move(setting)), edit_(new QLineEdit)
    {
        setEditor(edit_);
        validator_ = new MaskValidator(mask(), edit_);
        edit_->setValidator(validator_);
        if (mask().isNumeric())
            edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (traits().kind == Kind::Password)
            edit_->setEchoMode(QLineEdit::Password);
        addOfferButton();
        if (!grid())
            setSize();

        // textEdited is sent for the user's changes only, so setText in display does not count as
        // typing.
        QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this] { guarded([this] { typed(); }); });
        onEvent(edit_, QEvent::KeyPress,
                [this](QEvent& event) { return handleKey(static_cast<QKeyEvent&>(event)); });
        onEvent(edit_, QEvent::MouseButtonDblClick, [this](QEvent&) {
            doubleClick();
            // The event is kept only where a double click has a meaning of its own; elsewhere Qt
            // goes on to select the word.
            return traits().onDoubleClick || traits().phrases || traits().holdsPicturePath ||
                   traits().kind == Kind::Code;
        });
        onEvent(edit_, QEvent::ContextMenu, [this](QEvent&) {
            rightClick();
            return true;
        });
    }

private:
    void addOfferButton()
    {
        const Kind kind = traits().kind;
        // A suggested list has its button everywhere, even in a grid or when read-only. Code and
        // date fields have one only outside a grid and when not read-only; other kinds have none.
        if (kind != Kind::Suggested &&
            (grid() || traits().readOnly || (kind != Kind::Code && kind != Kind::Date)))
            return;
        const auto picture = kind == Kind::Date   ? look::Icon::Calendar
                             : kind == Kind::Code ? look::Icon::Query
                                                  : look::Icon::More;
        offerButton_ = edit_->addAction(look::icon(picture), QLineEdit::TrailingPosition);
        offerButton_->setToolTip(kind == Kind::Date ? "萬年曆 (F2)" : "瀏覽 (F2)");
        QObject::connect(offerButton_, &QAction::triggered, edit_, [this] {
            // A click on the button does not mean that the field before may be left, so the cursor
            // must arrive here first.
            if (screen().focus(*this))
                guarded([this] { offer(); });
        });
    }

    void setSize()
    {
        constexpr int frame = 12;
        constexpr int button = 26;
        // Text of 80 pixels gives 80 + 12 = 92, or 118 with a button. A stretching field takes
        // this as its least width, but never asks for more than 160.
        const int width =
            Mask::pixels(edit_->fontMetrics(), mask().bytes()) + frame + (offerButton_ ? button : 0);
        edit_->setFixedHeight(look::rowHeight);
        if (traits().stretches)
            edit_->setMinimumWidth(std::min(width, 160));
        else
            edit_->setFixedWidth(width);
    }

    // Phrases and a double-click action come before the offer. F2 is kept from the box even when
    // the field is not editable and nothing opens.
    bool handleKey(const QKeyEvent& key)
    {
        const bool opensList = traits().kind == Kind::Suggested && key.key() == Qt::Key_Down &&
                               key.modifiers() == Qt::AltModifier;
        if (key.key() == Qt::Key_F2 || opensList) {
            if (traits().phrases || traits().onDoubleClick)
                doubleClick();
            else if (isEditable())
                guarded([this] { offer(); });
            return true;
        }
        // The access key of a button that is off would otherwise be typed.
        return key.modifiers() == Qt::AltModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
    }

    void typed()
    {
        typing_ = true;
        // Noted before parsing, so that text which is not yet a value counts as a change too.
        screen().noteChange(*this);
        try {
            // shown_ is set before take, because display compares with it when the value comes
            // back. If 007 parses as 7, the field goes on showing 007 while it is being typed
            // instead of jumping to 7.
            shown_ = mask().parse(edit_->text());
        } catch (const Refusal&) {
            return; // not a value yet; finishTyping says so if it never becomes one
        }
        take(shown_);
    }

    void finishTyping() override
    {
        // Called for its Refusal only; the value was already taken in typed(). When it throws,
        // typing_ stays true and the refused text stays in the field.
        if (typing_)
            mask().parse(edit_->text());
        typing_ = false;
    }

    // Without parsing, so nothing can be refused; the next display then replaces the text by the
    // held value.
    void abandon() override { typing_ = false; }

    void display(const Value& value) override
    {
        if (typing_ && value == shown_)
            return;
        typing_ = false;
        shown_ = value;
        if (const QString text = mask().show(value); text != edit_->text()) {
            // setText runs the validator as well, and a held value that does not fit the mask
            // would be refused aloud.
            validator_->setQuiet(true);
            edit_->setText(text);
            validator_->setQuiet(false);
            // Shows the beginning of a long text; while the clerk is in the field the cursor is
            // left alone.
            if (!edit_->hasFocus())
                edit_->setCursorPosition(0);
        }
    }

    void setEditable(bool editable) override
    {
        edit_->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
        // Done only on a real change, and before the input method is switched off below, since
        // turning editable switches it on again.
        if (edit_->isReadOnly() == editable)
            edit_->setReadOnly(!editable);
        // A phonetic keyboard has its symbols on the digits. Qt undoes this whenever the box turns editable.
        if ((mask().isNumeric() || traits().kind == Kind::Date) &&
            edit_->testAttribute(Qt::WA_InputMethodEnabled))
            edit_->setAttribute(Qt::WA_InputMethodEnabled, false);
        if (offerButton_)
            offerButton_->setEnabled(editable);
    }

    void selectAll() override { edit_->selectAll(); }

    void offer() override
    {
        const auto choose = [this](const Value& value) {
            // Typing ends before the value is taken. Otherwise display, finding a picked value
            // equal to shown_, would leave half-typed text standing.
            typing_ = false;
            take(value);
        };
        if (traits().kind == Kind::Code) {
            const auto picked = screen().open(traits().picker, {.start = value()});
            // Noted even when nothing was picked.
            screen().noteChange(*this);
            if (picked) {
                typing_ = false;
                takePicked(*picked);
            }
        } else if (traits().kind == Kind::Date) {
            if (const auto date = chooseDate(edit_, value().date()))
                choose(*date);
        } else if (traits().holdsPicturePath) {
            if (const auto path = chooseFileToOpen("請選一張圖形檔:", "JPG (*.jpg *.jpeg *.JPG *.JPEG)",
                                                   "選擇", session().installation().path("jpg")))
                choose(mask().parse(*path));
        } else if (traits().kind == Kind::Suggested) {
            reloadChoices(); // their table may have been edited since the window opened
            QMenu list(edit_);
            for (const Choice& choice : choices())
                list.addAction(QString(choice.caption).replace('&', "&&"),
                               [&] { guarded([&] { choose(choice.value); }); });
            list.setMinimumWidth(edit_->width());
            // Opens with the held value marked, or the first entry when the value is none of them.
            list.setActiveAction(list.actions().value(std::max(choiceOf(value()), 0)));
            if (!list.isEmpty())
                const ClerksTurn clerksTurn;
            list.exec(edit_->mapToGlobal(edit_->rect().bottomLeft()));
        }
    }

    QLineEdit* edit_;
    MaskValidator* validator_;
    QAction* offerButton_ = nullptr;
    Value shown_;
    bool typing_ = false;
};

class MemoControl : public Control {
public:
    explicit MemoControl(Setting setting) : Control(std::move(setting)), edit_(new QPlainTextEdit)
    {
        setEditor(edit_);
        edit_->setTabChangesFocus(true);
        // The box paints its own panel in paintAsField, and a filled viewport would cover it.
        edit_->viewport()->setAutoFillBackground(false);
        onEvent(edit_, QEvent::Paint, [this](QEvent&) { return paintAsField(); });
        // With 5 lines of 16 pixels the height is fixed at 5 * 16 + 12 = 92. Without a number of
        // lines the box is at least two lines high and may grow.
        const int height = std::max(traits().lines, 2) * edit_->fontMetrics().lineSpacing() + 12;
        if (traits().lines)
            edit_->setFixedHeight(height);
        else
            edit_->setMinimumHeight(height);

        QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] {
            // Unlike a line edit's textEdited, textChanged is also sent for setPlainText, so
            // displaying_ marks the changes that are not the clerk's.
            if (!displaying_)
                guarded([this] { take(edit_->toPlainText()); });
        });
        // In a scrolling box the mouse events arrive at the viewport, the keys at the box itself;
        // hence the different objects watched.
        onEvent(edit_->viewport(), QEvent::MouseButtonDblClick, [this](QEvent&) {
            doubleClick();
            return traits().phrases;
        });
        onEvent(edit_->viewport(), QEvent::ContextMenu, [this](QEvent&) {
            rightClick();
            return true;
        });
        onEvent(edit_, QEvent::KeyPress, [this](QEvent& event) {
            const auto& key = static_cast<QKeyEvent&>(event);
            if (key.key() == Qt::Key_F2)
                doubleClick();
            return key.key() == Qt::Key_F2 || key.modifiers() == Qt::AltModifier;
        });
    }

private:
    // Draws the panel of a one-line field, so that both sorts look alike, and keeps Qt's own frame
    // from being painted.
    bool paintAsField()
    {
        QStyleOptionFrame frame;
        frame.initFrom(edit_);
        frame.lineWidth = 1;
        frame.state.setFlag(QStyle::State_ReadOnly, edit_->isReadOnly());
        QStylePainter(edit_).drawPrimitive(QStyle::PE_PanelLineEdit, frame);
        return true;
    }

    void display(const Value& value) override
    {
        // The text is compared in the form in which the field would hold it. Typing that amounts
        // to the held value is thus not replaced, which would lose the cursor's place and the undo
        // steps.
        if (mask().field().conform(edit_->toPlainText()) == value)
            return;
        displaying_ = true;
        edit_->setPlainText(value.text());
        // setPlainText puts the cursor at the start; a clerk who is in the box goes on at the end.
        if (edit_->hasFocus())
            edit_->moveCursor(QTextCursor::End);
        displaying_ = false;
    }

    void setEditable(bool editable) override
    {
        edit_->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
        if (edit_->isReadOnly() == editable)
            edit_->setReadOnly(!editable);
        // The painted panel depends on the read-only state, so it must be drawn again.
        edit_->update();
    }

    QPlainTextEdit* edit_;
    bool displaying_ = false;
};

} // namespace

// Every kind except the memo is a LineControl, which tells them apart by its traits.
std::unique_ptr<Control> createTypedControl(Control::Setting setting)
{
    if (setting.traits.kind == Kind::Memo)
        return std::make_unique<MemoControl>(std::move(setting));
    return std::make_unique<LineControl>(std::move(setting));
}

} // namespace semox
