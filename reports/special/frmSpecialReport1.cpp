/*
 * Works on report runs in steps that share gMainConn: queries fill the lists, stored procedures
 * make, delete, preview and print, and succeeded() reports the errors the connection has gathered.
 * The constructor lays out widgets and wires signals, and load() then brings in the dates and
 * reports. Choosing a report refills both run lists, and their current rows, looked up in the
 * recordsets they were filled from, decide which runs the actions use. The preview turns one flat
 * answer into a tree model, which is also the source of the Excel export, while a print fetches
 * its own rows and hands them to a layout object.
 */
#include "reports/special/frmSpecialReport1.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/NamedControl.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "platform/report/ReportViewer.h"
#include "platform/Xlsx.h"
#include "reports/special/RunPeriod.h"
#include "reports/special/SpecialReportQueries.h"
#include "reports/special/SReportLayouts.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int kPrintTimeout = 40000;
// The numbers beside these colours are in blue-green-red byte order, so &HFF0000 is the blue one
// and 255 the red one.
const QColor kNegative(0, 0, 255); // &HFF0000
const QColor kPositive(255, 0, 0); // 255

// Builds an empty list with its heading row. The headings stand in the order of the select list of
// SpecialReportQueries::runs(), because fillList() copies the columns by position.
FlexGrid* runList(QWidget* parent, const char* name) {
    auto* g = named<FlexGrid>(parent, name);
    g->setFixedRows(1);
    g->setSelectionByRow(true);
    g->setCols(4);
    g->setRows(1);
    const char* headers[] = {"نسخه گزارش", "تا تاريخ", "تاريخ گزارش", "شرح گزارش"};
    for (int c = 0; c < 4; ++c)
        g->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
    return g;
}

// Replaces the rows below the heading with those of the recordset in the same order, which lets
// currentRun() go from a grid row back to its record. NULL cells become blank.
void fillList(FlexGrid* list, const Recordset& rows) {
    list->setRedraw(false);
    list->setRows(1 + rows.RecordCount());
    int at = 1;
    for (const QVariantList& r : rows.rows().rows) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << (r.value(c).isNull() ? QString() : r.value(c).toString());
        list->setRowTexts(at++, cells);
    }
    list->setRedraw(true);
    // Makes the first run current after each listing, which is the one with the lowest ExecID.
    // With no runs there is just the heading row and nothing to select.
    if (list->Rows() > 1) list->setRow(1);
}

