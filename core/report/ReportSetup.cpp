/*
 * Prepares a report's window, date label and toolbar, answers the toolbar's clicks with exports,
 * saving and loading, and opens the preview. Clicks are matched by caption, so the captions added
 * in the set-up and those compared in the click handler must stay identical. The file dialog and
 * the clock are reached through replaceable functions held in static variables. Exports use the
 * pages already built and run the report when there are none.
 */
#include "core/report/ReportSetup.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "platform/MessageBox.h"
#include "platform/report/Format.h"
#include "platform/report/ReportExport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

// Returned by reference so that installReportFileChooser can swap the function in place; the
// dialog version is built on first use.
ReportFileChooser& chooser() {
    static ReportFileChooser c = [](const QString& filter, const QString& defaultExt, bool showOpen) {
        // "Name (*.ext)|*.ext" -> "Name (*.ext)"
        const QString qtFilter = filter.section(QLatin1Char('|'), 0, 0);
        QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), qtFilter);
        dialog.setAcceptMode(showOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(showOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The suffix goes in without its dot, ".pdf" as "pdf", and is added to a name typed
        // without an extension.
        dialog.setDefaultSuffix(
            QString(defaultExt).remove(0, defaultExt.startsWith(QLatin1Char('.')) ? 1 : 0));
        // Cancelling gives an empty name, which the callers take as a request to do nothing.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().first();
    };
    return c;
}

ReportClock& reportClock() {
    static ReportClock c = [] { return QDateTime::currentDateTime(); };
    return c;
}

MainWindow* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MainWindow*>(w)) return m;
    return nullptr;
}

// An inch is 1440 twips, so 96 pixels at 96 dpi become 1440 and at 144 dpi 960.
int pixelsToTwips(int px, double dpi) {
    return qRound(px * report::kTwipsPerInchF / dpi);
}
int twipsToPixels(int twips, double dpi) {
    return qRound(twips * dpi / report::kTwipsPerInchF);
}

double screenDpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

// Steps 1 and 3: the window's place, and its size as the main window's inner area.
void placeWindow(report::Report& r) {
    // MDIChild has to be set before the set-up runs, as applyFrame does. The other position, 15 by
    // 600 twips, is 1 by 40 pixels at 96 dpi.
    if (r.MDIChild) {
        r.Left = 0;
        r.Top = 0;
    } else {
        r.Left = 15;
        r.Top = 600;
    }
    // Without a main window the report keeps the width and height it already had.
    if (MainWindow* m = mainWindow()) {
        const QSize inner = m->mdiArea()->size();
        const double dpi = m->logicalDpiX();
        r.Width = pixelsToTwips(inner.width(), dpi);
        r.Height = pixelsToTwips(inner.height(), dpi);
    }
}

void setMargins(report::Report& r, int twips) {
    r.PageSettings.TopMargin = r.PageSettings.LeftMargin = r.PageSettings.RightMargin =
        r.PageSettings.BottomMargin = twips;
}

// A row's position in kExportKinds is the kind number ExportReport takes, so reordering the rows
// would change what the export wrappers write.
struct ExportKind {
    const char* filter;
    const char* extension;
    bool (*write)(const report::ReportDocument&, const QString&, QString*);
};

// The workbook format is the current one: the files are .xlsx.
const ExportKind kExportKinds[] = {
    {"Text Format (*.txt)|*.txt", ".txt", &report::exportText},
    {"Excel Format (*.xlsx)|*.xlsx", ".xlsx", &report::exportXlsx},
    {"Portable Document Format (*.pdf)|*.pdf", ".pdf", &report::exportPdf},
    {"Rich Text Format (*.rtf)|*.rtf", ".rtf", &report::exportRtf},
};

const char kDocumentFilter[] = "Report Document File (*.rdf)|*.rdf";

} // namespace

ReportFileChooser installReportFileChooser(ReportFileChooser c) {
    ReportFileChooser previous = std::move(chooser());
    chooser() = std::move(c);
    return previous;
}

// The clock must be callable, since reportNow() calls it directly.
ReportClock installReportClock(ReportClock c) {
    ReportClock previous = std::move(reportClock());
    reportClock() = std::move(c);
    return previous;
}

QDateTime reportNow() {
    return reportClock()();
}

QString ReportDateCaption(const QDateTime& when) {
    // Today's short Jalali date, as GetTodayShamsi gives it, for the clock's day.
    const QString today = GregorianToShamsi(when.date().toString(QStringLiteral("yyyyMMdd")));
    return QStringLiteral("تهيه : ") + when.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
           report::formatValue(today, QStringLiteral("##/##/##"));
}

void SetupReportToolbar(report::Report& r) {
    for (const char* caption : {"RTF", "Excel", "Text", "توقف", "بازگشت"})
        r.Toolbar.Add(QString::fromUtf8(caption));
    r.Toolbar.Font = report::FontSpec{QStringLiteral("TAHOMA"), 8, false};
    r.ToolbarVisible = true;
    r.documentName = QStringLiteral("سيستم مالي");
    r.Zoom = -1;
    r.Localize(QStringLiteral("فهرست"), 0);
    r.Localize(QStringLiteral("عرض صفحه"), 1);
    r.Localize(QStringLiteral("كل صفحه"), 2);
    // The engine's own tools are found by their English captions, not by position; a tool with
    // another caption keeps it.
    for (int i = 0; i < r.Toolbar.Count(); ++i) {
        QString& caption = r.Toolbar.Item(i).Caption;
        if (caption == QStringLiteral("&Back"))
            caption = QStringLiteral("قبلي");
        else if (caption == QStringLiteral("F&orward"))
            caption = QStringLiteral("بعدي");
        else if (caption == QStringLiteral("&Print..."))
            caption = QStringLiteral("چاپ");
    }
}

