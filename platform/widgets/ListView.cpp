/*
 * Builds a flat report list on top of a tree widget: each row is a top-level item whose complete
 * sub-item list sits in the item's data, and the further columns are only a display of that list.
 * Sub-item edits read the list, alter the copy and pass it to showSubItems(), which stores it,
 * redraws the columns and raises changed(). Selection changes reach the same signal through the
 * connection made in the constructor. A mouse press on no row notes the row that was current, and
 * the next key press starts from it.
 */
#include "platform/widgets/ListView.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace corvane {

namespace {
// Set on column 0 and holds the whole list, so sub-items beyond the last column are kept even
// though nothing shows them.
constexpr int SubItemsRole = Qt::UserRole + 1;
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ListView::changed);
}

ListView::~ListView() {
    blockSignals(true);
}

void ListView::mousePressEvent(QMouseEvent* event) {
    if (!indexAt(event->position().toPoint()).isValid()) {
        // Nothing stays marked: no selection, and no current row drawn with a focus frame.
        if (currentIndex().isValid())
            lastCurrent_ = currentIndex().row();
        clearSelection();
        // NoUpdate moves the current index without touching the selection. A second click on no
        // row finds no current index, so lastCurrent_ keeps its value.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    QTreeWidget::mousePressEvent(event);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        Q_EMIT deletePressed();
        return;
    }
    // Keys move on from the row that was current before the click on no row.
    if (!currentIndex().isValid() && count() > 0)
        selectionModel()->setCurrentIndex(
            model()->index(std::clamp(lastCurrent_, 0, count() - 1), 0),
            QItemSelectionModel::NoUpdate);
    // The base class moves from the current row, so that row has to be restored first. With
    // lastCurrent_ 7 and four rows left, the clamp gives row 3.
    QTreeWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        // A key that found no new row to move to still selects one, as on the desktop.
        if (count() > 0 && selectedIndex() < 0 && currentIndex().isValid())
            selectRow(currentIndex().row());
        break;
    default:
        break;
    }
}

bool ListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data().toString();
        // The text's room in its column: the cell less the margins the item delegate keeps.
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const QRect cell = visualRect(index);
        // With a margin of 3 and a cell 100 wide, a text of 95 pixels gets a tooltip and one of 94
        // does not.
        if (index.isValid() && fontMetrics().horizontalAdvance(text) + 2 * margin > cell.width())
            QToolTip::showText(help->globalPos(), text, viewport(), cell);
        else
            QToolTip::hideText();
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

int ListView::appendRow(const QString& caption) {
    auto* item = new QTreeWidgetItem(QStringList{caption});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    addTopLevelItem(item);
    Q_EMIT changed();
    return count() - 1;
}

void ListView::deleteRow(int i) {
    if (i < 0 || i >= count())
        return;
    // Qt would make a neighbour current, and so selected, as the current row goes: deleting a
    // row selects no other.
    if (currentItem() == topLevelItem(i))
        setCurrentItem(nullptr);
    // takeTopLevelItem() hands the item over to the caller, so it must be deleted here. Later rows
    // move up by one index.
    delete takeTopLevelItem(i);
    Q_EMIT changed();
}

void ListView::clearRows() {
    // lastCurrent_ is not reset; keyPressEvent() clamps it to the rows present by then.
    clear();
    Q_EMIT changed();
}

QString ListView::caption(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(0) : QString();
}

QStringList ListView::subItems(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, SubItemsRole).toStringList() : QStringList();
}

void ListView::showSubItems(QTreeWidgetItem* item, const QStringList& subItems) {
    item->setData(0, SubItemsRole, subItems);
    // Column c shows sub-item c - 1. With four columns and two sub-items, column 3 is blanked,
    // which removes text left from a longer list.
    for (int c = 1; c < columnCount(); ++c)
        item->setText(c, c - 1 < subItems.size() ? subItems[c - 1] : QString());
    Q_EMIT changed();
}

void ListView::appendSubItem(int row, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        QStringList s = subItems(row);
        s.append(text);
        showSubItems(item, s);
    }
}

void ListView::setSubItem(int row, int index, const QString& text) {
    QTreeWidgetItem* item = topLevelItem(row);
    QStringList s = subItems(row);
    // The index must name an existing sub-item, since this never lengthens the list; otherwise
    // nothing changes and changed() is not raised.
    if (item && index >= 0 && index < s.size()) {
        s[index] = text;
        showSubItems(item, s);
    }
}

void ListView::deleteSubItem(int row, int index) {
    QTreeWidgetItem* item = topLevelItem(row);
    QStringList s = subItems(row);
    if (item && index >= 0 && index < s.size()) {
        // Later sub-items each move one column to the left.
        s.removeAt(index);
        showSubItems(item, s);
    }
}

int ListView::selectedIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Single selection mode makes the first item the only one.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void ListView::selectRow(int i) {
    QTreeWidgetItem* item = topLevelItem(i);
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

} // namespace corvane
