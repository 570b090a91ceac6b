// The introduction before kick-off: while the match-flow shell shows both
// teams and their line-ups, node 47 follows the shell's presentation phase
// and says each part of the introduction once; node 54 cuts it when the
// shell skips the introduction.
#pragma once
#include <cstdint>

#include "commentary/context.h"
#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_INTRO = 47,
    CMT_NODE_INTRO_CUT = 54,
    CMT_NODE_ATTACK_PHRASE = 37,  ///< held off while the introduction runs
    CMT_INTRO_PRIORITY = 3,
    CMT_NODE_INTRO_TEAMS = 0x80000030,
    CMT_NODE_INTRO_GROUP92 = 0x80000031,
    CMT_NODE_INTRO_KEY_PLAYERS = 0x8000002F,
    CMT_NODE_INTRO_GROUP91 = 0x80000032,
    CMT_NODE_INTRO_GROUP119 = 0x8000003C,
    CMT_GROUP_INTRO_OPENING = 87,
    CMT_GROUP_INTRO_SECOND = 88,
    CMT_GROUP_INTRO_TEAMS = 89,
    CMT_GROUP_INTRO_WEATHER = 90,
    CMT_GROUP_INTRO_FINAL = 91,
    CMT_GROUP_INTRO_LINEUP = 92,
    CMT_GROUP_INTRO_KEY_PLAYERS = 93,
    CMT_GROUP_INTRO_END = 119,
};
// The shell's presentation phases the introduction follows.
enum : int {
    CMT_PHASE_TEAMS_FIRST = 6,    ///< 6..9 show both teams
    CMT_PHASE_TEAMS_LAST = 9,
    CMT_PHASE_LINEUP_FIRST = 15,  ///< 15 and 16 the line-ups
    CMT_PHASE_LINEUP_LAST = 16,
    CMT_PHASE_KEY_PLAYERS = 19,
    CMT_PHASE_FURTHER = 20,
    CMT_PHASE_INTRO_END = 28,
};

int cmtIntroBegin();
int cmtIntroEnd();

uint32_t cmtIntroOpening(CmtNode* node);
uint32_t cmtIntroSecond(CmtNode* node);
uint32_t cmtIntroFollow(CmtNode* node);
uint32_t cmtIntroLate(CmtNode* node);
uint32_t cmtIntroTeams(CmtNode* node);
uint32_t cmtIntroWeather(CmtNode* node);
uint32_t cmtIntroGroup92(CmtNode* node);
uint32_t cmtIntroKeyPlayers(CmtNode* node);
uint32_t cmtIntroGroup91(CmtNode* node);
uint32_t cmtIntroGroup119(CmtNode* node);
uint32_t cmtIntroCutWatch(CmtNode* node);

// The condition bits of groups 87 and 88 from the match context.
void cmtIntroOpeningBits(const CmtMatchContext* c, CmtVariantSet* set);
void cmtIntroSecondBits(const CmtMatchContext* c, int side, CmtVariantSet* set);
