#pragma once

#include "periods/windows/PeriodWindow.h"

class CDataView;
class FlexGrid;
class JalaliDateControl;
class QPushButton;
class ShamsiD;

// Makes the ticked temporary vouchers of the year final, top to bottom, in one transaction; a
// refusal keeps what was made final before it.
class frmExportFinaldoc : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmExportFinaldoc(QWidget* parent = nullptr);
    ~frmExportFinaldoc() override;

    void load();
    // The run of "صدورسند قطعي" over the ticked rows.
    void finalise();
    // Ticks the rows dated before the "up to" date; the others keep their tick.
    void tickUpTo();

    CDataView* view() const { return m_view; }
    FlexGrid* FGrid = nullptr;
    JalaliDateControl* jdate = nullptr;
    ShamsiD* Jselect = nullptr;
    QPushButton *done_c = nullptr, *cmdAll = nullptr, *cmdNon = nullptr, *cmdTa = nullptr,
                *exchange = nullptr, *return_c = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setTicks(const QString& tick);
    void toggleTick();
    int col(const char* key) const;

    CDataView* m_view = nullptr;
    QWidget *picGrid = nullptr, *picNav = nullptr;
};
