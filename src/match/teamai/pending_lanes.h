// Team AI services the pass choice needs before the team AI builds them.
#pragma once
#include <cstdint>

// Ends the plan and asks for a kick of the kind (16384 pass, 8192 long pass,
// 4096 ball into the path, 32768 shot) toward the target person (below 23);
// mode 254 with the long pass: into space, no receiver.
void aiSetKickToward(int person, int target, int mode, uint32_t heldCommand);
extern uint8_t PreferredReceiver[2];

// The least kick request's record, for tests: the calls and the latest request.
struct TaiInterimKick {
    uint32_t count, target, command;
    uint8_t mode;
};
extern TaiInterimKick taiInterimLastKick;  // per team: the player the side likes to find, 0 none
