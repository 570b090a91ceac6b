// The goalkeeper's release of the ball: 0 after a catch, 3 during the
// automatic throw-out, 1 once the release motion has ended.
#pragma once
#include <cstdint>

extern uint8_t KeeperReleaseKind;
