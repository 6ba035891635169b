/*
 * Shows the days of a fiscal year in a grid, each as a working day with its range of numbers or as
 * a holiday. The constructor builds the controls and an empty grid; load then fills the year box,
 * and until a year stands there report returns at once. The button runs report, which turns the
 * year and month choice into two date texts, fetches the calendar rows between them and lays them
 * over the full run of days. A day without a row is what makes a holiday.
 */
#include "periods/windows/FrmCalender.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/windows/NamedControl.h"
#include "periods/calendar/CalendarDays.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QColor kHoliday(255, 128, 128);
} // namespace

FrmCalender::FrmCalender(QWidget* parent)
    : PeriodWindow("FrmCalender", QStringLiteral("تقويم مالي"), QStringLiteral("Html\\Re Calendar Mali.htm"),
                   parent) {
    DataCombo1 = named<DataCombo>(this, "DataCombo1");
    Combo1 = named<QComboBox>(this, "Combo1");
    const QStringList months{QStringLiteral("فروردين "), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"),
                             QStringLiteral("تير"),      QStringLiteral("مرداد"),    QStringLiteral("شهريور"),
                             QStringLiteral("مهر"),      QStringLiteral("آبان"),     QStringLiteral("آذر"),
                             QStringLiteral("دي"),       QStringLiteral("بهمن"),     QStringLiteral("اسفند")};
    // Each item carries its month number, 1 to 12, as data. report reads that number and not the
    // name, so a caption can change without touching the dates.
    for (int m = 0; m < months.size(); ++m)
        Combo1->addItem(months[m], m + 1);
    // Filling the box selects its first item; this takes the selection back, so that report can
    // tell a missing choice by an index below 0.
    Combo1->setCurrentIndex(-1);
    Option1 = named<QRadioButton>(this, "Option1", QStringLiteral("فقط اين ماه"));
    Option2 = named<QRadioButton>(this, "Option2", QStringLiteral("تا اين ماه"));
    Option3 = named<QRadioButton>(this, "Option3", QStringLiteral("كل سال"));
    Option1->setChecked(true);
    CmdDone = named<QPushButton>(this, "CmdDone", QStringLiteral("تهيه تقويم"));
    CmdReturn = named<QPushButton>(this, "CmdReturn", QStringLiteral("بازگشت"));
    VSFlexGrid1 = named<FlexGrid>(this, "VSFlexGrid1");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("سال مالي"), DataCombo1);
    form->addRow(QStringLiteral("ماه"), Combo1);
    auto* options = new QHBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addWidget(Option3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdDone);
    buttons->addWidget(CmdReturn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addWidget(VSFlexGrid1, 1);
    layout->addLayout(buttons);
    resize(560, 560);
    layOutGrid();

    connect(CmdDone, &QPushButton::clicked, this, &FrmCalender::report);
    connect(CmdReturn, &QPushButton::clicked, this, &QWidget::close);
}

void FrmCalender::load() {
    CenterAndStyleForm(this);
    // Old errors go first, so that FirstErrorText tells what went wrong in this query.
    gMainConn->ClearErrors();
    if (!FillDataCombo(*gMainConn, DataCombo1,
                       QStringLiteral("SELECT YearValue FROM FinantialYear ORDER BY YearValue"),
                       QStringLiteral("YearValue"), QStringLiteral("YearValue"))) {
        showFailure(gMainConn->FirstErrorText());
        gMainConn->ClearErrors();
        return;
    }
    // The query sorts the years upwards, so the last item is the latest year. Without any year
    // there is nothing to select.
    if (DataCombo1->count() > 0) DataCombo1->setCurrentIndex(DataCombo1->count() - 1);
}

// Cuts the grid back to its header row and writes the captions. The constructor calls it for the
// empty window, report before each new fill, which drops the days listed before.
void FrmCalender::layOutGrid() {
    VSFlexGrid1->setRows(1);
    VSFlexGrid1->setCols(5);
    VSFlexGrid1->setFixedRows(1);
    VSFlexGrid1->setFixedCols(0);
    const QStringList headers{QStringLiteral("تاريخ"), QStringLiteral("روز هفته"),
                              QStringLiteral("وضعيت روز"), QStringLiteral("از شماره"),
                              QStringLiteral("تا شماره")};
    for (int c = 0; c < headers.size(); ++c) {
        VSFlexGrid1->setTextMatrix(0, c, headers[c]);
        VSFlexGrid1->setColAlignment(c, Qt::AlignCenter);
    }
}

// The chosen months of the year, day by day through the calendar's days, each day a working
// day with its block or a holiday.
void FrmCalender::report() {
    const QString year = DataCombo1->currentText().trimmed();
    if (year.isEmpty()) return;
    // Months 01 to 12 stand for the whole year and hold when Option3 is checked. With month 5,
    // Option1 narrows them to 05 and 05, Option2 to 01 and 05.
    QString first = QStringLiteral("01"), last = QStringLiteral("12");
    if (!Option3->isChecked()) {
        if (Combo1->currentIndex() < 0) {
            showFailure(QStringLiteral("ماه را انتخاب كنيد"));
            return;
        }
        last = QString::number(Combo1->currentData().toInt()).rightJustified(2, QLatin1Char('0'));
        if (Option1->isChecked()) first = last;
    }
    const QString prefix = ShortYearText(year.toInt());
    // Dates are texts of year, month and day, two digits each, which is why the month is padded.
    // With prefix 03 and months 01 to 05 the range runs from 030101 to 030531; the 31 closes it
    // whatever the length of the last month.
    const QString start = prefix + first + QStringLiteral("01"), end = prefix + last + QStringLiteral("31");
    gMainConn->ClearErrors();
    const Recordset rs = gMainConn->ExecSPRecordset(QStringLiteral("DayDocTable_Range"), {start, end});
    if (!rs.isValid()) {
        showFailure(gMainConn->FirstErrorText());
        gMainConn->ClearErrors();
        return;
    }
    if (rs.RecordCount() == 0) {
        TemplateMsgBox(QStringLiteral("براي اين محدوده تقويم وجود ندارد "),
                       mb::OKOnly | mb::Information | mb::MsgBoxRtlReading, QStringLiteral("پيام"), this);
        return;
    }
    // Finds a day's row without searching the records for each day. Should a day come twice, the
    // later row wins.
    QHash<QString, int> rowOfDay;
    for (int r = 0; r < rs.RecordCount(); ++r)
        rowOfDay.insert(rs.rows().value(r, 0).toString(), r);
    // The old table is cleared only here, so a failed or empty query leaves the previous report on
    // view. The grid stays hidden while it fills, which spares painting it row by row.
    layOutGrid();
    VSFlexGrid1->hide();
    for (const QString& day : periods::calendarDays(start, end)) {
        const auto found = rowOfDay.constFind(day);
        QStringList cells{periods::shownDay(day), ShamsiWeekdayName(day)};
        // A day with a row gets five cells, its numbers from columns 1 and 2 of the record; a
        // holiday gets three, so no numbers are given for it.
        if (found != rowOfDay.constEnd())
            cells << QStringLiteral("عادي") << rs.rows().value(*found, 1).toString()
                  << rs.rows().value(*found, 2).toString();
        else
            cells << QStringLiteral("تعطيل");
        VSFlexGrid1->addRow(cells);
        // The row just added is the last one, and only its status cell is coloured.
        if (found == rowOfDay.constEnd()) VSFlexGrid1->setCellBackColor(VSFlexGrid1->Rows() - 1, 2, kHoliday);
        QApplication::processEvents();
    }
    VSFlexGrid1->show();
}
