// Match-core bytes the pass lane rating and the receiver search read before
// the match core keeps them.
#pragma once
#include <cstdint>

extern uint8_t KickRecordTeamFlag[2];  // per team: the kick record's kick flag
extern uint8_t SideRestartByte[2];     // per side: the restart byte (10 a restart taken short)
