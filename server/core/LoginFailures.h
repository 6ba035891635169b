#pragma once

#include <functional>

namespace server {

// How a refused login waits before it answers (milliseconds); tests put their own in place.
using LoginDelay = std::function<void(int milliseconds)>;
void setLoginDelay(LoginDelay delay);

} // namespace server
