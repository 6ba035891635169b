/*
 * Turns five tick boxes into a string of "1" and "0" characters, one per box by position, and back
 * again. The dialog fills its boxes from the shared gDetailColumnSetting while it is constructed,
 * and only accepting writes a new string there, passes it to the target grid and stores it in the
 * user's settings. Cancelling leaves all three as they were.
 */
#include "vouchers/widgets/adjust.h"

#include "core/windows/NamedControl.h"
#include "core/windows/Modal.h"
#include "vouchers/voucher/EditorGlobals.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace vouchers {

bool columnBoxTicked(const QString& setting, int box) {
    // The length test comes first, so a short setting is never read past its end: with "10", box 1
    // is cleared and box 2 is ticked.
    return box >= setting.size() || setting.at(box) != QLatin1Char('0');
}

QString columnSettingOf(const QList<bool>& ticked) {
    QString s;
    for (bool t : ticked)
        s += t ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace vouchers

adjust::adjust(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("adjust"));
    setWindowTitle(QStringLiteral("تنظيم ستونهاي جدول"));
    setLayoutDirection(Qt::RightToLeft);
    auto box = [this](const char* name, const char* caption) {
        return named<QCheckBox>(this, name, QString::fromUtf8(caption));
    };
    Check1 = box("Check1", "ستونهاي نوع ارز و مقدار آن نمايش داده شوند؟");
    Check2 = box("Check2", "ستونهاي تعدادي نمايش داده شوند؟");
    Check3 = box("Check3", "تاريخ پيگيري نمايش داده شود؟");
    Check4 = box("Check4", "ستون شماره دستور پرداخت نمايش داده شوند؟");
    Check5 = box("Check5", "شماره پيگيري نمايش داده شود؟");
    ok_c = named<QPushButton>(this, "ok_c", QStringLiteral("تاييد"));
    ok_c->setDefault(true);
    cancel_c = named<QPushButton>(this, "cancel_c", QStringLiteral("بازگشت"));
    // Without auto-default, this button doesn't take over Enter when it has the focus; Enter still
    // goes to ok_c.
    cancel_c->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* c : {Check1, Check2, Check3, Check4, Check5})
        layout->addWidget(c);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_c);
    buttons->addWidget(cancel_c);
    layout->addLayout(buttons);

    connect(ok_c, &QPushButton::clicked, this, &adjust::accept);
    connect(cancel_c, &QPushButton::clicked, this, &QDialog::reject);
    // Needs the five boxes to exist already, so it runs last.
    showSetting();
}

void adjust::choose(QWidget* parent, ColumnSettingTarget* target) {
    adjust dialog(parent);
    dialog.frm = target;
    RunModal(dialog);
}

void adjust::showSetting() {
    const QList<QCheckBox*> boxes{Check1, Check2, Check3, Check4, Check5};
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(vouchers::columnBoxTicked(gDetailColumnSetting, i));
}

void adjust::accept() {
    gDetailColumnSetting =
        vouchers::columnSettingOf({Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                                   Check4->isChecked(), Check5->isChecked()});
    // Without a target the choice is still kept in the global and the stored setting.
    if (frm) frm->applyColumnSetting(gDetailColumnSetting);
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Windows+"))
        .setValue(QStringLiteral("WININI/WINKEY+"), gDetailColumnSetting);
    QDialog::accept();
}