// A value as the preview shows it: whole rials grouped, nothing for zero, without its sign, blue
// when it was below zero and red otherwise.
QStandardItem* valueItem(const QVariant& v) {
    const Money m = Money::fromVariant(v);
    const Money shown = m < Money() ? -m : m;
    // For -1500 the text is that of 1500 and the colour is blue. Zero is tested on the formatted
    // text, so an amount that is formatted as 0 is left blank as well.
    const QString text = shown.toFixed(0, true);
    auto* item = new QStandardItem(text == QLatin1String("0") ? QString() : text);
    // Keeps the signed amount with the item, since the text has lost the sign.
    item->setData(QVariant::fromValue(m), Qt::UserRole);
    item->setForeground(m < Money() ? kNegative : kPositive);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

frmSpecialReport1::frmSpecialReport1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSpecialReport1"));
    setWindowTitle(QStringLiteral("گزارشهاي خاص"));
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window deletes it, so nobody may keep using a plain pointer to it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    auto* main = new QWidget(m_pages);
    auto* ml = new QVBoxLayout(main);
    auto* choice = new QGroupBox(QStringLiteral("آيتم هاي انتخابي براي گرفتن گزارش"), main);
    auto* form = new QFormLayout(choice);
    JdcRepDate = named<JalaliDateControl>(choice, "JdcRepDate");
    // The report date and the from date are filled by load() and cannot be edited; the to date is
    // the one the user may change.
    JdcRepDate->setEnabled(false);
    form->addRow(QStringLiteral("تاريخ گزارش"), JdcRepDate);
    cmbSRep = named<DataCombo>(choice, "cmbSRep");
    cmbSRep->BoundColumn = QStringLiteral("RepID");
    cmbSRep->ListField = QStringLiteral("RepDesc");
    form->addRow(QStringLiteral("انتخاب گزارش"), cmbSRep);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("از تاريخ"), choice));
    JdcFromDate = named<JalaliDateControl>(choice, "JdcFromDate");
    JdcFromDate->setEnabled(false);
    range->addWidget(JdcFromDate);
    range->addWidget(new QLabel(QStringLiteral("تا تاريخ"), choice));
    JdcToDate = named<JalaliDateControl>(choice, "JdcToDate");
    range->addWidget(JdcToDate);
    form->addRow(QStringLiteral("محدوده تاريخ"), range);
    txtRepDesc = named<QLineEdit>(choice, "txtRepDesc");
    txtRepDesc->setMaxLength(250);
    form->addRow(QStringLiteral("شرح گزارش"), txtRepDesc);
    ml->addWidget(choice);
    auto* runButtons = new QHBoxLayout;
    cmdNewRep = named<QPushButton>(main, "cmdNewRep", QStringLiteral("اجراي گزارش (نسخه جديد)"));
    cmdDelExec =
        named<QPushButton>(main, "cmdDelExec", QStringLiteral("حذف گزارش گرفته شده با انتخاب از جدول پايين"));
    runButtons->addWidget(cmdNewRep);
    runButtons->addWidget(cmdDelExec);
    ml->addLayout(runButtons);

    auto* runs = new QGroupBox(QStringLiteral("نسخه گزارشهاي گرفته شده براي نمايش"), main);
    auto* rl = new QVBoxLayout(runs);
    rl->addWidget(new QLabel(QStringLiteral("انتخاب گزارش جهت نمايش يا حذف"), runs));
    dtgSpecialRep = runList(runs, "dtgSpecialRep");
    rl->addWidget(dtgSpecialRep, 1);
    rl->addWidget(new QLabel(QStringLiteral("انتخاب گزارش جهت مقايسه(سال گذشته)"), runs));
    dtgSpecialRepLst = runList(runs, "dtgSpecialRepLst");
    rl->addWidget(dtgSpecialRepLst, 1);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("نام و تاريخ گزارش دربالاي گزارش"), runs));
    txtNameDateH = named<QLineEdit>(runs, "txtNameDateH");
    head->addWidget(txtNameDateH, 1);
    rl->addLayout(head);
    auto* show = new QHBoxLayout;
    cmdPreview = named<QPushButton>(runs, "cmdPreview", QStringLiteral("نمايش گزارش انتخابي"));
    cmdPrint[0] = named<QPushButton>(runs, "cmdPrint0", QStringLiteral("پرينت(اصلي) گزارش"));
    cmdPrint[1] = named<QPushButton>(runs, "cmdPrint1", QStringLiteral("پرينت(جزئيات) گزارش"));
    show->addWidget(cmdPreview);
    show->addWidget(cmdPrint[0]);
    show->addWidget(cmdPrint[1]);
    rl->addLayout(show);
    ml->addWidget(runs, 1);
    cmdExit = named<QPushButton>(main, "cmdExit", QStringLiteral("خروج"));
    ml->addWidget(cmdExit, 0, Qt::AlignLeft);
    m_pages->addWidget(main);

    fraPreview = named<QGroupBox>(m_pages, "fraPreview", QStringLiteral("پيش نمايش"));
    auto* pl = new QVBoxLayout(fraPreview);
    flxRemain = named<QTreeView>(fraPreview, "flxRemain");
    // A view does not take ownership of its model, so the window is made its parent. The same
    // model is refilled for each preview and read by the export.
    m_tree = new QStandardItemModel(this);
    flxRemain->setModel(m_tree);
    pl->addWidget(flxRemain, 1);
    auto* pb = new QHBoxLayout;
    cmdExcel = named<QPushButton>(fraPreview, "cmdExcel", QStringLiteral("Excel"));
    cmdReturn = named<QPushButton>(fraPreview, "cmdReturn", QStringLiteral("بازگشت"));
    pb->addWidget(cmdExcel);
    pb->addWidget(cmdReturn);
    pb->addStretch(1);
    pl->addLayout(pb);
    m_pages->addWidget(fraPreview);
    fraPreview->hide();

    // The signal also fires for text that matches no entry and when the choice is cleared. Such
    // changes are ignored and the lists keep their rows, while the actions test chosenReport()
    // again for themselves.
    connect(cmbSRep, &QComboBox::currentTextChanged, this, [this] {
        if (chosenReport().isValid()) listRuns();
    });
    connect(cmdNewRep, &QPushButton::clicked, this, [this] { makeRun(); });
    connect(cmdDelExec, &QPushButton::clicked, this, [this] { deleteRun(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { preview(); });
    connect(cmdReturn, &QPushButton::clicked, this, [this] {
        fraPreview->hide();
        m_pages->setCurrentIndex(0);
    });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { exportPreview(); });
    // The button number is captured by value and selects both the procedure and the layout in
    // print().
    for (int i = 0; i < 2; ++i)
        connect(cmdPrint[i], &QPushButton::clicked, this, [this, i] { print(i); });
    // When the form sits inside another window, that window has to close; closing just the form
    // would leave an empty frame behind.
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (parentWidget())
            parentWidget()->close();
        else
            close();
    });
    resize(900, 640);
}

