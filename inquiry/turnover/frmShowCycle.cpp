#include "inquiry/turnover/TurnoverRequest.h"

namespace inquiry {

void openTurnover(const TurnoverRequest&) {}

} // namespace inquiry
