// Play situations (level 1 of the sequence state) and their dispatch, offline
// and on the two peers of a network match.
#pragma once
#include <cstdint>

constexpr int MT_SITUATIONS = 33;

enum MatchSituation : uint8_t {
    SIT_KICKOFF = 0,
    SIT_OPEN_PLAY = 1,
    SIT_FREE_KICK = 2,
    SIT_THROW_IN = 3,
    SIT_CORNER = 4,
    SIT_INTERRUPTION = 5,
    SIT_FOUL_WHISTLE = 6,
    SIT_SCRIPTED_STOPPAGE = 7,
    SIT_SHOOTOUT = 8,
    SIT_GOAL_KICK = 9,
    SIT_SCRIPTED_RESTART = 10,
    SIT_REPLAY = 11,
    SIT_FOUL_STOPPAGE = 12,
    SIT_TEAM_AI = 13,
    SIT_HIGHLIGHTS = 14,
    SIT_POST_STOPPAGE_SCENE = 23,
    SIT_PENALTY = 24,
    SIT_CORNER_SCENE = 26,
    SIT_RANDOM_POST_STOPPAGE = 27,
    SIT_PLACED_RESTART = 28,
};

using MtSituationFn = void (*)();

extern MtSituationFn mtHostSituationTable[MT_SITUATIONS];
extern MtSituationFn mtClientSituationTable[MT_SITUATIONS];
extern uint8_t mtSituationChanged;       // set when the situation differs from the last one sent
extern uint8_t mtOutgoingState[3];       // levels 0..2 as last copied for the peer
extern uint8_t mtIncomingSituationCode;  // restart code from the host's packets, cleared every frame

// Offline dispatch of the current situation; nothing above 32.
void mtSituationStep();
void mtHostSituationStep();
void mtClientSituationStep();
void mtBuildSituationTables();
// The routine the offline dispatch runs for a situation, null for none.
MtSituationFn mtSituationHandler(int situation);
// 1 when a scene situation's routine is installed in the scene hook table.
int mtSceneSituationInstalled(int situation);
