#pragma once

#include "core/LoginState.h"
#include "platform/report/ReportViewer.h"
#include "reports/ReportWindows.h"
#include "reports/selection/ReportSelection.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"

// The report windows over the demo company and two stored vouchers: the cash box 10101 debited
// 2,500 against 40101 in Farvardin, and 10201 (detail 0101) debited 700 against the cash box in
// Ordibehesht. The special voucher types' settings name types 2, 3 and 4; one has no row.
class ReportWindowTest : public EditorCommandsTest {
protected:
    void SetUp() override {
        EditorCommandsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerReportWindows();
        setPreference(QStringLiteral("EftetahCode"), QStringLiteral("2"));
        setPreference(QStringLiteral("EkhtetamCode"), QStringLiteral("3"));
        setPreference(QStringLiteral("BastanCode"), QString(), false);
        setPreference(QStringLiteral("BahaCode"), QStringLiteral("4"));
        list = loginAndOpen(1);
        ASSERT_NE(list, nullptr);
        stored(yy() + QStringLiteral("0105"), 2500);
        stored(yy() + QStringLiteral("0210"), 700, QStringLiteral("10201-0101-"), QStringLiteral("10101--"));
    }

    // The logged-in fiscal year for one test, put back as it ends.
    struct FiscalYearFor {
        explicit FiscalYearFor(qint16 year) { gFiscalYear = year; }
        ~FiscalYearFor() { gFiscalYear = saved; }
        qint16 saved = gFiscalYear;
    };

    template <typename Window> Window* open(const char* menu) {
        auto* w = qobject_cast<Window*>(window->openMenuWindow(QString::fromLatin1(menu)));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static void click(FlexGrid* g, int row, int col) {
        g->setRow(row);
        g->setCol(col);
        Q_EMIT g->clicked(g->indexOf(row, col));
    }
    static int rowOf(FlexGrid* g, const QString& code) {
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, 2) == code) return r;
        return -1;
    }
    // The one preview's texts of a control.
    QStringList shown(const char* control) {
        const QList<report::ReportViewer*> opened = previews();
        if (opened.size() != 1) return {QStringLiteral("previews: %1").arg(opened.size())};
        return printed(opened.first(), QString::fromLatin1(control));
    }
    // The codes of a selection table, or "absent".
    static QStringList selectionTable(const QString& table = QStringLiteral("#BalanceCtr")) {
        if (!gMainConn->TempTableExists(table)) return {QStringLiteral("absent")};
        QStringList out;
        const Recordset rs =
            gMainConn->OpenRecordset(QStringLiteral("SELECT Ctr FROM %1 ORDER BY Ctr").arg(table));
        for (const QVariantList& r : rs.rows().rows)
            out << r.value(0).toString();
        return out;
    }

    frmAccountMaster* list = nullptr;
};
