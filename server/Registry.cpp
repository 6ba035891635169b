#include "server/Procedures.h"
#include "server/Schema.h"

// Each subsystem's schema and procedures; a subsystem adds its line here.
namespace server {

void registerCoreSchemas(QList<SchemaModule>& modules);
void registerCoreProcedures(ProcedureRegistry& registry);
void registerAuditSchemas(QList<SchemaModule>& modules);
void registerAuditProcedures(ProcedureRegistry& registry);
void registerAccessSchemas(QList<SchemaModule>& modules);
void registerDataViewSchemas(QList<SchemaModule>& modules);

void registerAllSchemas(QList<SchemaModule>& modules) {
    registerCoreSchemas(modules);
    registerAuditSchemas(modules);
    registerAccessSchemas(modules);
    registerDataViewSchemas(modules);
}

void registerAllProcedures(ProcedureRegistry& registry) {
    registerCoreProcedures(registry);
    registerAuditProcedures(registry);
}

} // namespace server
