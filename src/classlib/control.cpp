#include "classlib/control.h"

#include "classlib/screen.h"

namespace semox {

using Kind = InputTraits::Kind;

namespace {

QLabel* plainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFixedHeight(look::rowHeight);
    return label;
}

void tint(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
}

// What is looked up while the file cannot be read must not keep the previous code's name.
Value orUnknown(const std::function<Value()>& lookUp)
{
    try {
        return lookUp();
    } catch (const StoreFailure&) {
        return "?";
    }
}

} // namespace

std::unique_ptr<Control> Control::create(Setting setting)
{
    Kind& kind = setting.traits.kind = setting.mask.kind();
    if (setting.grid && kind == Kind::Options)
        kind = Kind::DropDown;
    if (setting.grid && kind == Kind::Memo)
        kind = Kind::Text;
    const bool chosen = kind == Kind::Tick || kind == Kind::Options || kind == Kind::DropDown ||
                        kind == Kind::Spin || kind == Kind::Picture;
    auto control = chosen ? createChosenControl(std::move(setting)) : createTypedControl(std::move(setting));

    control->editor_->setObjectName(control->traits_.name);
    control->editor_->setToolTip(control->traits_.tip);
    // Text dropped here would change this field while the cursor's own is still unchecked.
    control->editor_->setAcceptDrops(false);
    if (!control->grid_)
        control->dressForForm();
    return control;
}

Control::Control(Setting setting)
    : screen_(setting.screen), traits_(std::move(setting.traits)), mask_(std::move(setting.mask)),
      grid_(setting.grid)
{
    if (traits_.choices)
        choices_ = traits_.choices(screen_);
}

void Control::dressForForm()
{
    if (hasLabel() && (!traits_.caption.isEmpty() || traits_.changingCaption))
        label_ = plainLabel(traits_.caption);
    body_ = editor_;
    if (traits_.nameField.isEmpty() && traits_.hint.isEmpty())
        return;

    body_ = new QWidget;
    auto* layout = new QHBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(look::gap);
    layout->addWidget(editor_, traits_.stretches);
    if (!traits_.nameField.isEmpty()) {
        constexpr int nameBytes = 14;
        nameLabel_ = plainLabel({});
        nameLabel_->setMinimumWidth(Mask::pixels(nameLabel_->fontMetrics(), nameBytes));
        tint(nameLabel_, look::accent);
        layout->addWidget(nameLabel_);
    }
    if (!traits_.hint.isEmpty()) {
        QLabel* hint = plainLabel(traits_.hint);
        tint(hint, look::quietInk);
        layout->addWidget(hint);
    }
}

Record* Control::record() const
{
    return grid_ ? grid_->currentLine() : &screen_.record();
}

Value Control::value() const
{
    return record() ? valueIn(*record()) : mask_.field().empty();
}

Value Control::valueIn(const Record& record) const
{
    if (traits_.compute)
        return traits_.compute(screen_, record);
    return (traits_.unbound ? screen_.ownValues() : record)[traits_.name];
}

QString Control::textIn(const Record& record) const
{
    const Value value = valueIn(record);
    if (traits_.kind != Kind::DropDown && traits_.kind != Kind::Options)
        return mask_.show(value);
    const int chosen = choiceOf(value);
    return chosen >= 0       ? QString(choices_[chosen].caption).replace('\t', ' ')
           : value.isEmpty() ? QString()
                             : value.text();
}

QString Control::name() const
{
    const Value code = value();
    if (traits_.nameField.isEmpty() || code.isEmpty())
        return {};
    const CodeSource source = sourceOf(traits_);
    return screen_.store().lookup(source.table, source.key, code, traits_.nameField).text();
}

int Control::choiceOf(const Value& value) const
{
    const auto found =
        std::ranges::find(choices_, value.text(), [](const Choice& choice) { return choice.value.text(); });
    return found == choices_.end() ? -1 : static_cast<int>(found - choices_.begin());
}

bool Control::isVisible() const
{
    if (siteHidden_ || !traits_.visible)
        return !siteHidden_;
    return traits_.visible(screen_, grid_ ? Record(grid_->rows().schema()) : screen_.record());
}

bool Control::isEnabled() const
{
    return !siteDisabled_ && (!traits_.enabled || !record() || traits_.enabled(screen_, *record()));
}

bool Control::isEditable() const
{
    if (traits_.readOnly || traits_.compute || !record() || (grid_ && !grid_->isEditable()))
        return false;
    return (traits_.mainKey ? screen_.takesMainKey() : screen_.isEditing()) && isEnabled() && isVisible();
}

