/*
 * Gathers the server's schema modules and stored procedures by calling one registration function
 * after another. modules() in Schema.cpp runs the first list and registry() in Procedures.cpp the
 * second, both once per process on first use. The functions should do no more than fill the list
 * or registry they are given: asking for installSchema() or procedures() from inside one would
 * enter the same std::call_once again and deadlock. Order matters for the schemas, which are
 * installed as they were appended.
 */
#include "server/Procedures.h"
#include "server/Schema.h"

// Each subsystem's schema and procedures; a subsystem adds its line here.
namespace server {

// These declarations are tied to their definitions by the linker alone: a definition in another
// namespace or with another parameter type is a different function, and the call below then fails
// to link.
void registerCoreSchemas(QList<SchemaModule>& modules);
void registerCoreProcedures(ProcedureRegistry& registry);
void registerAuditSchemas(QList<SchemaModule>& modules);
void registerAuditProcedures(ProcedureRegistry& registry);
// The two halves need not come in pairs: this name has no procedure function beside it and is
// called from registerAllSchemas() alone.
void registerAccessSchemas(QList<SchemaModule>& modules);
void registerChartSchemas(QList<SchemaModule>& modules);
void registerChartProcedures(ProcedureRegistry& registry);
void registerVoucherSchemas(QList<SchemaModule>& modules);
void registerVoucherReportSchemas(QList<SchemaModule>& modules);
void registerPaymentOrderSchemas(QList<SchemaModule>& modules);
void registerVoucherProcedures(ProcedureRegistry& registry);
void registerVoucherListProcedures(ProcedureRegistry& registry);
void registerDataViewSchemas(QList<SchemaModule>& modules);
void registerGeneralDescriptionSchemas(QList<SchemaModule>& modules);
void registerGeneralDescriptionProcedures(ProcedureRegistry& registry);
void registerLoginFailureSchemas(QList<SchemaModule>& modules);
void registerLoginFailureProcedures(ProcedureRegistry& registry);
void registerPeriodSchemas(QList<SchemaModule>& modules);
void registerPeriodProcedures(ProcedureRegistry& registry);
void registerFinalDocSchemas(QList<SchemaModule>& modules);
void registerFinalDocProcedures(ProcedureRegistry& registry);
void registerJournalSchemas(QList<SchemaModule>& modules);
void registerJournalProcedures(ProcedureRegistry& registry);
// The reverse case, procedures with no schema function of the same name.
void registerCarryForwardProcedures(ProcedureRegistry& registry);
void registerClosingSchemas(QList<SchemaModule>& modules);
void registerClosingProcedures(ProcedureRegistry& registry);
void registerAnalysisSchemas(QList<SchemaModule>& modules);
void registerTurnoverProcedures(ProcedureRegistry& registry);
void registerAnalysisProcedures(ProcedureRegistry& registry);
void registerCounterAccountProcedures(ProcedureRegistry& registry);
void registerAccountSumsSchemas(QList<SchemaModule>& modules);
void registerBalanceProcedures(ProcedureRegistry& registry);
void registerVoucherSearchSchemas(QList<SchemaModule>& modules);
void registerVoucherSearchProcedures(ProcedureRegistry& registry);
void registerLedgerReportSchemas(QList<SchemaModule>& modules);
void registerLedgerReportProcedures(ProcedureRegistry& registry);
void registerSpecialReportSchemas(QList<SchemaModule>& modules);
void registerSpecialReportProcedures(ProcedureRegistry& registry);
void registerRowSearchSchemas(QList<SchemaModule>& modules);
void registerNoticeProcedures(ProcedureRegistry& registry);
// The monthly trial balances and the comparison of two periods.
void registerMonthlyBalanceProcedures(ProcedureRegistry& registry);
// Comparative trial balances, ledger books, stagnant accounts, accounts against their nature.
void registerComparativeBalanceProcedures(ProcedureRegistry& registry);
void registerLedgerBookProcedures(ProcedureRegistry& registry);
void registerAccountStateProcedures(ProcedureRegistry& registry);
void registerBalanceComparisonProcedures(ProcedureRegistry& registry);
void registerJournalReportSchemas(QList<SchemaModule>& modules);
void registerJournalReportProcedures(ProcedureRegistry& registry);
// Reconciliation and branch reports.
void registerReconciliationSchemas(QList<SchemaModule>& modules);
void registerReconciliationProcedures(ProcedureRegistry& registry);
// The analytic trial balance and ledger by nested levels of items.
void registerAnalyticBalanceProcedures(ProcedureRegistry& registry);
// The ledger book and the voucher summary of one level of items.
void registerManagementReportProcedures(ProcedureRegistry& registry);
// The multi-column trial balances of pairs of levels.
void registerMultiColumnBalanceProcedures(ProcedureRegistry& registry);
// The management reports' selection lists and voucher control list.
void registerManagementSelectionProcedures(ProcedureRegistry& registry);

// installSchema() walks the finished list from front to back and passes over modules of another
// DatabaseKind. A module whose steps use another module's tables must therefore come after it. In
// a new database all steps of an earlier module are applied before the first step of a later one;
// in an existing database just the steps past the stored version run.
void registerAllSchemas(QList<SchemaModule>& modules) {
    registerCoreSchemas(modules);
    registerAuditSchemas(modules);
    registerAccessSchemas(modules);
    registerChartSchemas(modules);
    registerVoucherSchemas(modules);
    registerVoucherReportSchemas(modules);
    registerPaymentOrderSchemas(modules);
    registerDataViewSchemas(modules);
    registerGeneralDescriptionSchemas(modules);
    registerLoginFailureSchemas(modules);
    registerPeriodSchemas(modules);
    registerFinalDocSchemas(modules);
    registerJournalSchemas(modules);
    registerClosingSchemas(modules);
    registerAnalysisSchemas(modules);
    registerAccountSumsSchemas(modules);
    registerVoucherSearchSchemas(modules);
    registerLedgerReportSchemas(modules);
    registerSpecialReportSchemas(modules);
    registerRowSearchSchemas(modules);
    registerJournalReportSchemas(modules);
    // The last module may rely on those of its kind above it. A module's name is the key of its
    // row in SchemaVersion, so a renamed module counts as version 0 and its steps start again from
    // the first.
    registerReconciliationSchemas(modules);
}

// The order does not affect how a procedure is found, except when two functions register the same
// name: ProcedureRegistry::add() replaces the earlier definition without a message, so the later
// call wins.
void registerAllProcedures(ProcedureRegistry& registry) {
    registerCoreProcedures(registry);
    registerAuditProcedures(registry);
    registerChartProcedures(registry);
    registerVoucherProcedures(registry);
    registerVoucherListProcedures(registry);
    registerGeneralDescriptionProcedures(registry);
    registerLoginFailureProcedures(registry);
    registerPeriodProcedures(registry);
    registerFinalDocProcedures(registry);
    registerJournalProcedures(registry);
    registerCarryForwardProcedures(registry);
    registerClosingProcedures(registry);
    registerTurnoverProcedures(registry);
    registerAnalysisProcedures(registry);
    registerCounterAccountProcedures(registry);
    registerBalanceProcedures(registry);
    registerVoucherSearchProcedures(registry);
    registerLedgerReportProcedures(registry);
    registerSpecialReportProcedures(registry);
    registerNoticeProcedures(registry);
    registerMonthlyBalanceProcedures(registry);
    registerComparativeBalanceProcedures(registry);
    registerLedgerBookProcedures(registry);
    registerAccountStateProcedures(registry);
    registerBalanceComparisonProcedures(registry);
    registerJournalReportProcedures(registry);
    registerReconciliationProcedures(registry);
    registerAnalyticBalanceProcedures(registry);
    registerManagementReportProcedures(registry);
    registerMultiColumnBalanceProcedures(registry);
    // A function declared above but left out of this list still compiles; its procedures are then
    // unknown, and callProcedure() refuses them as not found.
    registerManagementSelectionProcedures(registry);
}

} // namespace server
