#pragma once

#include "reconciliation/branches/rptShoab.h"

#include <QWidget>

class JalaliDateControl;
class QCheckBox;
class QListWidget;
class QPushButton;

namespace reconciliation {

// The choice of the branch performance report: the period, the branches and the percentage mode.
class frmDate : public QWidget {
    Q_OBJECT
public:
    explicit frmDate(QWidget* parent = nullptr);
    // The branches of the accounting database, none chosen; the year's first day and today.
    void load();
    // The print command; the layout shown, or null when a date is empty.
    layouts::rptShoab* print();
    // The report's data read through the main connection.
    static layouts::rptShoab::Source mainConnectionSource();
    static BranchRules readRules();

    QString FromDate, ToDate, citycode;
    JalaliDateControl *jFromDate = nullptr, *jToDate = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
};

} // namespace reconciliation
