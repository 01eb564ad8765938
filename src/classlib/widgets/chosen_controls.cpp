// The controls whose value is chosen or only shown: chkbox, opkey, combo, spin and the picture frame.

#include "classlib/control.h"
#include "classlib/screen.h"
#include "classlib/widgets/event_hook.h"
#include "platform/files/atomic_file.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QRadioButton>
#include <QSpinBox>

namespace semox {

namespace {

using Kind = InputTraits::Kind;

class ChosenControl : public Control {
protected:
    explicit ChosenControl(Setting setting) : Control(std::move(setting)) {}

    // Scrolling over a window or a grid must not change what it holds.
    void passWheelOn()
    {
        // Both steps are needed: true keeps the event from the editor, and ignore() lets Qt offer
        // it to the parent, so that the window or grid scrolls instead.
        onEvent(editor(), QEvent::Wheel, [](QEvent& event) {
            event.ignore();
            return true;
        });
    }

    // The field before may still refuse to be left; then the choice springs back.
    void choose(const Value& value)
    {
        // Focus comes first, since the value may be taken only once the cursor has really arrived.
        // The refresh stands outside the condition because Qt has already changed the widget by
        // now, and it must show the held value again when nothing was taken.
        if (isEditable() && screen().focus(*this))
            guarded([&] { take(value); });
        guarded([this] { screen().refresh(); });
    }
};

class TickControl : public ChosenControl {
public:
    explicit TickControl(Setting setting) : ChosenControl(std::move(setting)), box_(new QCheckBox(caption()))
    {
        setEditor(box_);
        box_->setFixedHeight(look::rowHeight);
        // clicked comes from the user only, so setChecked in display does not return here as a new
        // choice. A numeric field takes 1 or 0, any other a logical value.
        QObject::connect(box_, &QCheckBox::clicked, box_, [this](bool ticked) {
            choose(mask().field().isNumeric() ? Value(ticked ? 1 : 0) : Value(ticked));
        });
    }

private:
    void display(const Value& value) override { box_->setChecked(value.logical()); }
    void showCaption() override { box_->setText(caption()); }
    bool hasLabel() const override { return false; }

    QCheckBox* box_;
};

// The group is one stop of the cursor: arrows, the space bar and digits choose.
class OptionsControl : public ChosenControl {
public:
    explicit OptionsControl(Setting setting) : ChosenControl(std::move(setting)), group_(new QWidget)
    {
        setEditor(group_);
        auto* layout =
            new QBoxLayout(traits().vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, group_);
        layout->setContentsMargins(5, 0, 5, 0);
        layout->setSpacing(traits().vertical ? 0 : look::gap);
        for (const Choice& choice : choices()) {
            auto* button = new QRadioButton(choice.caption);
            // Qt will not let the checked button of an exclusive group be unchecked by itself, so
            // display could not show a value that matches no choice. Exclusiveness comes from
            // display instead, which sets every button.
            button->setAutoExclusive(false);
            // The cursor stays on the group, whose key handler would otherwise not see the keys.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedHeight(look::rowHeight);
            QObject::connect(button, &QRadioButton::clicked, button,
                             [this, choice] { choose(choice.value); });
            layout->addWidget(button);
            buttons_.push_back(button);
        }
        onEvent(group_, QEvent::KeyPress,
                [this](QEvent& event) { return handleKey(static_cast<QKeyEvent&>(event).key()); });
        onEvent(group_, QEvent::Paint, [this](QEvent&) { return paintFocus(); });
    }

private:
    // Turns a key into the index of a choice, wrapping at both ends. With three choices and none
    // chosen (-1), Right gives (-1 + 1) % 3 = 0 and Left gives (0 + 3 - 1) % 3 = 2. The key 1
    // gives index 0; the key 4 gives 3, which is out of range, so the key is left to the widget.
    // Digits reach the first nine choices at most.
    bool handleKey(int key)
    {
        const int count = static_cast<int>(buttons_.size());
        const int chosen = choiceOf(value());
        int next = key - Qt::Key_1;
        if (key == Qt::Key_Right || key == Qt::Key_Down || key == Qt::Key_Space)
            next = (chosen + 1) % count;
        else if (key == Qt::Key_Left || key == Qt::Key_Up)
            next = (std::max(chosen, 0) + count - 1) % count;
        else if (next < 0 || next >= std::min(count, 9))
            return false;
        choose(choices()[next].value);
        return true;
    }

