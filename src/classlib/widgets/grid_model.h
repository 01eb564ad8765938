// Shows a grid's rows to Qt's table view. Cells are computed only when they are painted.
#pragma once

#include <QAbstractTableModel>

namespace semox {

class Grid;

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(Grid& grid);

    // Takes notice of rows added or removed since the last call.
    void follow();

    int rowCount(const QModelIndex& = {}) const override { return rows_; }
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant background(const QModelIndex& index) const;

    Grid& grid_;
    int rows_ = 0;
};

} // namespace semox
