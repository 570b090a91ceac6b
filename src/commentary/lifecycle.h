// The commentary of one match: started and stopped with the match sound,
// ticked once a match frame through the speech hook, its records in one
// work area cleared as a whole when it stops.
#pragma once
#include <cstdint>

#include "commentary/attack.h"
#include "commentary/context.h"
#include "commentary/expect.h"
#include "commentary/goalcall.h"
#include "commentary/playlog.h"
#include "commentary/restartcalls.h"
#include "commentary/run.h"
#include "commentary/shots.h"
#include "commentary/stoppage.h"
#include "commentary/talk.h"
#include "commentary/sched.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"

enum : int {
    CMT_TALLY_BLOCK = 456,  // the main mode record's player block
    CMT_NODE_PAUSE_WATCH = 1,
    CMT_MODE_SCENE = 13,
    CMT_MODE_ONLINE = 15,
    CMT_GAME_MODE_FIVE = 5,
    CMT_GAME_MODE_SHOOTOUT = 7,
};

struct CmtPlayerTally {
    uint8_t tallyEnabled, tallyFlag;
    uint8_t block[CMT_TALLY_BLOCK];
};

struct CmtWorkArea {
    CmtPlayerTally tally;
    CmtMatchContext context;
    CmtTimeMarks marks;
    CmtStanding standing;
    CmtGoalRecord goal;
    CmtPlayLog playLog;
    CmtShotRecord shot;
    CmtRunRecord run;
    CmtKeeperWatch keeper;
    CmtExpectation expect;
    CmtBookingRecord booking;
    CmtRuleRecord rules;
    CmtPressureRecord pressure;
    CmtRestartWatch restart;
    CmtNode pool[CMT_NODES];
};
extern CmtWorkArea CmtWork;

int cmtStart();
int cmtStop();
int cmtRestart();
int cmtTick();
int cmtSetHold(int flag);
uint32_t cmtStartGate();
uint32_t cmtResumeGate();
uint32_t cmtPauseWatch(CmtNode* node);
int cmtRunning();  // the hook is ours
// The in-play watchers, made again at each kick-off (those of the set still
// alive go first, so no watcher runs twice).
int cmtCreatePlayWatchers();