frmSpecialReport1::~frmSpecialReport1() = default;

// Needs an open gMainConn. The dates are set before the reports are read, so they are in place
// even when that query fails and the report box stays unfilled.
void frmSpecialReport1::load() {
    CenterAndStyleForm(this);
    const RunPeriod p = runPeriod(gFiscalYear, GetTodayShamsi(QString()));
    JdcFromDate->setText(p.from);
    JdcToDate->setText(p.to);
    JdcRepDate->setText(p.repDate);
    const Recordset reports = SpecialReportQueries(*gMainConn).reports();
    if (!succeeded()) return;
    {
        // Filling the box and clearing its choice would emit currentTextChanged and list runs for
        // a report nobody chose. The blocker ends with this block, so the selection made below is
        // signalled normally.
        const QSignalBlocker quiet(cmbSRep);
        cmbSRep->fill(reports.rows());
        cmbSRep->setCurrentIndex(-1);
    }
    if (cmbSRep->count() > 0) {
        cmbSRep->setCurrentIndex(0);
        listRuns();
    }
}

// Tells whether the connection has gathered an error. After showing one it clears it, so that the
// next check does not report it again. Errors stay on the connection until cleared, which is why
// the actions call ClearErrors() before their own statement: an older error would otherwise count
// as theirs.
bool frmSpecialReport1::succeeded() {
    if (gMainConn->FirstErrorText().isEmpty()) return true;
    TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), this);
    gMainConn->ClearErrors();
    return false;
}

QVariant frmSpecialReport1::chosenReport() const {
    const int at = cmbSRep->currentIndex();
    // The index can still point at an entry after the text has been changed, so both must agree.
    // An invalid QVariant means that no report is chosen.
    if (at < 0 || cmbSRep->currentText() != cmbSRep->itemText(at)) return {};
    return cmbSRep->itemData(at);
}

// Subtracting the heading rows turns a grid row into a record number: with one heading row, grid
// row 1 is record 0. The heading row gives -1 and so yields nothing, as does a row beyond the
// records. Column 0 is ExecID by the select list of runs(), so grid and recordset must hold the
// same rows in the same order.
QVariant frmSpecialReport1::currentRun(const FlexGrid* list, const Recordset& rows) {
    const int at = list->Row() - list->FixedRows();
    if (at < 0 || at >= rows.RecordCount()) return {};
    return rows.rows().rows[at].value(0);
}

QString frmSpecialReport1::listedDate(const FlexGrid* list, const Recordset& rows) const {
    const int at = list->Row() - list->FixedRows();
    if (at < 0 || at >= rows.RecordCount()) return {};
    // Column 1 of runs() is ToDate, already in display form; it becomes a column heading of the
    // preview.
    return rows.rows().rows[at].value(1).toString();
}

// Runs the same query once for each list, because each list has its own recordset that its current
// row is looked up in. Refilling puts both lists back on their first run, so a selection made
// earlier is not kept.
void frmSpecialReport1::listRuns() {
    gMainConn->ClearErrors();
    SpecialReportQueries q(*gMainConn);
    const QVariant report = chosenReport();
    rsDtgSpecialRep = q.runs(report);
    if (!succeeded()) return;
    rsDtgSpecialRepL = q.runs(report);
    if (!succeeded()) return;
    fillList(dtgSpecialRep, rsDtgSpecialRep);
    fillList(dtgSpecialRepLst, rsDtgSpecialRepL);
}

