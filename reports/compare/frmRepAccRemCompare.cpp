/*
 * Builds the window that gathers two date ranges, a pair of account levels and optional code
 * ranges, and starts the comparison report from them. The constructor fills the widget pointers
 * that codeBoxes, eventFilter and print later rely on. While the user types, eventFilter keeps
 * other characters out of the code boxes; print then checks the dates first and the codes second,
 * and stops with a message at the first failure. When both pass, it copies the input into a
 * request for a new report, which runs its own query.
 */
#include "reports/compare/frmRepAccRemCompare.h"

#include "base/Digits.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/MessageBox.h"
#include "reports/compare/CompareRanges.h"
#include "reports/compare/rptReport_.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

frmRepAccRemCompare::frmRepAccRemCompare(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRepAccRemCompare"));
    setWindowTitle(QStringLiteral("گزارش مقايسه مانده حسابها در دو تاريخ"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    // The pointers come in by reference, so each call assigns the form's own members. The group
    // box is added to the layout at the end of the call, so the order of the two calls is the
    // order on screen.
    const auto range = [&](const char* caption, JalaliDateControl*& from, const char* fromName,
                           JalaliDateControl*& to, const char* toName) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        auto* g = new QGridLayout(box);
        from = new JalaliDateControl(box);
        from->setObjectName(QString::fromLatin1(fromName));
        to = new JalaliDateControl(box);
        to->setObjectName(QString::fromLatin1(toName));
        g->addWidget(new QLabel(QStringLiteral("از تاريخ :"), box), 0, 0);
        g->addWidget(from, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), box), 0, 2);
        g->addWidget(to, 0, 3);
        top->addWidget(box);
    };
    range("  بازه زماني1:", JalaliDateControl11, "JalaliDateControl11", JalaliDateControl12,
          "JalaliDateControl12");
    range("  بازه زماني2:", JalaliDateControl21, "JalaliDateControl21", JalaliDateControl22,
          "JalaliDateControl22");

    auto* levels = new QGroupBox(this);
    auto* ll = new QVBoxLayout(levels);
    const char* const captions[] = {"1- تراز كل بر حسب گروه", "2- تراز معين برحسب كل",
                                    "3- تراز تفضيلي برحسب معين", "4- تراز مركز ارزش برحسب تفضيلي",
                                    "5- تراز مركز ارزش برحسب معين"};
    // The index of a button is the level number that print sends, and rptReport_::headings picks
    // its texts by the same number. The third caption goes out as level 2, for instance, so these
    // captions and that table must stay in the same order.
    for (int i = 0; i < 5; ++i) {
        Option2[i] = new QRadioButton(QString::fromUtf8(captions[i]), levels);
        Option2[i]->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        ll->addWidget(Option2[i]);
    }
    // Radio buttons under one parent exclude each other, so with one checked from the start print
    // finds a level.
    Option2[0]->setChecked(true);
    top->addWidget(levels);

    auto* codes = new QGridLayout;
    const auto codeRange = [&](int row, const char* caption, QLineEdit*& from, const char* fromName,
                               QLineEdit*& to, const char* toName) {
        from = new QLineEdit(this);
        from->setObjectName(QString::fromLatin1(fromName));
        to = new QLineEdit(this);
        to->setObjectName(QString::fromLatin1(toName));
        codes->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        codes->addWidget(from, row, 1);
        codes->addWidget(new QLabel(QStringLiteral("تا"), this), row, 2);
        codes->addWidget(to, row, 3);
    };
    codeRange(0, "كد كل از :", txtCol1, "txtCol1", txtCol2, "txtCol2");
    codeRange(1, "كد معين از:", txtMoin1, "txtMoin1", txtMoin2, "txtMoin2");
    codeRange(2, "كد تفضيلي از:", txtTafzil1, "txtTafzil1", txtTafzil2, "txtTafzil2");
    codeRange(3, "كد مركزارزش از:", txtArzesh1, "txtArzesh1", txtArzesh2, "txtArzesh2");
    top->addLayout(codes);
    // This has to follow the codeRange calls, because codeBoxes returns the current pointers and
    // they are null until then.
    for (QLineEdit* box : codeBoxes())
        box->installEventFilter(this);

    cmdReport = new QPushButton(QStringLiteral("گزارش"), this);
    cmdReport->setObjectName(QStringLiteral("cmdReport"));
    top->addWidget(cmdReport, 0, Qt::AlignLeft);
    connect(cmdReport, &QPushButton::clicked, this, &frmRepAccRemCompare::print);
    setFixedSize(520, 560);
}

void frmRepAccRemCompare::load() {
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

// compareRanges reads this list by position, lower box then upper box for each pair, so the order
// here decides which range a code lands in.
std::array<QLineEdit*, 8> frmRepAccRemCompare::codeBoxes() const {
    return {txtCol1, txtCol2, txtMoin1, txtMoin2, txtTafzil1, txtTafzil2, txtArzesh1, txtArzesh2};
}

// The code boxes take digits (Persian and Arabic-Indic ones written as ASCII) and Backspace.
bool frmRepAccRemCompare::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        // Control characters such as Backspace are not printable and pass through to the box.
        // Ctrl+V passes as well, so pasted text is not filtered here and is first checked for
        // digits in print.
        if (text.size() == 1 && text[0].isPrint()) {
            if (isAnyDigit(text[0])) box->insert(QString(asciiDigit(text[0])));
            // A printable key ends here even when it was a digit: insert has already put it in,
            // replacing any selected text, and passing the key on would type it a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmRepAccRemCompare::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 &&
        !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        ShowHelpTopic(QStringLiteral("Html\\Re Compare Mande Hesab.htm"));
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmRepAccRemCompare::print() {
    // Clearing first means that a refused attempt leaves strWhere empty and not holding the ranges
    // of an earlier print.
    strWhere.clear();
    for (JalaliDateControl* d :
         {JalaliDateControl11, JalaliDateControl12, JalaliDateControl21, JalaliDateControl22})
        if (d->text() == JalaliDateControl::kNoDate) {
            TemplateMsgBox(QStringLiteral("بازه زماني را وارد كنيد"), mb::Exclamation,
                           QStringLiteral("هشدار"), this);
            return;
        }
    QStringList texts;
    for (QLineEdit* box : codeBoxes())
        texts << box->text();
    // The boxes go over as typed; trimming and the change to ASCII digits happen in compareRanges,
    // so the result may differ from what the boxes show.
    const CompareRanges ranges = compareRanges(texts);
    if (!ranges.refusal.isEmpty()) {
        TemplateMsgBox(ranges.refusal, mb::Exclamation, QStringLiteral("هشدار"), this);
        return;
    }
    strWhere = ranges.ranges;
    layouts::CompareRequest r;
    r.from1 = JalaliDateControl11->text();
    r.to1 = JalaliDateControl12->text();
    r.from2 = JalaliDateControl21->text();
    r.to2 = JalaliDateControl22->text();
    for (int i = 0; i < 5; ++i)
        if (Option2[i]->isChecked()) r.level = i;
    r.strWhere = strWhere;
    // The report keeps its own copy of the request, so later changes in this window do not reach a
    // report already opened. Ownership of the report passes to ShowReport.
    ShowReport(std::make_unique<layouts::rptReport_>(r));
}

} // namespace reports
