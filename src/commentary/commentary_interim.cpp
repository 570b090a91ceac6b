// Least body until the commentary is built: the fixed table of 6 languages x 3 kinds.
#include "commentary/commentary.h"

int32_t cmtNumberClipBase(uint32_t language, uint32_t kind) {
    constexpr int32_t kNumberBase = 134108;  // first number clip of the speech data
    if (language >= 6 || kind >= 3) return -1;
    if ((language >= 1 && language <= 4) || (language == 0 && kind == 0)) return kNumberBase;
    return -1;
}
