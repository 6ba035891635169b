/*
 * Asks for a notice letter's details and turns them into a report preview. The opener sets the
 * public members first, since they are read only when the dialog is confirmed. Confirming checks
 * the date, gathers the head from the controls, reads the rows from one of two sources, and only
 * then closes the dialog and shows the letter. A missing date or a failed read gives a message and
 * leaves the dialog open with what was typed.
 */
#include "inquiry/notice/frmElamieh.h"

#include "base/JalaliCalendar.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/NamedControl.h"
#include "inquiry/counter/CounterAccountList.h"
#include "inquiry/notice/elamiehrpt.h"
#include "inquiry/notice/NoticeRows.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace inquiry {

namespace {

// The value of Tag that selects the counter-account rows. It can't clash with a key list, which
// holds only digits, signs and commas.
const QString kFromCounterAccounts = QStringLiteral("HESAB");

} // namespace

frmElamieh::frmElamieh(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmElamieh"));
    setWindowTitle(QStringLiteral("مشخصات اعلاميه"));
    setLayoutDirection(Qt::RightToLeft);
    // CustomizeWindowHint turns off the default title bar buttons, and only the title itself is
    // asked for again, so the dialog is left through its own buttons or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    // Radio buttons exclude each other within one parent, so the type and the title need a group
    // box each; under a common parent, choosing a title would clear the type.
    auto* type = named<QGroupBox>(this, "Frame1", QStringLiteral("نوع اعلاميه"));
    Option6 = named<QRadioButton>(type, "Option6", QStringLiteral("بدهكار/بستانكار"));
    Option5 = named<QRadioButton>(type, "Option5", QStringLiteral("بدهكار"));
    Option4 = named<QRadioButton>(type, "Option4", QStringLiteral("بستانكار"));
    auto* typeRow = new QHBoxLayout(type);
    for (QRadioButton* o : {Option6, Option5, Option4})
        typeRow->addWidget(o);
    // One button of each group is checked from the start, so print always finds a type and a title
    // choice.
    Option6->setChecked(true);

    auto* title = named<QGroupBox>(this, "Frame2", QStringLiteral("   عنوان مخاطب  "));
    Option1 = named<QRadioButton>(title, "Option1", QStringLiteral("آقاي"));
    Option2 = named<QRadioButton>(title, "Option2", QStringLiteral("خانم"));
    Option3 = named<QRadioButton>(title, "Option3", QStringLiteral("شركت"));
    Option7 = named<QRadioButton>(title, "Option7", QStringLiteral("غير فعّال"));
    auto* titleRow = new QHBoxLayout(title);
    for (QRadioButton* o : {Option1, Option2, Option3, Option7})
        titleRow->addWidget(o);
    Option7->setChecked(true);

    JalaliDateControl1 = named<JalaliDateControl>(this, "JalaliDateControl1");
    JalaliDateControl1->setText(GetTodayShamsi());
    Text1 = named<QLineEdit>(this, "Text1");
    Text1->setMaxLength(15);
    Text2 = named<QLineEdit>(this, "Text2");
    ok_c = named<QPushButton>(this, "ok_c", QStringLiteral("تاييد"));
    ok_c->setDefault(true);
    return_c = named<QPushButton>(this, "return_c", QStringLiteral("بازگشت"));
    // Without this the button would become the default one when it gets the focus, and Enter would
    // cancel; now Enter still goes to ok_c.
    return_c->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("تاريخ اعلاميه"), this), 0, 0);
    fields->addWidget(JalaliDateControl1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("شماره "), this), 1, 0);
    fields->addWidget(Text1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("مخاطب اعلاميه"), this), 2, 0);
    fields->addWidget(Text2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_c);
    buttons->addWidget(return_c);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(type);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The size is taken after the layouts are filled, because sizeHint depends on them. The width
    // is at least 420 and the height is whatever the contents need.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    // The button calls print and not accept, as print itself decides whether the dialog may close.
    connect(ok_c, &QPushButton::clicked, this, [this] { print(); });
    // return_c is the cancel button: Esc rejects the dialog as it does.
    connect(return_c, &QPushButton::clicked, this, &QDialog::reject);
    CenterAndStyleForm(this);
}

frmElamieh::~frmElamieh() = default;

void frmElamieh::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Text1->setFocus();
}

// The focus returns to the number box whenever the dialog becomes active again, for example after
// one of print's message boxes is closed.
void frmElamieh::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Text1->setFocus();
}

void frmElamieh::print() {
    const QString date = JalaliDateControl1->text();
    if (date.isEmpty() || date == JalaliDateControl::kNoDate) {
        TemplateMsgBox(QStringLiteral("اطلاعات را تكميل كنيد"), mb::Information | mb::MsgBoxRtlReading,
                       QStringLiteral("اخطار"), this);
        return;
    }
    layouts::NoticeHead head;
    // The buttons' captions are printed in the letter as they stand, so rewording a caption
    // rewords the letter. Option6 is the fallback when neither of the others is checked.
    head.type = Option5->isChecked()   ? Option5->text()
                : Option4->isChecked() ? Option4->text()
                                       : Option6->text();
    // Option7 is left out on purpose of the list: when it is checked, the title stays empty and
    // its caption is never printed.
    for (QRadioButton* o : {Option1, Option2, Option3})
        if (o->isChecked()) head.title = o->text();
    head.addressee = Text2->text();
    head.date = date;
    head.number = Text1->text();

    NoticeRows listed;
    {
        // The inner block ends the wait cursor before a message box or the preview can open.
        WaitCursor wait;
        // The counter-account read returns a type of its own, so its result is copied over field
        // by field and its rows are renamed to the letter's fields.
        if (Tag == kFromCounterAccounts) {
            const CounterAccountRows counterRows = readCounterAccounts(*gMainConn, counter);
            listed.ok = counterRows.ok;
            listed.error = counterRows.error;
            listed.rows = noticeRowsOf(counterRows.rows);
        } else {
            listed = readNoticeRows(*gMainConn, Tag, mode, SortCols);
        }
    }
    if (!listed.ok) {
        TemplateMsgBox(listed.error, mb::OKOnly, QString(), this);
        return;
    }
    auto letter = std::make_unique<layouts::elamiehrpt>();
    letter->setHead(head);
    letter->DataControl1()->Recordset = listed.rows;
    // The modal dialog closes before the preview opens. The letter already holds the head and the
    // rows by then, so it needs nothing more from the dialog.
    accept();
    ShowReport(std::move(letter));
}

} // namespace inquiry
