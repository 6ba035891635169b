#pragma once

#include "platform/Recordset.h"

#include <QWidget>

class FlexGrid;
class QPushButton;
class QVBoxLayout;

// The shared layout of the two voucher access windows: the location's users on top, what the
// selected user does not have yet on one side, what he has on the other, the buttons between.
class AccessGrantWindow : public QWidget {
    Q_OBJECT
public:
    FlexGrid* UserGrid = nullptr;
    FlexGrid* GridNotIn = nullptr;
    FlexGrid* GridIn = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* C_Remove = nullptr;
    QPushButton* c_Return = nullptr;

    // Fills the users, then both lists for the first user.
    void load();
    // The user of the current row of UserGrid, or 0.
    qint64 selectedUser() const;
    // Refills both lists, each keeping its current row where it can.
    void refillLists();

protected:
    AccessGrantWindow(const QString& name, const QString& caption, const QString& helpTopic, QWidget* parent);
    virtual Recordset granted(qint64 user) = 0;
    virtual Recordset notGranted(qint64 user) = 0;
    virtual void fillGranted(const Recordset& rows) = 0;
    virtual void fillNotGranted(const Recordset& rows) = 0;
    virtual bool grantAll(qint64 user) = 0;
    virtual bool removeGrant(qint64 tid) = 0;

    QPushButton* addButton(const QString& name, const QString& caption);
    // "All", remove (also a double-click on GridIn) and return, once the buttons exist.
    void wireCommonButtons();
    // Clears a grid to its heading row and fills it; the current row is kept where it can be.
    static void fill(FlexGrid* grid, const QStringList& headings, const QList<QStringList>& rows);
    // The first cell of the current data row, or an invalid value when the grid has none.
    static QVariant currentKey(const FlexGrid* grid);
    void afterChange(bool ok);
    void keyPressEvent(QKeyEvent* e) override;

private:
    QVBoxLayout* m_buttons = nullptr;
    QString m_helpTopic;
    bool m_loading = false;
};

// Whose vouchers a user may see or edit.
class FrmDocAccess : public AccessGrantWindow {
    Q_OBJECT
public:
    explicit FrmDocAccess(QWidget* parent = nullptr);
    QPushButton* C_Write = nullptr;
    QPushButton* C_View = nullptr;

protected:
    Recordset granted(qint64 user) override;
    Recordset notGranted(qint64 user) override;
    void fillGranted(const Recordset& rows) override;
    void fillNotGranted(const Recordset& rows) override;
    bool grantAll(qint64 user) override;
    bool removeGrant(qint64 tid) override;

private:
    void grant(bool edit);
};

// Which voucher types a user may use.
class frmTypeAccess1 : public AccessGrantWindow {
    Q_OBJECT
public:
    explicit frmTypeAccess1(QWidget* parent = nullptr);
    QPushButton* C_View = nullptr;

protected:
    Recordset granted(qint64 user) override;
    Recordset notGranted(qint64 user) override;
    void fillGranted(const Recordset& rows) override;
    void fillNotGranted(const Recordset& rows) override;
    bool grantAll(qint64 user) override;
    bool removeGrant(qint64 tid) override;

private:
    void grant();
};
