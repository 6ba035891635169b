/*
 * Gives report-request windows their common behaviour. A derived window makes its buttons and date
 * boxes with the helpers, arranges them and calls `watchKeys` last, after which keys pressed in
 * those children pass through `eventFilter` first. A print command can then check its dates and
 * call `showRows`, which reads the rows on the main connection and either opens the viewer or
 * shows the database error.
 */
#include "reports/ReportWindow.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

ReportWindow::ReportWindow(const char* objectName, const QString& caption, const QString& helpTopic,
                           QWidget* parent)
    : QWidget(parent), m_helpTopic(helpTopic) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
}

// Stops at the first bad date, so the user sees one message even when several boxes are wrong.
bool ReportWindow::datesValid(std::initializer_list<const JalaliDateControl*> dates) {
    for (const JalaliDateControl* d : dates) {
        const QString date = d->text();
        if (date != JalaliDateControl::kNoDate && !IsShamsiShortDate(date)) {
            TemplateMsgBox(notADateMessage(), mb::Information | mb::MsgBoxRtlReading, QStringLiteral("اخطار"),
                           this);
            return false;
        }
    }
    return true;
}

void ReportWindow::showFailure(const QString& text) {
    TemplateMsgBox(text, mb::OKOnly, QString(), this);
}

report::ReportViewer* ReportWindow::showRows(std::unique_ptr<report::Report> layout,
                                             const reports::Statement& s, const QStringList& money) {
    report::DataControl* dc = layout->DataControl1();
    dc->Connection = gMainConn.get();
    dc->Source = s.sql;
    dc->Binds = s.binds;
    dc->Recordset = reports::openReportRows(*gMainConn, s, money);
    if (!dc->Recordset.isValid()) {
        // `openReportRows` clears the error list before it runs, so the first error belongs to
        // this statement. Returning here also destroys the layout, which this method owns.
        showFailure(gMainConn->FirstErrorText());
        return nullptr;
    }
    return ShowReport(std::move(layout));
}

QPushButton* ReportWindow::button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

JalaliDateControl* ReportWindow::dateBox(const char* name) {
    auto* d = new JalaliDateControl(this);
    d->setObjectName(QString::fromLatin1(name));
    return d;
}

void ReportWindow::addDateRows(QBoxLayout* layout,
                               std::initializer_list<std::pair<QString, JalaliDateControl*>> dates) {
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [label, box] : dates) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(box, row++, 1);
    }
    layout->addLayout(grid);
}

void ReportWindow::addCommandRow(QBoxLayout* layout, std::initializer_list<QPushButton*> commands) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : commands)
        row->addWidget(b);
    layout->addLayout(row);
}

void ReportWindow::watchKeys() {
    // The layout must already be set, or the window stays resizable.
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Takes the children that exist at this moment, at any depth; one made later is not itself
    // watched.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Push buttons are left out so that Enter still reaches the button itself; for other
        // children, returning true keeps the key from the widget.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            !qobject_cast<QPushButton*>(watched)) {
            focusNextChild();
            return true;
        }
        // With no topic set, or with Shift, Ctrl or Alt held, F1 goes on to the widget.
        if (k->key() == Qt::Key_F1 && !m_helpTopic.isEmpty() &&
            !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            ShowHelpTopic(m_helpTopic);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
