#pragma once
// A list view's rows as a screen reader reads them: through the view's
// accessible table, each cell's name, and the row description one column
// carries.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>

namespace vantalo::test {

struct AccessibleRow {
    QStringList cells;   // each visible column's accessible name
    QString description; // the description of the cell in `describedColumn`
};

inline AccessibleRow ReadAccessibleRow(QAbstractItemView& view, int row, int describedColumn) {
    AccessibleRow out;
    // A view lays its rows out lazily (a paint, a zero timer); a screen
    // reader asks after that has run.
    view.doItemsLayout();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    if (!table || row >= table->rowCount()) return out;
    for (int c = 0; c < table->columnCount(); ++c) {
        QAccessibleInterface* cell = table->cellAt(row, c);
        if (!cell) continue;
        out.cells << cell->text(QAccessible::Name);
        if (c == describedColumn) out.description = cell->text(QAccessible::Description);
    }
    return out;
}

} // namespace vantalo::test
