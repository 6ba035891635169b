/*
 * Builds the financial calendar by giving each day a block of consecutive voucher numbers, and can
 * show its end or delete it from a day on. The four input boxes are the shared state: build reads
 * them, and showState fills three of them so that the next build goes on where the calendar ends.
 * Every database step goes through the base class's call, which tells a failure itself, so the
 * methods here just stop. The list keeps a log of what was done.
 */
#include "periods/windows/frmMakeCalender.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/NamedControl.h"
#include "periods/calendar/CalendarDays.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

frmMakeCalender::frmMakeCalender(QWidget* parent)
    : PeriodWindow("frmMakeCalender", QStringLiteral("ايجاد تقويم مالي"),
                   QStringLiteral("Html\\Create Calendar.htm"), parent) {
    StartF = named<QLineEdit>(this, "StartF");
    Step = named<QLineEdit>(this, "Step");
    from_ = new JalaliDateControl(this);
    from_->setObjectName(QStringLiteral("from_"));
    To_ = new JalaliDateControl(this);
    To_->setObjectName(QStringLiteral("To_"));
    Check1 = named<QCheckBox>(this, "Check1", QStringLiteral("براي روزهاي جمعه محدوده ايجاد نكند؟"));
    Command1 = named<QPushButton>(this, "Command1", QStringLiteral("ايجاد تقويم"));
    Command3 = named<QPushButton>(this, "Command3", QStringLiteral("وضعيت فعلي"));
    Command4 = named<QPushButton>(this, "Command4", QStringLiteral("حذف تقويم"));
    Command2 = named<QPushButton>(this, "Command2", QStringLiteral("بازگشت"));
    List1 = named<QListWidget>(this, "List1");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("از شماره سند"), StartF);
    form->addRow(QStringLiteral("تعداد سند در هر روز"), Step);
    form->addRow(QStringLiteral("از تاريخ"), from_);
    form->addRow(QStringLiteral("تا تاريخ"), To_);
    form->addRow(Check1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(Command1, 0, 0);
    buttons->addWidget(Command3, 0, 1);
    buttons->addWidget(Command4, 1, 0);
    buttons->addWidget(Command2, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(List1, 1);
    resize(460, 480);

    connect(Command1, &QPushButton::clicked, this, &frmMakeCalender::build);
    connect(Command3, &QPushButton::clicked, this, &frmMakeCalender::showState);
    connect(Command4, &QPushButton::clicked, this, &frmMakeCalender::deleteFrom);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void frmMakeCalender::load() {
    CenterAndStyleForm(this);
}

void frmMakeCalender::log(const QString& line) {
    List1->addItem(line);
}

// Day by day from `from_` through `To_`: Fridays skipped when asked, each other day offered its
// block. Cancel stops; what was written stays.
void frmMakeCalender::build() {
    List1->clearSelection();
    // Both numbers are checked before the first question, so bad input writes nothing.
    const std::optional<qint32> start = periods::positiveWhole(StartF->text());
    if (!start) {
        showFailure(QStringLiteral("از شماره سند بايد عددي صحيح و بزرگتر از صفر باشد"));
        return;
    }
    const std::optional<qint32> step = periods::positiveWhole(Step->text());
    if (!step) {
        showFailure(QStringLiteral("تعداد سند در هر روز بايد عددي صحيح و بزرگتر از صفر باشد"));
        return;
    }
    // Kept in 64 bits, so that the sum below cannot overflow before it is compared with the 32-bit
    // limit.
    qint64 next = *start;
    for (const QString& day : periods::calendarDays(from_->text(), To_->text())) {
        const QString head =
            QStringLiteral("براي روز ") + ShamsiWeekdayName(day) + QLatin1Char(' ') + periods::shownDay(day);
        // Weekday 6 is Friday. A skipped day uses up no numbers: `next` stays as it is for the day
        // after.
        if (ShamsiWeekday(day) == 6 && Check1->isChecked()) {
            log(head + QStringLiteral("شماره اي ثبت نشد"));
            continue;
        }
        // Both ends belong to the block, hence the minus 1: from 1 with a step of 50 the first day
        // gets 1 to 50 and the next 51 to 100.
        const qint64 end = next + *step - 1;
        // The last number must fit in 32 bits. Starting at 2147483600 with a step of 100 the block
        // would end at 2147483699, above 2147483647, so building stops before the question is
        // asked.
        if (end > std::numeric_limits<qint32>::max()) {
            showFailure(QStringLiteral("شماره سند از بزرگترين شماره ممكن بيشتر مي شود"));
            return;
        }
        const QString range = QStringLiteral(" از شماره ") + QString::number(next) +
                              QStringLiteral(" تا شماره  ") + QString::number(end);
        const int answer = TemplateMsgBox(head + range + QStringLiteral(" وارد شود؟ "),
                                          mb::YesNoCancel | mb::Question | mb::MsgBoxRtlReading,
                                          QStringLiteral("پرسش"), this);
        // Cancel ends the whole run; any other answer but Yes passes over this day alone, and its
        // numbers are offered again for the next one.
        if (answer == mb::Cancel) return;
        if (answer != mb::Yes) continue;
        QVariantList args{day, next, end};
        // A failed insert ends the run, since going on would leave a gap in the days. The log line
        // and the step forward come after it, so both count only blocks that were written.
        if (!call(QStringLiteral("Insert_DayDocTable"), args)) return;
        log(head + range + QStringLiteral(" وارد شد"));
        next += *step;
    }
}

// Where the current year's calendar ends, and the boxes ready to go on from the next day.
void frmMakeCalender::showState() {
    List1->clearSelection();
    // The year goes in; the three empty slots bring back the last day and the first and last
    // number of its block.
    QVariantList args{gFiscalYear, QVariant(), QVariant(), QVariant()};
    // An empty optional also differs from 0, so a failed call and a nonzero result both end here,
    // with the list and the boxes untouched.
    if (call(QStringLiteral("Last_DayDocTable"), args) != 0) return;
    const QString last = args.value(1).toString();
    const qint64 from = args.value(2).toLongLong(), to = args.value(3).toLongLong();
    List1->clear();
    log(QStringLiteral("آخرين تاريخ : ") + periods::shownDay(last));
    log(QStringLiteral(" از شماره : ") + QString::number(from));
    log(QStringLiteral(" تا شماره : ") + QString::number(to));
    log(QStringLiteral(" تعداد شماره : ") + QString::number(to - from + 1));
    // The proposal repeats the size of the last block. If that was 101 to 150, the step becomes 50
    // and the start 151, or 1 when the next day falls in a later year.
    const QString nextDay = ShamsiAddDays(last, 1);
    // A new year numbers its blocks from 1.
    StartF->setText(FullYearOfShortDate(nextDay) > gFiscalYear ? QStringLiteral("1")
                                                               : QString::number(to + 1));
    Step->setText(QString::number(to - from + 1));
    from_->setText(nextDay);
}

// The calendar from `from_` on, unless a voucher of any year is dated on or after that day.
void frmMakeCalender::deleteFrom() {
    const QString from = from_->text();
    // Without a date there is no day to delete from, so nothing is sent.
    if (from == JalaliDateControl::kNoDate) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back on every way out of the method, so a later return added here needs no
    // call of its own.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QVariantList args{from, QVariant()};
    (void)call(QStringLiteral("Delete_DayDocTable"), args);
}
