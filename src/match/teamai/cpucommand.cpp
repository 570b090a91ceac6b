// The computer's command choice for a person it drives: the command code the
// kick bits its AI pressed this frame ask for, as the command reader gives
// them with the ball; nothing for a pad's player or without a kick pressed.
#include "match/teamai/cpucommand.h"
#include "match/teamai/press.h"
#include <cstdint>
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line

#include "match/actions/command/command.h"
#include "match/control/padcontrol.h"
#include "match/core/person.h"

namespace {

struct KickCode {
    uint32_t bit;
    uint8_t code;
};
// In the reader's order: the shot first, then the kick buttons.
constexpr KickCode kKickCodes[] = {{CMD_SHOOT, 4}, {CMD_KICK5, 5}, {CMD_KICK6, 6}, {CMD_KICK9, 8}, {CMD_TACKLE, 13}};

}  // namespace

int taiPickCpuCommand(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (taiIsHumanControlled(p->index)) return 0;
    for (const KickCode& k : kKickCodes)
        if (p->commandWord & k.bit) return k.code;
    return 0;
}
