/*
 * Lets the user choose which columns of a grid are visible, and exchanges that choice with
 * QSettings. ShowCols fills a check list from the target grid and has to run before confirm, which
 * copies the checks back. Confirming does not store anything: SaveColsSetting and LoadColsSetting
 * are separate calls that work directly on a grid. All of them leave the same columns out of the
 * choice, as takesPart decides.
 */
#include "core/dataview/frmShowHideCols.h"

#include "core/LoginState.h"
#include "platform/grid/FlexGrid.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

constexpr int kTwips = 15;

// QSettings can be neither copied nor moved, so the object must be built in the return statement
// itself.
QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString(),
                     QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

} // namespace

frmShowHideCols::frmShowHideCols(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmShowHideCols"));
    setWindowTitle(QStringLiteral("انتخاب ستونها"));
    setLayoutDirection(Qt::RightToLeft);
    // Twips divided by 15, their number per pixel at 96 dpi: 359 by 349 pixels.
    setFixedSize(5385 / kTwips, 5235 / kTwips);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80)); // &H00808000& (blue, green, red): teal
    setPalette(p);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    m_list = new FlexGrid(this);
    m_list->setObjectName(QStringLiteral("FGrid"));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    auto make = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    QPushButton* ok = make("cmdTaeed", QStringLiteral("تاييد"));
    QPushButton* all = make("cmdSelectAll", QStringLiteral("همه"));
    QPushButton* none = make("cmdDeselectAll", QStringLiteral("هيچ كدام"));
    QPushButton* exit = make("cmdExit", QStringLiteral("انصراف"));
    ok->setDefault(true);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &frmShowHideCols::confirm);
    connect(all, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
}

// Row 0 holds the headers. A column with a blank header, a header such as "hidden_id" in any case,
// or the key TimeStamp is not offered to the user.
bool frmShowHideCols::takesPart(const FlexGrid& grid, int col) {
    const QString header = grid.TextMatrix(0, col).trimmed().toUpper();
    if (header.isEmpty() || header.startsWith(QLatin1String("HIDDEN")) ||
        header.startsWith(QLatin1String("_H_I_D_D_E_N_")))
        return false;
    return grid.ColKey(col).compare(QLatin1String("TimeStamp"), Qt::CaseInsensitive) != 0;
}

// gUserID is part of the path, so it must be set before settings are saved or loaded. User 7 and
// option "Docs" give "ViewerSettings/7/Docs".
QString frmShowHideCols::settingsGroup(const QString& optionName) {
    return QStringLiteral("ViewerSettings/%1/%2").arg(gUserID).arg(optionName);
}

void frmShowHideCols::ShowCols(FlexGrid* grid) {
    m_target = grid;
    m_list->setFixedCols(0);
    m_list->setCols(3);
    // Goes back to the header row alone, so that a second call does not append to the earlier
    // list.
    m_list->setRows(1);
    m_list->setFixedRows(1);
    m_list->setRowTexts(0,
                        {QStringLiteral("كد ستون"), QStringLiteral("عنوان ستون"), QStringLiteral("نمايش")});
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
        if (takesPart(*grid, c))
            m_list->addRow({grid->ColKey(c), grid->TextMatrix(0, c),
                            grid->ColHidden(c) ? QStringLiteral("False") : QStringLiteral("True")});
    // The key column is hidden rather than left out, because confirm reads it to find the target
    // column.
    m_list->setColHidden(0, !gIsSuperUser);
    m_list->setColCheck(2, QStringLiteral("True"), QStringLiteral("False"));
    m_list->setColAlignment(1, Qt::AlignRight);
    m_list->setColAlignment(2, Qt::AlignCenter);
    m_list->setEditable(true);
    m_list->setColEditable(0, false);
    m_list->setColEditable(1, false);
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
}

// Changes the check list alone; the target grid follows when the dialog is confirmed.
void frmShowHideCols::selectAll(bool on) {
    for (int r = m_list->FixedRows(); r < m_list->Rows(); ++r)
        m_list->setCellChecked(r, 2, on);
}

void frmShowHideCols::confirm() {
    if (m_target)
        for (int r = m_list->FixedRows(); r < m_list->Rows(); ++r) {
            // Columns are matched by key because the list skips some, so its row numbers do not
            // follow the grid's columns. A key the grid does not have gives a negative index and
            // is passed over.
            const int col = m_target->ColIndex(m_list->TextMatrix(r, 0));
            if (col >= 0) m_target->setColHidden(col, !m_list->cellChecked(r, 2));
        }
    accept();
}

// The stored text says whether the column is shown, the reverse of ColHidden: a hidden column is
// written as "False".
void frmShowHideCols::SaveColsSetting(FlexGrid* grid, const QString& optionName) {
    QSettings s = userSettings();
    s.beginGroup(settingsGroup(optionName));
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
        if (takesPart(*grid, c))
            s.setValue(grid->ColKey(c),
                       grid->ColHidden(c) ? QStringLiteral("False") : QStringLiteral("True"));
}

// The grid needs its columns, keys and headers before this call, since takesPart and the lookup
// read them.
void frmShowHideCols::LoadColsSetting(FlexGrid* grid, const QString& optionName) {
    QSettings s = userSettings();
    s.beginGroup(settingsGroup(optionName));
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c) {
        // Columns outside the choice are hidden on each load, even if they were visible before.
        if (!takesPart(*grid, c)) {
            grid->setColHidden(c, true);
            continue;
        }
        // A column without a stored value counts as shown, so one added to the grid later appears
        // until the user hides it.
        const QString v = s.value(grid->ColKey(c), QStringLiteral("True")).toString();
        grid->setColHidden(c, v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0);
    }
}
