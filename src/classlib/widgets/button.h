// scmdbtn: the button of the bars and of every window's body.
#pragma once

#include "runtime/ui/look.h"

#include <QToolButton>
#include <functional>
#include <optional>

namespace semox {

struct ButtonFace {
    enum class Place {
        Body,   // among the fields; Enter passes over it
        Bar,    // the picture above the caption
        Footer, // below a dialog
    };

    QString name;
    QString caption;
    char accessKey = 0;
    std::optional<look::Icon> icon;
    QString tip;
    Place place = Place::Body;
    // It gives up what is being typed, so no field may refuse it.
    bool abandons = false;
};

// It never takes the cursor from a field by a click, and a hidden one has no access key.
class Button : public QToolButton {
public:
    Button(ButtonFace face, std::function<void()> press);

    const ButtonFace& face() const { return face_; }
    void setCaption(const QString& caption);
    void onRightClick(std::function<void()> press);

    // As the screen's state has it.
    void setOn(bool on);
    // Gone for good, for want of a right or by a setting.
    void withhold(bool withheld = true);
    // As a site program has it.
    void setSiteHidden(bool hidden);
    void setSiteDisabled(bool disabled);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applyState();

    ButtonFace face_;
    std::function<void()> rightClick_;
    bool on_ = true;
    bool withheld_ = false;
    bool siteHidden_ = false;
    bool siteDisabled_ = false;
};

} // namespace semox
