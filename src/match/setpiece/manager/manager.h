// The computer side's team manager: replaces injured players, brings fresh
// legs on for tired ones and (through the tactical modes) changes players and
// shape by score and time. It plans on a private copy of the side's roster
// order and shape, queues substitutions into the side's list and publishes
// the copy at the next restart; a plan the team data no longer matches is
// withdrawn.
#pragma once
#include <cstdint>

#include "match/setpiece/manager/posrating.h"

struct CpuTeamManagerRecord {
    uint32_t lastMinute;
    uint32_t lastStoppage;
    uint32_t changeMinute;    // minute of the unpublished plan, 0 none
    uint32_t changeInterval;  // minutes before a new plan may replace it
    uint32_t shapeChanged;
    uint8_t avgCondition;
    uint8_t plannedCount;
    uint8_t plannedIn[7];
    uint8_t plannedOut[7];
    uint8_t snapRoster[32];
    uint8_t snapX[10];
    uint8_t snapY[10];
    uint8_t snapCode[11];
    uint8_t snapFlags[11];    // flag bytes 1..8 of a position as bits 0..7
    uint8_t snapInstr[11];
    uint8_t workRoster[32];
    uint8_t workX[10];
    uint8_t workY[10];
    uint8_t workCode[11];
    uint8_t workFlags[11];
    uint8_t workInstr[11];
};
extern CpuTeamManagerRecord tmCpu[2];

using TmPositionMasks = TmMasks[11];

void tmCpuReset();
int tmCpuPeriodStartAll();
int tmCpuRestartAll();
int tmCpuMinuteCheck(const uint8_t* style, int side);
int tmCpuRestartCheck(int side, const uint8_t* style);
void tmCpuSyncAfterEdit(int side);
int tmCpuBestForKind(int side, int kind);

int tmCpuSideManaged(int side);
int tmCpuPendingConfirmed(int side);
int tmCpuPlan(int side, const uint8_t* style);
int tmCpuDecideTactics(int side, const uint8_t* style);
int tmCpuInjurySubs(const uint8_t* style, int side);
int tmCpuFatigueSubs(const uint8_t* style, int side);
void tmCpuFatigueValues(const uint8_t* style, int side, int out[11]);
// Substitutions to keep back (255: none may be made now); minuteTable null: 1.
int tmCpuSubsToKeep(const uint8_t* style, const uint8_t chance[5], const uint8_t (*minuteTable)[7], int side);
int tmCpuTrySubstitute(const uint8_t* style, int side, int position, const TmMasks& masks);
int tmCpuQueueSubstitution(int side, uint8_t out, uint8_t in);
int tmCpuPlayerEligible(int side, uint8_t slot);
int tmCpuRestrictedOk(uint8_t in, int side, uint8_t out);
int tmCpuInjuryClassOnPitch(uint8_t slot, int side);
void tmCpuUpdateAvgCondition(int side);
void tmCpuBuildPositionMasks(int side, TmMasks out[11]);
// Every squad slot's rating for a code with the given masks (0 for players
// that may not come into it).
void tmCpuRateSquad(const uint8_t* style, int side, const TmMasks& masks, int code, int out[32]);
// One player's rating for a code: stamina percent (100 above 60), halved for a
// severe injury.
int tmCpuRateSlot(const uint8_t* style, int side, uint8_t slot, int code, const TmMasks& masks);
int tmCpuStaminaPercent(int side, uint8_t slot);
void tmCpuCommit(int side);
void tmCpuRollBack(int side);
void tmCpuClearPending(int side);
void tmCpuSnapshot(int side);
int tmCpuSnapshotUnchanged(int side);

// Small shared reads of the working copy.
int tmCpuSubsLeft(int side);  // limit - done - open
int tmCpuWorkPosOf(int side, uint8_t slot);  // roster position 0..31, -1 none
uint8_t tmCpuWorkSlot(int side, int position);
const uint8_t* tmCpuStyle(int side);
