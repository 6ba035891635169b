#pragma once

#include "core/LoginState.h"
#include "platform/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "tests/support/ReportPages.h"

#include <gtest/gtest.h>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// Rows handed to a layout by column name (a column not given is NULL).
inline Recordset rowsOf(const QStringList& columns, const QList<QVariantMap>& rows) {
    server::RowSet set;
    set.columns = columns;
    for (const QVariantMap& r : rows) {
        QVariantList v;
        for (const QString& c : columns)
            v << r.value(c);
        set.rows << v;
    }
    return Recordset(set);
}

using reportpages::texts;

// Layout tests without a database: a company title and the fiscal year 1404, the login state
// cleared after.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLoginState();
        gCompanyTitle = QStringLiteral("شركت نمونه");
        gFiscalYear = 1404;
    }
    void TearDown() override { ResetLoginState(); }
};
