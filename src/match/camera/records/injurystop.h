// The injury stoppage: play stops for a player who has lain on the pitch too
// long, with the stoppage data the restart after it reads.
#pragma once
#include <cstddef>
#include <cstdint>

#include "net/transport/snapshot.h"

struct MtSnapBlock;

// The stoppage data of the injury stop (the restart point itself is the
// match's RestartPoint). Part of the match snapshot.
struct InjuryStoppageData {
    uint8_t injuredPerson;  // the player who lay longest, 0 none
    uint8_t restartKind;    // 2 when the restart's half is the injured player's side, else 1
    uint8_t armed;          // 1 once play was stopped for him
    uint8_t spare;
    uint32_t word;          // cleared at the stoppage
};
static_assert(sizeof(InjuryStoppageData) == 8);
extern InjuryStoppageData injStoppage;
void injStoppageReset();  // match start
int injStoppageSnapBlocks(MtSnapBlock out[1]);

// injCheckStoppage (stoppage.h) is the stop chain's check.
// The last active player of the side whose half holds the restart point:
// 11 .. 1 for a point at x < 0, 22 .. 12 otherwise; 1 or 12 when none is active.
int spLastActiveOfHalf();
// Online: 1 once the peer reports the injury stop (situation 30) or its restart (28).
int injPeerInStop();
// Online: the host's stop state for the peer (packet type 27).
void injSendStopState();
// Situation 28, the restart after the stop (declared in camera.h, where the
// match core's situation table finds them): its first step gives the restart
// to the last active player of its half with everybody to his place and 20
// of stoppage time (a side that cannot go on, or substitutions to wait for,
// come first); its preparation waits while the players still walk, then
// loads the set-piece bank, turns the restart's overlay off and goes on to
// the set-up.

// The stop state as a client receives it (packet type 27, after the message
// header): every field checked, none trusted for being the peer's.
constexpr size_t INJ_STOP_PACKET_BYTES = 836;
constexpr uint16_t INJ_STOP_PACKET_TYPE = 27;
constexpr size_t INJ_STOP_BALL_BYTES = 124;
constexpr int INJ_STOP_PERSONS = 23;
constexpr float INJ_STOP_POINT_LIMIT = 16384.0f;  // a restart point lies on or by the pitch
struct InjuryStopPacket {
    uint16_t seq;    // the sender's sync sequence number
    uint16_t check;  // the random check value (its complement followed it)
    float restartX, restartZ;
    uint32_t clock;  // remaining ticks of the period
    uint8_t actionState[INJ_STOP_PERSONS];
    uint8_t actionStep[INJ_STOP_PERSONS];  // low bytes
    uint8_t ball[INJ_STOP_BALL_BYTES];     // the network layer's ball block, as sent
    uint8_t shown[INJ_STOP_PERSONS];       // 0: the sender had the person hidden (an all-zero block)
    NetPersonSnapshot persons[INJ_STOP_PERSONS];
};
// 1 and out filled when in is a sound stop state: its exact length, type 27,
// the check value's complement, a finite restart point by the pitch, a clock
// within the period's ticks, the zero pad, and person blocks that are either
// empty or carry the facing's high byte and a zero spare byte; else 0 and out
// untouched.
int injReadStopState(const uint8_t* in, size_t len, uint32_t periodTicks, InjuryStopPacket* out);
