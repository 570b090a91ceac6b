// The ball-carrier run watcher (node 25): it follows one run of the player
// on the ball, how far he has come, how he moved across and which lane he is
// in, and speaks a run phrase (group 21) once he has made ground or cut
// inside, or a support phrase (group 68) when team-mates move up with him.
#pragma once
#include <cstdint>

#include "commentary/matchview.h"
#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_RUN_WATCH = 25,
    CMT_NODE_PHRASE_RUN = 0x80000014,
    CMT_NODE_PHRASE_RUN_SUPPORT = 0x8000002B,
    CMT_RUN_PRIORITY = 8,
    CMT_GROUP_RUN = 21,
    CMT_GROUP_RUN_SUPPORT = 68,
    CMT_BITS_RUN = 32,
    CMT_BITS_RUN_SUPPORT = 24,
    CMT_RUN_COUNT_EVERY = 20,  ///< ticks between counts of the team-mates ahead
};

struct CmtRunLanes {
    uint32_t current, previous, older;
};

struct CmtRunRecord {
    uint8_t runner, valueA, valueB, spoke, started, side;
    uint8_t pad[2];
    uint32_t runPhrases;
    float startX, startZ;
    float backX, backZ;
    float runX, runZ;
    float refX, refZ;
    float refRadiusZ;
    float maxZX, maxZ;
    float minZX, minZ;
    uint32_t forwardClass;  ///< 0 none, 1 from the back point, 2 from the reference point
    uint32_t cutInside;
    CmtRunLanes lanes[2];
    uint8_t spokenSupport[7];
    uint8_t pad2;
    uint32_t spare[5];
};
static_assert(sizeof(CmtRunRecord) == 124);

int cmtRunRecordClear(CmtRunRecord* r);
// Links: 0 the run record.
CmtNode* cmtCreateRunWatcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtRunStart(CmtNode* node);
uint32_t cmtRunTrack(CmtNode* node);
uint32_t cmtRunEnd(CmtNode* node);
uint32_t cmtRunAfter(CmtNode* node);
int cmtRunTurnTest(CmtRunRecord* r, uint16_t heading, float x, float z);
int cmtTeammateOnFarWing(float x, float z, int runner, int* out);
int cmtTeammateLevelCentral(float x, float z, int runner, int* out);
uint32_t cmtPhraseRun(CmtNode* node);
uint32_t cmtPhraseRunSupport(CmtNode* node);
void cmtRunBits(const CmtRunRecord* r, CmtVariantSet* set);
void cmtRunSupportBits(const CmtNode* node, const CmtBallEvent* e, CmtVariantSet* set);
