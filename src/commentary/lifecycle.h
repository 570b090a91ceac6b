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
#include "commentary/scene.h"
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

// The player block's entry list: 32 entries after the block's own head
// bytes (byte 2 of the head is the competition's, refreshed at the save).
enum : int {
    CMT_TALLY_MAIN_AT = 48,    // where the block sits in the main record
    CMT_TALLY_ENTRIES_AT = 8,  // where the entry list sits in the block
    CMT_TALLY_ENTRIES = 32,
};
struct CmtTallyEntry {
    uint16_t playerId, appearances;
    uint8_t goals, order;  // order: the squad order the entry was taken from
};
static_assert(sizeof(CmtTallyEntry) == 6);
struct CmtPlayerTally {
    uint8_t tallyEnabled, tallyFlag;
    uint8_t block[CMT_TALLY_BLOCK];
};
static_assert(sizeof(CmtPlayerTally) == 2 + CMT_TALLY_BLOCK);
static_assert(CMT_TALLY_ENTRIES_AT + CMT_TALLY_ENTRIES * 6 <= CMT_TALLY_BLOCK);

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
    CmtSceneRecord scene;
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

// The tally's side for a favour mode: 1 side 0, 2 side 1, else none (-1).
int cmtTallySide(uint32_t favourMode);
// Takes the favoured side's entries from the main record (each one more
// appearance); disabled with no favoured side, no main record, or in a
// friendly, mode five or kind 14. 1 when enabled.
int cmtTallyLoad(CmtPlayerTally* t, const CmtMatchContext* context);
// A goal for each of the side's players who scored, and the block back into
// the main record. 1 when written.
int cmtTallySave(CmtPlayerTally* t, const CmtMatchContext* context);
// The entry of the person's player; 0 when the tally has none.
int cmtTallyFind(const CmtPlayerTally* t, int person, CmtTallyEntry* out);
// The in-play watchers, made again at each kick-off (those of the set still
// alive go first, so no watcher runs twice).
int cmtCreatePlayWatchers();