void Control::setCaption(const QString& caption)
{
    traits_.caption = caption;
    showCaption();
}

void Control::showCaption()
{
    if (label_)
        label_->setText(traits_.caption);
}

void Control::setEditable(bool editable)
{
    // A control that may not be changed stays legible instead of turning grey.
    editor_->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    if (editor_->testAttribute(Qt::WA_TransparentForMouseEvents) == editable) {
        editor_->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
        editor_->update(); // the style tints such a box
    }
}

void Control::refresh()
{
    if (traits_.changingCaption)
        setCaption(traits_.changingCaption(screen_));
    const bool hidden = !isVisible();
    // A hidden amount is not even in its widget.
    display(hidden ? mask_.field().empty() : orUnknown([this] { return value(); }));
    setEditable(isEditable());
    if (grid_)
        return;

    const bool enabled = isEnabled();
    body_->setEnabled(enabled);
    if (label_)
        label_->setEnabled(enabled);
    if (nameLabel_)
        nameLabel_->setText(orUnknown([this] { return name(); }).text());
    if (hidden != std::exchange(wasHidden_, hidden)) {
        QSizePolicy room = body_->sizePolicy();
        room.setRetainSizeWhenHidden(traits_.keepsLabel);
        body_->setSizePolicy(room);
        body_->setHidden(hidden);
        if (label_)
            label_->setHidden(hidden && !traits_.keepsLabel);
    }
}

// The line is looked for anew each time: the hook before may have moved or removed it.
void Control::run(const Hook& hook)
{
    if (Record* current = record())
        hook(screen_, *current);
}

void Control::takePicked(const Value& code)
{
    take(code);
    screen_.setPickerMark(*this, value());
    if (traits_.onPick) {
        run(traits_.onPick);
        screen_.refresh();
    }
}

void Control::enter()
{
    for (const Hook& hook : traits_.onEnter)
        run(hook);
    screen_.refresh();
    // Typing replaces a code, number or date, and adds to a text.
    if (grid_ || traits_.kind == Kind::Code || mask_.field().type != Field::Type::Text ||
        !traits_.onEnter.empty())
        selectAll();
}

void Control::take(const Value& value)
{
    if (grid_)
        grid_->prepareChange(*this);
    (traits_.unbound ? screen_.ownValues() : *record()).set(traits_.name, value);
    screen_.noteChange(*this);
    if (grid_)
        grid_->noteChange();
    for (const Hook& hook : traits_.onChange)
        run(hook);
    screen_.refresh();
}

bool Control::leave()
{
    if (!record())
        return true;
    finishTyping();
    const bool passes = traits_.check ? traits_.check(screen_, *record()) : passesKeyCheck();
    screen_.clearPickerMark(); // a check of the screen's own must not leave it to the next field
    if (!passes)
        return false;
    for (const Hook& hook : traits_.onLeave)
        run(hook);
    return true;
}

bool Control::passesKeyCheck() const
{
    if (traits_.kind != Kind::Code)
        return true;
    const bool picked = screen_.takePickerMark(*this, value());
    const QString code = value().text();
    if (code.isEmpty() || (picked && !traits_.mainKey))
        return true;

    const CodeSource source = sourceOf(traits_);
    Query query = screen_.store().from(source.table);
    const bool byBeginning = traits_.rangeEnd && screen_.flags().checksCodesByQuery();
    const bool found =
        (byBeginning ? query.startsWith(source.key, code) : query.equal(source.key, code)).exists();
    if (traits_.mainKey ? !found
                        : found || (traits_.acceptsUnknown && traits_.acceptsUnknown(screen_, *record())))
        return true;
    stopBox(traits_.mainKey ? "此編號已存在檔內" : "此資料不在檔內");
    return false;
}

void Control::doubleClick()
{
    if (traits_.onDoubleClick && record())
        screen_.command([this] { run(traits_.onDoubleClick); });
    // The second click can come before the field that had the cursor is checked.
    else if ((traits_.phrases || traits_.holdsPicturePath || traits_.kind == Kind::Code) && isEditable() &&
             screen_.focus(*this))
        guarded([this] { traits_.phrases ? appendPhrase() : offer(); });
}

void Control::rightClick()
{
    if (traits_.onRightClick && record())
        guarded([this] { run(traits_.onRightClick); });
    else if (traits_.kind != Kind::Password && !(traits_.kind == Kind::Code && (grid_ || traits_.rangeEnd)))
        screen_.showEditMenu(editor_);
}

void Control::appendPhrase()
{
    const QString present = value().text().trimmed();
    if (const auto phrase = screen_.open("seekphra", {.start = present}))
        take(present + phrase->text());
}

} // namespace semox
