// Least body until the team AI is built: byte 0 = 1, the button maps in order.
#include "match/teamai/teamai.h"

#include <cstring>

void taiPadSettingsDefault(uint8_t* r) {
    std::memset(r, 0, 54);
    r[0] = 1;
    for (int i = 0; i < 24; ++i) r[2 + i] = static_cast<uint8_t>(i);
}
