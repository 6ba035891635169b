#include "server/Procedures.h"
#include "server/Schema.h"

// Each subsystem's schema and procedures; a subsystem adds its line here.
namespace server {

void registerCoreSchemas(QList<SchemaModule>& modules);
void registerCoreProcedures(ProcedureRegistry& registry);

void registerAllSchemas(QList<SchemaModule>& modules) { registerCoreSchemas(modules); }

void registerAllProcedures(ProcedureRegistry& registry) { registerCoreProcedures(registry); }

} // namespace server
