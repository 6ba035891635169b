#pragma once

#include <QList>
#include <QString>

namespace server {

// Conditions: a VoucherConditions or ReportConditions value (server/api/VoucherConditions.h,
// server/api/ReportConditions.h), never SQL text.
enum class ParamType { Bool, Int16, Int32, Int64, Money, Double, Text, Binary, DateTime, Conditions };

// One parameter of a stored procedure, in parameter order.
struct ParamDef {
    QString name;
    ParamType type = ParamType::Text;
    bool output = false;
};

// The parameter list of the procedure of that name (without regard to case, a leading "dbo."
// ignored), or nothing when the server has no such procedure.
const QList<ParamDef>* procedureParameters(const QString& name);

} // namespace server
