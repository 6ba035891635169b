#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class CDataView;
class DataRecord;
class FlexGrid;
class QGridLayout;
class QLabel;
class QPushButton;

// The frame the account pickers share: read-only data-view grids chained master to detail, a red
// label per grid for its current row, "انتخاب" and "بازگشت" (Esc). The caller sets the picker's
// members, then calls showModal; "انتخاب" raises the picker's one event, "بازگشت" and Esc none.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    // Loads the lists and runs the window modally.
    int showModal();

    QPushButton* cmdOk = nullptr;
    QPushButton* cmdReturn = nullptr;

    // The text a label holds for its grid's current row ("" when the grid has no rows).
    static QString tagOf(const QLabel* label);

protected:
    explicit PickerDialog(const QString& name, const QString& caption, QWidget* parent);

    virtual void loadViews() = 0;
    // Builds the key from the labels and raises the window's event.
    virtual void raiseChoice() = 0;

    // A grid pane with its title; the view is created on the main connection and set up read only,
    // following `master` when one is given.
    CDataView* addView(const QString& viewName, const QString& paneName, const QString& title,
                       CDataView* master);
    QLabel* addLabel(const QString& name);
    // The label shows `captionField` and holds `tagField` of the view's current row.
    void follow(CDataView* view, QLabel* label, const QString& captionField, const QString& tagField);
    // Enter in the view's grid moves the focus to `next`.
    void enterMovesTo(CDataView* view, QWidget* next);

    void done(int result) override;

    QList<QPointer<CDataView>> m_views;

private:
    void choose();
    QGridLayout* m_grids = nullptr;
    QGridLayout* m_labels = nullptr;
    bool m_loaded = false;
};
