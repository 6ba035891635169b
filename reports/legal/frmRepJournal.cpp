/*
 * Lets the user choose a legal book and prints it. The constructor fills the combo box from
 * legalBooks() and ties the button to run(). That method finds the book again by the combo's
 * index, picks the layout and hands it to showRows with the query.
 */
#include "reports/legal/frmRepJournal.h"

#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "reports/legal/Journalrpt1.h"
#include "reports/legal/Journalrpt2.h"
#include "reports/legal/LegalBooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRepJournal::frmRepJournal(QWidget* parent) : ReportWindow("frmRepJournal", QString(), QString(), parent) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("گزارش دفتر قانوني :"), this));
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    // Added in list order with nothing left out, because run() uses the combo index as the
    // position in legalBooks().
    for (const reports::LegalBook& b : reports::legalBooks())
        cmbType->addItem(b.entry);
    row->addWidget(cmbType, 1);
    layout->addLayout(row);
    cmdRun = button("cmdRun", QStringLiteral("اجراي گزارش"));
    layout->addWidget(cmdRun);
    connect(cmdRun, &QPushButton::clicked, this, [this] { run(); });
    cmbType->setCurrentIndex(0);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
    watchKeys();
}

report::ReportViewer* frmRepJournal::run() {
    const int index = cmbType->currentIndex();
    if (index < 0) return nullptr;
    const reports::LegalBook& book = reports::legalBooks().at(index);
    std::unique_ptr<layouts::FramedReport> r;
    if (book.ledger)
        r = std::make_unique<layouts::Journalrpt2>();
    else
        r = std::make_unique<layouts::Journalrpt1>();
    // The title must be set before the call below, which moves the layout out of r and leaves it
    // null.
    r->control(QStringLiteral("lblRep"))->setText(book.title);
    return showRows(std::move(r), reports::legalBookStatement(book, gFiscalYear),
                    {QStringLiteral("Debit"), QStringLiteral("Credit")});
}
