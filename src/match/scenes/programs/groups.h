// The group routines of the players' period-end reactions: two or three
// players meet at set places and play a routine together (team-mates
// congratulate each other, opponents shake hands, a group gathers round one
// player), started by a roaming player or by the manager on a team's behalf.
#pragma once
#include <cstdint>

#include "match/scenes/programs/grouproutines.h"

struct SceneContext;

constexpr int PE_ROUTINE_KINDS = 19;
struct PeriodEndRoutineEntry {
    uint8_t shape;          // 0, 1 two participants (1: the first carries the contact point); 2, 3 three
    uint16_t gait[3];
    uint16_t motion[3];     // routine motion of each place
    uint16_t approach[3];   // 908 walk, 1033 run, 1098: also what follows the routine
    float place[2][2];      // each follower's (dx, dz) in the first participant's frame
    uint16_t facingOff[2];
    uint16_t lead[2];       // frame of the first participant's motion at which follower k starts
    uint16_t arrival[2];    // frame of follower k's own motion at his contact point; 0 the event frame x 2
    uint8_t side[3];        // approach side: 0 met, 1 comes around, 2 walks straight; 255 settled on first use
    float band[2][2];       // each follower's (near, far) distance band
};
extern const PeriodEndRoutineEntry PeriodEndRoutine[PE_ROUTINE_KINDS];

void scrPeriodEndKeeperRoutine(SceneContext* c);
int scrPeriodEndRoutineStart(SceneContext* c, int partnerSide, int kind);
// Partner side 1 the person's own team, 2 the other, any other value both.
int scrPeriodEndFindPartner(SceneContext* c, int partnerSide, int kind);
// 1 when the candidate can take follower 1's place with the person; sets
// the slot's mirror flag.
int scrPeriodEndPartnerTest(SceneContext* a, SceneContext* cand, int kind, int slot);
int scrRoutineInOtherList(const SceneContext* c, int list, int kind);
int scrRoutineAreaClear(const SceneContext* c);
void scrRoutineChooseSides(int kind);
uint8_t scrRoutineSide(int kind, int place);  // after the sides are settled
uint16_t scrRoutineMotion(int slot, int place);
// The forward run of a manager's three-person routine stops after this many
// steps even when the first participant's motion never reaches its point.
constexpr int PE_FORWARD_RUN_MAX = 3600;
