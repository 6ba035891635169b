/*
 * Lets the user see and change the date before which vouchers are blocked. load has to run after
 * construction to fill the date box through Get_BlockDate; the save button sends the box's text to
 * Set_BlockDate. Both use the base class's call, which shows a failure itself.
 */
#include "periods/windows/frmBlockSanad.h"

#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/NamedControl.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmBlockSanad::frmBlockSanad(QWidget* parent)
    : PeriodWindow("frmBlockSanad", QStringLiteral("بلوكه كردن اسناد"),
                   QStringLiteral("Html\\Locking Asnad.htm"), parent) {
    JalaliDateControl1 = new JalaliDateControl(this);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    cmdSave = named<QPushButton>(this, "cmdSave", QStringLiteral("ذخيره"));
    cmdReturn = named<QPushButton>(this, "cmdReturn", QStringLiteral("بازگشت"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("اسناد قبل از اين تاريخ بلوكه شوند"), this), JalaliDateControl1);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdReturn);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &frmBlockSanad::save);
    connect(cmdReturn, &QPushButton::clicked, this, &QWidget::close);
}

// The date as stored, so that the window tells what blocks the vouchers now.
void frmBlockSanad::load() {
    CenterAndStyleForm(this);
    // The empty slot receives the date from the procedure. When the call fails the box keeps its
    // text.
    QVariantList args{QVariant()};
    if (call(QStringLiteral("Get_BlockDate"), args)) JalaliDateControl1->setText(args.value(0).toString());
}

void frmBlockSanad::save() {
    const QString date = JalaliDateControl1->text();
    // Dates compare as text: one that sorts at or below kNoDate counts as no date and goes out as
    // an empty string.
    QVariantList args{date <= JalaliDateControl::kNoDate ? QString() : date};
    (void)call(QStringLiteral("Set_BlockDate"), args);
}
