#pragma once
// A list in report view: rows with a caption and ordered sub-items shown in further columns.
// Rows are never sorted; new rows go to the end; at most one row is selected. Every change of the
// selection or of a row's text raises changed(). A click on no row leaves no row selected and no
// row current; Home, End, the arrow keys and Space then select a row again. Delete raises
// deletePressed(). A text too long for its column shows whole as a tooltip; the columns are never
// scrolled sideways.

#include <QStringList>
#include <QTreeWidget>

namespace corvane {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    // Rows going with the control raise no change notification.
    ~ListView() override;

    int count() const { return topLevelItemCount(); }
    // Appends a row with the caption and no sub-items; returns its index.
    int appendRow(const QString& caption);
    // Deletes row i, selecting no other row; nothing happens for an index out of range.
    void deleteRow(int i);
    void clearRows();

    QString caption(int row) const;
    QStringList subItems(int row) const;
    int subItemCount(int row) const { return int(subItems(row).size()); }
    void appendSubItem(int row, const QString& text);
    void setSubItem(int row, int index, const QString& text);
    void deleteSubItem(int row, int index);

    // The selected row, -1 when none.
    int selectedIndex() const;
    // Selects row i (none for -1); raises changed() like a user's click.
    void selectRow(int i);

Q_SIGNALS:
    void changed();
    void deletePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int lastCurrent_ = 0; // the current row before a click on no row cleared it
    void showSubItems(QTreeWidgetItem* item, const QStringList& subItems);
};

} // namespace corvane
