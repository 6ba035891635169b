#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <functional>
#include <memory>
#include <QDateTime>
#include <QString>

class QWidget;

// The set-up every report layout calls from its initialise event, the handler of the tools the
// set-up adds, and the exports behind them.

void SetupReport(report::Report& report, qint16 flag = 0);
void SetupUnboundReport(report::Report& report, qint16 flag = 0);
void SetupReportMazar(report::Report& report, qint16 flag = 0);
void HandleReportToolClick(report::Report& report, const report::Tool& tool);

// The steps every set-up shares: the five added tools, toolbar font, document name, zoom,
// localised texts and the Persian captions of three engine tools.
void SetupReportToolbar(report::Report& report);

// Kinds: 0 text, 1 Excel, 2 PDF, 3 RTF; any other does nothing.
void ExportReport(int kind, report::Report& report);
void ExportReportText(report::Report& report);
void ExportReportExcel(report::Report& report);
void ExportReportPdf(report::Report& report);
void ExportReportRtf(report::Report& report);
void SaveReportDocument(report::Report& report);
void LoadReportDocument(report::Report& report);

// The file name the user chose in the open or save dialog; empty when cancelled. The filter is
// written "Text Format (*.txt)|*.txt".
QString AskReportFileName(const QString& filter, const QString& defaultExt, bool showOpen);

// The dialog behind AskReportFileName; tests put a scripted one in. Returns the previous one.
using ReportFileChooser =
    std::function<QString(const QString& filter, const QString& defaultExt, bool showOpen)>;
ReportFileChooser installReportFileChooser(ReportFileChooser chooser);

// The clock of the print-date label; tests put a fixed one in. Returns the previous one.
using ReportClock = std::function<QDateTime()>;
ReportClock installReportClock(ReportClock clock);
QDateTime reportNow();

// "تهيه : HH:MM - yy/mm/dd" for this moment.
QString ReportDateCaption(const QDateTime& when);

// Shows the report's preview, inside the main window when the layout asks for it, and runs it.
// The preview owns the report from then on.
report::ReportViewer* ShowReport(std::unique_ptr<report::Report> report);
