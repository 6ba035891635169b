/*
 * Builds the filter windows' boxes and turns what was typed into conditions when the confirm
 * button is clicked. The base window creates the widgets and gathers their contents in input().
 * Each derived apply() passes that to a builder, stops with a message at a bad amount, and
 * otherwise closes, after refilling its target if one is set and Tag fits. The voucher lists'
 * window also replaces the global gDocFilterSql, and does so before the refill. The values of
 * AmountSide serve as array index, button id and caption order at once, so the three must stay in
 * step.
 */
#include "vouchers/filters/FrmFilter_.h"

#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/filters/FilteredVoucherList.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace vouchers;

namespace {

const QString kWarningTitle = QStringLiteral("هشدار");
constexpr int kInfo = mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading;

// filterOpFromText() recognises exactly these texts; an entry added here alone would give no
// operator.
const QStringList kOperators = {QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("="),
                                QStringLiteral(">="), QStringLiteral("<=")};

// An empty pattern leaves the box free text. The validator belongs to the box and is deleted with
// it.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& pattern = QString()) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (!pattern.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    return e;
}

QComboBox* operatorBox(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(kOperators);
    c->setEditable(false);
    c->setCurrentText(QStringLiteral("="));
    return c;
}

// The explicit group is needed because both sets of options share one parent, and Qt would
// otherwise treat all six radio buttons as one exclusive set. Names come out as "Opt(0)" to
// "Opt(2)".
void sideOptions(QWidget* parent, const char* name, QRadioButton* out[3], QHBoxLayout* row) {
    const char* captions[] = {"بدهكار", "بستانكار", "هردو"};
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < 3; ++i) {
        out[i] = new QRadioButton(QString::fromUtf8(captions[i]), parent);
        out[i]->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(out[i], i);
        row->addWidget(out[i]);
    }
}

// Nothing checked is a result of its own, distinct from Both; the builder then settles the side
// and apply() shows it.
std::optional<AmountSide> chosenSide(QRadioButton* const options[3]) {
    for (int i = 0; i < 3; ++i)
        if (options[i] && options[i]->isChecked()) return AmountSide(i);
    return std::nullopt;
}

} // namespace

