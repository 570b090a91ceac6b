// Least bodies of the pad command slots until player control is built.
#include <cstring>

#include "match/control/control.h"

uint8_t PadCommandSlots[PAD_COMMAND_SLOTS][PAD_COMMAND_BYTES];
void plPadCommandsLoad(const uint8_t record[PAD_COMMAND_SLOTS * PAD_COMMAND_BYTES]) {
    if (record) std::memcpy(PadCommandSlots, record, sizeof PadCommandSlots);
}
void plPadControlUpdate() {}