namespace {
// The date label takes the moment of the set-up, not that of a later run.
void setupCommon(report::Report& r) {
    placeWindow(r);
    if (report::Control* label = r.control(QStringLiteral("LBLREportDate")))
        label->setText(ReportDateCaption(reportNow()));
    SetupReportToolbar(r);
}
} // namespace

void SetupReport(report::Report& r, qint16) {
    if (report::DataControl* dc = r.DataControl1()) dc->Connection = gMainConn.get();
    setupCommon(r);
    // 144 twips are a tenth of an inch on all four sides; other versions keep their margins.
    if (r.Version == 2) setMargins(r, 144);
}

void SetupUnboundReport(report::Report& r, qint16) {
    setupCommon(r);
}

void SetupReportMazar(report::Report& r, qint16) {
    setupCommon(r);
    setMargins(r, 144);
    // The suffix is appended to the present name, "Tahoma" becoming "Tahoma Mazar", so a second
    // call on the same report would append it again.
    for (report::Control* c : r.allControls())
        if (c->hasFont) c->font.name += QStringLiteral(" Mazar");
}

// Also answers captions SetupReportToolbar does not add, such as "PDF", for a report that has such
// a tool; an unknown caption does nothing.
void HandleReportToolClick(report::Report& r, const report::Tool& tool) {
    const QString& c = tool.Caption;
    if (c == QStringLiteral("بازگشت"))
        r.Unload();
    else if (c == QStringLiteral("ذخيره"))
        SaveReportDocument(r);
    else if (c == QStringLiteral("بازيابي"))
        LoadReportDocument(r);
    else if (c == QStringLiteral("PDF"))
        ExportReportPdf(r);
    else if (c == QStringLiteral("RTF"))
        ExportReportRtf(r);
    else if (c == QStringLiteral("Excel"))
        ExportReportExcel(r);
    else if (c == QStringLiteral("Text"))
        ExportReportText(r);
    else if (c == QStringLiteral("توقف"))
        r.Stop();
}

QString AskReportFileName(const QString& filter, const QString& defaultExt, bool showOpen) {
    // An empty chooser counts as a cancelled dialog.
    return chooser() ? chooser()(filter, defaultExt, showOpen) : QString();
}

void ExportReport(int kind, report::Report& r) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kExportKinds))) return;
    const ExportKind& k = kExportKinds[kind];
    const QString name =
        AskReportFileName(QString::fromLatin1(k.filter), QString::fromLatin1(k.extension), false);
    // The name is asked for first, so cancelling does not cost a run.
    if (name.isEmpty()) return;
    if (!r.Pages && !r.run()) return;
    QString error;
    // A failed write may leave part of a file, so the target is removed before the user is told.
    if (!k.write(*r.Pages, name, &error)) {
        QFile::remove(name);
        TemplateMsgBox(QStringLiteral("فايل ") + name + QStringLiteral(" نوشته نشد."),
                       mb::Critical + mb::MsgBoxRight, QStringLiteral("خطا"));
    }
}

void ExportReportText(report::Report& r) {
    ExportReport(0, r);
}
void ExportReportExcel(report::Report& r) {
    ExportReport(1, r);
}
void ExportReportPdf(report::Report& r) {
    ExportReport(2, r);
}
void ExportReportRtf(report::Report& r) {
    ExportReport(3, r);
}

void SaveReportDocument(report::Report& r) {
    const QString name =
        AskReportFileName(QString::fromLatin1(kDocumentFilter), QStringLiteral(".rdf"), false);
    // Unlike the exports, saving does not start a run; without pages nothing is written.
    if (name.isEmpty() || !r.Pages) return;
    r.Pages->Save(name);
}

void LoadReportDocument(report::Report& r) {
    const QString name =
        AskReportFileName(QString::fromLatin1(kDocumentFilter), QStringLiteral(".rdf"), true);
    if (name.isEmpty()) return;
    // Loaded into a new document, so a failed load leaves the report's present pages in place.
    auto doc = std::make_shared<report::ReportDocument>();
    if (doc->Load(name)) r.Pages = std::move(doc);
}

report::ReportViewer* ShowReport(std::unique_ptr<report::Report> r) {
    // Read before the move below, after which r is null.
    const bool child = r->MDIChild;
    const int left = r->Left, top = r->Top, width = r->Width, height = r->Height;
    auto* viewer = new report::ReportViewer(std::move(r));
    MainWindow* main = mainWindow();
    // The same dpi source as in placeWindow, so its twips turn back into the pixels they came
    // from: 15000 twips at 96 dpi are 1000 pixels.
    const double dpi = main ? main->logicalDpiX() : screenDpi();
    QSize size(twipsToPixels(width, dpi), twipsToPixels(height, dpi));
    if (child && main) {
        // A width or height of zero or less counts as empty and falls back to the whole inner
        // area.
        if (size.isEmpty()) size = main->mdiArea()->size();
        // Sized before it is added: a right-to-left area pushes a child added first off its edge.
        auto* sub = new QMdiSubWindow;
        sub->setWidget(viewer);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(size);
        main->mdiArea()->addSubWindow(sub);
        // Moved once it is in the area, because the position is relative to that parent.
        sub->move(twipsToPixels(left, dpi), twipsToPixels(top, dpi));
        sub->show();
    } else {
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        if (!size.isEmpty())
            viewer->resize(size);
        else
            viewer->resize(900, 700);
        viewer->move(twipsToPixels(left, dpi), twipsToPixels(top, dpi));
        viewer->show();
    }
    // Runs after the window is shown. The caller does not own the returned viewer: closing the
    // window deletes it, and the report with it.
    viewer->run();
    return viewer;
}