VoucherFilterWindow::VoucherFilterWindow(const QString& name, bool rowAmounts, AmountSide initialSide,
                                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("محدوده نمايش اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);

    // Eighteen digits at most, so whatever is typed fits a qint64, whose largest value has
    // nineteen.
    const QString digits = QStringLiteral("[0-9]{0,18}");
    // Digits in any of the three forms, separators and up to four decimals.
    const QString amount = QStringLiteral(
        "[0-9\u06F0-\u06F9\u0660-\u0669,\u066C]{0,20}([.\u066B][0-9\u06F0-\u06F9\u0660-\u0669]{0,4})?");
    TxtFSanad = lineEdit(this, "TxtFSanad", digits);
    TxtTSanad = lineEdit(this, "TxtTSanad", digits);
    TxtPrice = lineEdit(this, "TxtPrice", amount);
    CmbPrice = operatorBox(this, "CmbPrice");
    TxtDescription = lineEdit(this, "TxtDescription");
    txtDetailDesc = lineEdit(this, "txtDetailDesc");
    TxtFDate = new JalaliDateControl(this);
    TxtFDate->setObjectName(QStringLiteral("TxtFDate"));
    TxtTDate = new JalaliDateControl(this);
    TxtTDate->setObjectName(QStringLiteral("TxtTDate"));
    // Both dates start as no date, so an untouched range makes no condition.
    TxtFDate->setText(JalaliDateControl::kNoDate);
    TxtTDate->setText(JalaliDateControl::kNoDate);
    CmdTaeed = new QPushButton(QStringLiteral("تائيد"), this);
    CmdTaeed->setObjectName(QStringLiteral("CmdTaeed"));
    CmdTaeed->setDefault(true);
    CmdClose = new QPushButton(QStringLiteral("بازگشت"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    // An auto-default button becomes the dialog's default while it has focus; switching that off
    // keeps the confirm button the default.
    CmdClose->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    // Each grid row is filled left to right in code, and the row++ in its last cell moves on to
    // the next one.
    int row = 0;
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("از سند"), row, 0);
    grid->addWidget(TxtFSanad, row, 1);
    grid->addWidget(label("تا سند"), row, 2);
    grid->addWidget(TxtTSanad, row++, 3);
    grid->addWidget(label("از تاريخ"), row, 0);
    grid->addWidget(TxtFDate, row, 1);
    grid->addWidget(label("تا تاريخ"), row, 2);
    grid->addWidget(TxtTDate, row++, 3);

    grid->addWidget(label("مبلغ سند"), row, 0);
    grid->addWidget(TxtPrice, row, 1);
    grid->addWidget(CmbPrice, row, 2);
    auto* sides = new QHBoxLayout;
    sideOptions(this, "Opt", Opt, sides);
    grid->addLayout(sides, row++, 3);
    // Without row amounts these pointers stay null, which is how input() knows to leave the row
    // fields empty.
    if (rowAmounts) {
        TxtRPrice = lineEdit(this, "TxtRPrice", amount);
        CmbRPrice = operatorBox(this, "CmbRPrice");
        grid->addWidget(label("مبلغ رديف"), row, 0);
        grid->addWidget(TxtRPrice, row, 1);
        grid->addWidget(CmbRPrice, row, 2);
        auto* rowSides = new QHBoxLayout;
        sideOptions(this, "Opt2", Opt2, rowSides);
        grid->addLayout(rowSides, row++, 3);
        choose(Opt2, AmountSide::Both);
    }
    // Only Both is checked beforehand. With Debit, as FrmFilter_ passes, all three options start
    // unchecked and input() reports no side until one is picked.
    if (initialSide == AmountSide::Both) choose(Opt, AmountSide::Both);

    grid->addWidget(label("شرح"), row, 0);
    grid->addWidget(TxtDescription, row++, 1, 1, 3);
    grid->addWidget(label("شرح رديف سند:"), row, 0);
    grid->addWidget(txtDetailDesc, row++, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdTaeed);
    buttons->addWidget(CmdClose);
    grid->addLayout(buttons, row, 0, 1, 4);

    // apply() is pure virtual here, but the lambda calls it only on a click, when the derived
    // window is fully constructed.
    connect(CmdTaeed, &QPushButton::clicked, this, [this] { apply(); });
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come after the last widget is created: it reaches the children that exist now,
    // including those nested inside the date controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    CenterAndStyleForm(this);
}

// Checking one option unchecks the others through their group; an option that was not created is
// passed over.
void VoucherFilterWindow::choose(QRadioButton* const options[3], AmountSide side) {
    if (options[int(side)]) options[int(side)]->setChecked(true);
}

FilterInput VoucherFilterWindow::input() const {
    FilterInput in;
    in.fromNumber = TxtFSanad->text();
    in.toNumber = TxtTSanad->text();
    in.fromDate = TxtFDate->text();
    in.toDate = TxtTDate->text();
    in.headDescription = TxtDescription->text();
    in.rowDescription = txtDetailDesc->text();
    in.amount = TxtPrice->text();
    in.amountOp = CmbPrice->currentText();
    in.amountSide = chosenSide(Opt);
    if (TxtRPrice) {
        in.rowAmount = TxtRPrice->text();
        in.rowAmountOp = CmbRPrice->currentText();
        in.rowAmountSide = chosenSide(Opt2);
    }
    return in;
}

// Enter moves to the next box instead of confirming. Returning true keeps the key from the dialog,
// which would otherwise press its default button; push buttons are exempt and handle the key
// themselves.
bool VoucherFilterWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && !qobject_cast<QPushButton*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    // The amount is typed without separators and shown with them.
    if (watched == TxtPrice && e->type() == QEvent::FocusIn) {
        TxtPrice->setText(TxtPrice->text().remove(QLatin1Char(',')));
    } else if (watched == TxtPrice && e->type() == QEvent::FocusOut) {
        // Text that is no amount stays as typed, so that apply() can still find and report it.
        if (const std::optional<Money> m = parseAmount(TxtPrice->text()))
            TxtPrice->setText(m->toGroupedString());
    }
    return QDialog::eventFilter(watched, e);
}

FrmFilter_::FrmFilter_(QWidget* parent)
    : VoucherFilterWindow(QStringLiteral("FrmFilter_"), true, AmountSide::Debit, parent) {}

// The amount check comes first: on a bad amount the stored row conditions, the list and the open
// window all stay as they were.
void FrmFilter_::apply() {
    const VoucherFilter f = buildVoucherFilter(input());
    if (f.badAmount) {
        TemplateMsgBox(notAnAmountMessage(), kInfo, kWarningTitle, this);
        return;
    }
    gDocFilterSql.clear();
    gDocFilterSql = f.rows;
    // Shows the side the builder settled on, which matters when no option was checked.
    choose(Opt, f.amountSide);
    choose(Opt2, f.rowAmountSide);
    static const QStringList lists = {QStringLiteral("ACOUNTMASTER"), QStringLiteral("ACOUNTMASTERV1"),
                                      QStringLiteral("ACOUNTMASTERN")};
    // With no list set or another Tag the head conditions are not used, yet the row conditions are
    // already stored and the window still closes.
    if (m_list && lists.contains(Tag)) {
        // The conditions go in before the refill, because the list applies them at its next fill.
        m_list->setHeadFilter(f.head);
        m_list->Fillgrid();
    }
    accept();
}

FrmFilter_1::FrmFilter_1(QWidget* parent)
    : VoucherFilterWindow(QStringLiteral("FrmFilter_1"), false, AmountSide::Both, parent) {
    // The turnover window's condition covers the heads and the turnover rows only.
    txtDetailDesc->setEnabled(false);
}

// Works like FrmFilter_::apply(), but the side and the bad-amount flag come back through pointers
// and no global is touched.
void FrmFilter_1::apply() {
    AmountSide side = AmountSide::Both;
    bool bad = false;
    const VoucherConditions where = buildTurnoverFilter(input(), &side, &bad);
    if (bad) {
        TemplateMsgBox(notAnAmountMessage(), kInfo, kWarningTitle, this);
        return;
    }
    choose(Opt, side);
    // Here the Tag must be empty, the reverse of the voucher lists' window; any other Tag closes
    // the window without a refill.
    if (m_target && Tag.isEmpty()) {
        m_target->setMyWhere(where);
        m_target->Fillgrid();
    }
    accept();
}
