#pragma once

#include "reports/selection/ReportRange.h"
#include "reports/selection/ReportSelection.h"

#include <array>
#include <QVariantList>
#include <QWidget>

class JalaliDateControl;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace reports {

// What the stagnant accounts window has chosen when it runs.
struct StagnantChoices {
    int level = 0;      // "كل", "معين", "معين در معين", "تفصيلي"
    RangeChoices range; // months of `range.year` to `yearTo`, or dates
    QString yearTo;
    bool withoutTurnover = false; // "فاقد گردش", else "راكد"
    QString excludedTypes;
};

struct StagnantRun {
    QString refusal;
    QVariantList args; // of StagnantCode
    QString title, from, to;
};

// "محدوده تاريخ درست وارد نشده است" for a date not chosen, else the run.
StagnantRun stagnantRun(const StagnantChoices& choices);

// The stagnant accounts and the accounts without turnover of one level of the chart.
class frmRep5 : public QWidget {
    Q_OBJECT
public:
    explicit frmRep5(QWidget* parent = nullptr);
    void load();

    QComboBox *cmbType = nullptr, *cmbYearFrom = nullptr, *cmbYearTo = nullptr, *cmbMonthFrom = nullptr,
              *cmbMonthTo = nullptr;
    QCheckBox* ChkDtNo = nullptr;
    QWidget* picDates = nullptr;
    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    SpecialTypeBoxes chkDocType{};
    std::array<QRadioButton*, 2> OptRepType{}; // "راكد", "فاقد گردش"
    QPushButton* cmdRun = nullptr;

private:
    void run();
};

} // namespace reports
