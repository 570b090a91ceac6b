// The one driver lock: queue push and drain, the server's receive and its
// tick all take it, so no request is half-copied while the tick reads it.
#pragma once
#include <mutex>

extern std::recursive_mutex sndDriverLock;
