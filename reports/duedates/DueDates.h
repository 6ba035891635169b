#pragma once

#include "reports/ReportRows.h"

// The voucher rows of this program whose follow-up date lies in a period and that open-item
// matching has not fully settled, one line per row.
namespace reports {

// gcode, ACC_MAIN_DESC, ACC_AGENT_DESC, ACC_DET_CODE, ACC_DET_DESC, ACC_DOC_TEMP_NO, ISSUE_DATE,
// DESCRIPTION, Debit_Amount, Credit_Amount, Expr2 (matched as the debit row), Expr1 (matched as
// the credit row), Paygiridate; by voucher date.
Statement dueDatesStatement(const QString& from, const QString& to, int fiscalYear);
QStringList dueDatesAmountColumns();

// "از تاريخ " from "تا تاريخ " to, both as "##/##/##".
QString dueDatesPeriodCaption(const QString& from, const QString& to);

} // namespace reports