void frmSpecialReport1::makeRun() {
    const QVariant report = chosenReport();
    if (!report.isValid()) return;
    // The procedure takes these by position. Of the from date just the first two characters are
    // passed: a text of 98/01/01 would go in as 98.
    QVariantList args{JdcRepDate->text(), JdcFromDate->text().left(2), JdcToDate->text(), report,
                      txtRepDesc->text()};
    gMainConn->ClearErrors();
    {
        // The inner block restores the cursor before succeeded() can open a message box.
        WaitCursor wait;
        gMainConn->ExecSP(QStringLiteral("sp_SpecialRep1"), args);
    }
    if (!succeeded()) return;
    listRuns();
}

// Deleting asks first; the server holds the delete right of the window's menu command.
void frmSpecialReport1::deleteRun() {
    // The run to delete is the current one of the upper list. The selection in the lower list
    // plays no part, although both show the same runs.
    const QVariant run = shownRun();
    if (!chosenReport().isValid() || !run.isValid()) return;
    if (TemplateMsgBox(QStringLiteral("آيا نسخه گزارش انتخاب شده حذف شود ؟"),
                       mb::YesNo | mb::Question | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                       QStringLiteral("پرسش"), this) != mb::Yes)
        return;
    QVariantList args{run};
    gMainConn->ClearErrors();
    gMainConn->ExecSP(QStringLiteral("sp_SpecialRep_Exec_Del"), args);
    if (!succeeded()) return;
    // Reading the lists again removes the deleted run from both, so that neither can offer an
    // ExecID that is gone.
    listRuns();
}

void frmSpecialReport1::SetDeflxRemainults() {
    // Clearing the model also drops its columns and headings, so they, their alignment and the
    // widths have to be set again for each preview.
    m_tree->clear();
    m_tree->setColumnCount(4);
    // The compared run's date stands before that of the shown run, and preview() appends its value
    // items in this same column order.
    const QStringList headers{cmbSRep->currentText(), QStringLiteral("ياداشت"),
                              listedDate(dtgSpecialRepLst, rsDtgSpecialRepL),
                              listedDate(dtgSpecialRep, rsDtgSpecialRep)};
    m_tree->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < 4; ++c)
        m_tree->setHeaderData(c, Qt::Horizontal,
                              int(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter),
                              Qt::TextAlignmentRole);
    // Twips to pixels at the screen's 15 twips a pixel.
    const int widths[] = {8500, 700, 1500, 1500};
    // Integer division gives 566, 46, 100 and 100 pixels.
    for (int c = 0; c < 4; ++c)
        flxRemain->setColumnWidth(c, widths[c] / 15);
}

// The whole tree comes in one answer, each row after its parent with its depth.
void frmSpecialReport1::preview() {
    const QVariant shown = shownRun();
    if (!chosenReport().isValid() || !shown.isValid()) return;
    // With no current row in the lower list the run is compared with itself, so the procedure
    // still gets two valid runs.
    const QVariant compared = comparedRun().isValid() ? comparedRun() : shown;
    gMainConn->ClearErrors();
    const Recordset rows =
        gMainConn->ExecSPRecordset(QStringLiteral("sp_SRepPreviewTree"), {shown, compared});
    // The old tree is cleared after this check, so a failed call leaves the former preview as it
    // was.
    if (!succeeded()) return;
    SetDeflxRemainults();
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon),
                leaf = style()->standardIcon(QStyle::SP_FileIcon);
    QList<QStandardItem*> parents;
    for (const QVariantList& r : rows.rows().rows) {
        // The answer is read by position: 0 is the description, 1 the note, 2 and 3 the values and
        // 5 the depth, counted from 0 at the top.
        const int depth = r.value(5).toInt();
        auto* dsc = new QStandardItem(depth <= 1 ? folder : leaf, r.value(0).toString());
        dsc->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* note = new QStandardItem(r.value(1).isNull() ? QString() : r.value(1).toString());
        note->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QList<QStandardItem*> row{dsc, note, valueItem(r.value(2)), valueItem(r.value(3))};
        // Entry k of this list is the latest item at depth k, so cutting it to the row's depth
        // leaves the row's parent at the end. For depths 0, 1, 2, 1 the list holds three items
        // when the fourth row comes; it is cut to one, and the row goes under the depth-0 item.
        // This relies on parents coming before their children.
        while (parents.size() > depth)
            parents.removeLast();
        // The model takes ownership of the four items here. Children are hung on the description
        // item, the one kept in the list, which is why exportPreview() descends through column 0.
        if (parents.isEmpty())
            m_tree->appendRow(row);
        else
            parents.last()->appendRow(row);
        parents << dsc;
    }
    m_pages->setCurrentWidget(fraPreview);
    fraPreview->show();
    fraPreview->raise();
}

