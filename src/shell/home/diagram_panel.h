// Draws a flow diagram in whatever room it has. Its boxes are the hotspots: buttons named after their
// screens.
#pragma once

#include "shell/rules/diagrams.h"
#include "shell/rules/menu.h"

#include <QWidget>
#include <functional>

namespace semox::shell {

class DiagramPanel : public QWidget {
public:
    DiagramPanel(Diagram diagram, const std::function<void(const MenuFunction&)>& open);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    QRect lane(int column) const;
    QRect placeOf(const QString& screen) const { return hotspots_.at(screen)->geometry(); }
    void paintLanes(QPainter& painter) const;
    void paintFlows(QPainter& painter) const;

    Diagram diagram_;
    std::map<QString, QWidget*> hotspots_;
};

} // namespace semox::shell