    bool paintFocus()
    {
        if (group_->hasFocus()) {
            QPainter painter(group_);
            // The rectangle is drawn in by half a pixel so that the one-pixel line lies wholly
            // inside the widget; on the bare edge its outer half would be cut off.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(look::accent);
            painter.drawRoundedRect(QRectF(group_->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
        return true;
    }

    void display(const Value& value) override
    {
        // A value that is no choice gives a negative index, which matches no button, and all of
        // them are cleared.
        const int chosen = choiceOf(value);
        for (int index = 0; QRadioButton * button : buttons_)
            button->setChecked(index++ == chosen);
    }

    QWidget* group_;
    std::vector<QRadioButton*> buttons_;
};

class DropDownControl : public ChosenControl {
public:
    explicit DropDownControl(Setting setting) : ChosenControl(std::move(setting)), list_(new QComboBox)
    {
        setEditor(list_);
        list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list_->setMaxVisibleItems(20);
        // In a grid the height is left to the cell.
        if (!grid())
            list_->setFixedHeight(look::rowHeight);
        // Items are added in the order of choices() with none left out, because the activated
        // handler finds the value by the item's index.
        for (const Choice& choice : choices())
            list_->addItem(QString(choice.caption).replace('\t', "　"));
        // activated is sent for the user's choice only, even when the same item is chosen again;
        // setCurrentIndex in display does not send it.
        QObject::connect(list_, &QComboBox::activated, list_,
                         [this](int index) { choose(choices()[index].value); });
        onEvent(list_, QEvent::KeyPress, [this](QEvent& event) {
            const bool opens = static_cast<QKeyEvent&>(event).key() == Qt::Key_F2;
            if (opens)
                list_->showPopup();
            return opens;
        });
        passWheelOn();
    }

private:
    void display(const Value& value) override
    {
        // A stored value that is no choice stays visible, and stays stored.
        if (const QString other = value.isEmpty() ? QString() : value.text(); choiceOf(value) < 0)
            list_->setPlaceholderText(other);
        // For a value that is no choice this sets a negative index, and only then does Qt draw the
        // placeholder set above.
        list_->setCurrentIndex(choiceOf(value));
    }

    QComboBox* list_;
};

class SpinControl : public ChosenControl {
public:
    explicit SpinControl(Setting setting) : ChosenControl(std::move(setting)), spin_(new QSpinBox)
    {
        setEditor(spin_);
        // The range is set before valueChanged is connected, so a start value moved by the limits
        // is not taken as a choice.
        spin_->setRange(traits().lowest, traits().highest);
        spin_->setAlignment(Qt::AlignRight);
        spin_->setFixedSize(60, look::rowHeight);
        QObject::connect(spin_, &QSpinBox::valueChanged, spin_, [this](int number) { choose(number); });
        passWheelOn();
    }

private:
    void display(const Value& value) override
    {
        // valueChanged is also sent for setValue, and unblocked it would take the shown number as
        // a choice. With a range of 0 to 99, a held 120 is shown as 99, and the blocker keeps that
        // 99 from replacing it. An equal number is not set again, which leaves text being typed
        // alone.
        const QSignalBlocker quiet(spin_);
        if (spin_->value() != value.integer())
            spin_->setValue(value.integer());
    }

    void selectAll() override { spin_->selectAll(); }

    QSpinBox* spin_;
};

// A camera's picture is read much faster, and looks smoother, at the size at which it is shown.
QImage readToFit(const QString& file, QSize room)
{
    QByteArray bytes;
    try {
        bytes = readFile(file);
    } catch (const Failure&) {
        // A null picture stands for every failure here, and paint turns it into a message.
        return {};
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // Scaling is done before the turn that setAutoTransform asks for, so the room is turned
    // instead. A picture stored as 4000 x 3000 for a room of 300 x 600 is fitted into 600 x 300,
    // becomes 400 x 300, and is 300 x 400 once turned.
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        room.transpose();
    // Pictures are only made smaller here; a small one is read as it is and enlarged when painted.
    // A size that cannot be told is negative and also skips the scaling.
    if (const QSize size = reader.size(); size.width() > room.width() || size.height() > room.height())
        reader.setScaledSize(size.scaled(room, Qt::KeepAspectRatio));
    return reader.read();
}

// Shows the picture whose path is the value. display only notes the path; paint reads the file and
// keeps the result in picture_, together with the size it was read for.
class PictureControl : public Control {
public:
    explicit PictureControl(Setting setting) : Control(std::move(setting)), frame_(new QWidget)
    {
        setEditor(frame_);
        frame_->setMinimumSize(110, 110);
        frame_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        onEvent(frame_, QEvent::Paint, [this](QEvent&) { return paint(); });
        onEvent(frame_, QEvent::MouseButtonDblClick, [this](QEvent&) {
            doubleClick();
            return true;
        });
    }

private:
    bool paint()
    {
        QPainter painter(frame_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(frame_->palette().color(QPalette::Mid));
        painter.setBrush(frame_->palette().alternateBase());
        painter.drawRect(frame_->rect().adjusted(0, 0, -1, -1));
        if (path_.isEmpty())
            return true;

        const QRect room = frame_->rect().adjusted(1, 1, -1, -1);
        // Device pixels, not layout units: a room of 108 x 108 on a screen with ratio 1.5 needs
        // 162 x 162 to look sharp.
        const QSize pixels = room.size() * frame_->devicePixelRatio();
        // Reads again only when the size differs from that of the last reading. A failed reading
        // counts too, so a missing file is not looked for at every repaint.
        if (pixels != std::exchange(readFor_, pixels))
            picture_ = readToFit(session().installation().path(path_), pixels);
        if (picture_.isNull()) {
            painter.setPen(look::quietInk);
            painter.drawText(room, Qt::AlignCenter, "找不到圖形檔,或無法顯示");
        } else {
            QRect place({}, picture_.size().scaled(room.size(), Qt::KeepAspectRatio));
            place.moveCenter(room.center());
            painter.drawImage(place, picture_);
        }
        return true;
    }

    // The file is read when the frame is painted, so a frame on another page costs nothing.
    void display(const Value& value) override
    {
        const QString path = value.text().trimmed();
        // The exchange stores the new path and hands back the old one for comparison, so a refresh
        // with the same path keeps the picture already read.
        if (path == std::exchange(path_, path))
            return;
        // An empty QSize is negative and equals no real frame's size, which forces the next paint
        // to read.
        readFor_ = {};
        frame_->update();
    }

    void setEditable(bool) override {}

    QWidget* frame_;
    QString path_;
    QImage picture_;
    QSize readFor_;
};

} // namespace

// Any kind without a case of its own becomes a picture frame, so a new chosen kind needs its case
// here.
std::unique_ptr<Control> createChosenControl(Control::Setting setting)
{
    switch (setting.traits.kind) {
    case Kind::Tick:
        return std::make_unique<TickControl>(std::move(setting));
    case Kind::Options:
        return std::make_unique<OptionsControl>(std::move(setting));
    case Kind::DropDown:
        return std::make_unique<DropDownControl>(std::move(setting));
    case Kind::Spin:
        return std::make_unique<SpinControl>(std::move(setting));
    default:
        return std::make_unique<PictureControl>(std::move(setting));
    }
}

} // namespace semox