void frmSpecialReport1::exportPreview() {
    // An empty path means no file was chosen, and nothing is written or reported.
    const QString path =
        AskReportFileName(QStringLiteral("Excel Format (*.xlsx)|*.xlsx"), QStringLiteral(".xlsx"), false);
    if (path.isEmpty()) return;
    QString error;
    // Stays false when the sheet cannot be added. No error text is set in that case, and the
    // message below falls back to the path.
    bool written = false;
    {
        // The block ends the wait cursor and the writer's life before any message box opens.
        WaitCursor wait;
        xlsx::Writer book(path);
        if (book.addSheet()) {
            int line = 0;
            for (int c = 0; c < 4; ++c)
                book.writeText(line, c, m_tree->headerData(c, Qt::Horizontal).toString());
            std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
                for (int r = 0; r < m_tree->rowCount(parent); ++r) {
                    ++line;
                    // The display text is taken, so a cell holds the amount in the form the
                    // preview shows it.
                    for (int c = 0; c < 4; ++c)
                        book.writeCell(line, c, m_tree->index(r, c, parent).data().toString());
                    rows(m_tree->index(r, 0, parent));
                }
            };
            rows(QModelIndex());
            book.fitColumns();
            // The result of close() decides between the success message and the error message.
            written = book.close(&error);
        }
    }
    if (!written) {
        TemplateMsgBox(error.isEmpty() ? path : error, mb::Critical, QStringLiteral("خطا"), this);
        return;
    }
    TemplateMsgBox(QStringLiteral("فايل ذخيره شد"), mb::Information | mb::MsgBoxRtlReading,
                   QStringLiteral("EXCEL"), this);
}

void frmSpecialReport1::print(int index) {
    const QVariant shown = shownRun();
    if (!chosenReport().isValid() || !shown.isValid()) return;
    const QVariant compared = comparedRun().isValid() ? comparedRun() : shown;
    gMainConn->ClearErrors();
    // Procedure and layout go together by index: 0 is the main print and 1 the detailed one. A
    // change to one choice has to be matched in the other further down, since the layout is fed
    // with this procedure's rows.
    CCommand command =
        gMainConn->Command(index == 0 ? QStringLiteral("sp_SRepReport2") : QStringLiteral("sp_SRep0"));
    // Set before the command runs, so that it applies to the execution below.
    command.CommandTimeout = kPrintTimeout;
    Recordset rows;
    // The parameters are filled in and the command executed just when Refresh() succeeds. After a
    // failure, succeeded() shows what the connection reports.
    if (command.Refresh()) {
        command.setParameter(1, shown);
        command.setParameter(2, compared);
        command.Execute(&rows);
    }
    if (!succeeded()) return;
    std::unique_ptr<layouts::SReportLayout> layout;
    if (index == 0)
        layout = std::make_unique<layouts::rptSReport2>();
    else
        layout = std::make_unique<layouts::rptSReport1>();
    // The rows and titles have to be in the layout before it is handed over, because the move
    // below leaves this pointer empty.
    layout->DataControl1()->Recordset = rows;
    layout->setTitles(gCompanyTitle, txtNameDateH->text());
    // The pointer is a QPointer, so it is null when the user has already closed and destroyed that
    // viewer. Otherwise the earlier print of the same layout is closed, together with the window
    // around it if there is one; the print of the other layout stays open.
    if (m_prints[index]) {
        QWidget* shown = m_prints[index]->parentWidget() ? m_prints[index]->parentWidget() : m_prints[index];
        shown->close();
    }
    m_prints[index] = ShowReport(std::move(layout));
}

void frmSpecialReport1::keyPressEvent(QKeyEvent* e) {
    // Shift+F1 is left to the base class, like all other keys.
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier)) {
        ShowHelpTopic(QStringLiteral("Html\\Re Special Re.htm"));
        return;
    }
    QWidget::keyPressEvent(e);
}
