// A small painted panel that takes a click: a photo, or goods to lend or sell.
#pragma once

#include <QAbstractButton>
#include <QImage>

namespace semox {

class Tile : public QAbstractButton {
public:
    // Whatever is empty is not drawn.
    struct Face {
        QColor ground;
        QImage picture; // stretched to fill it
        QString text;
        Qt::Alignment textPlace = Qt::AlignCenter;
        // Framed strips along the top and the bottom.
        std::optional<QString> name;
        std::optional<QString> price;
    };

    explicit Tile(QSize size);

    const Face& face() const { return face_; }
    void setFace(Face face);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Face face_;
};

} // namespace semox
