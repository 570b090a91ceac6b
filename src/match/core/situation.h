// Play situations (level 1 of the sequence state) and their dispatch, offline
// and on the two peers of a network match. Each situation is named once with
// its number in the name; one not named here is a scene's, run by its jump
// hook.
#pragma once
#include <cstdint>

constexpr int MT_SITUATIONS = 33;

enum MatchSituation : uint8_t {
    SIT_0_KICKOFF = 0,                  ///< the kick-off
    SIT_1_OPEN_PLAY = 1,                ///< open play
    SIT_2_FREE_KICK = 2,                ///< a free kick
    SIT_3_THROW_IN = 3,                 ///< a throw-in
    SIT_4_CORNER = 4,                   ///< a corner
    SIT_5_INTERRUPTION = 5,             ///< play interrupted: no routine
    SIT_6_FOUL_WHISTLE = 6,             ///< the whistle for a foul, play stopping
    SIT_7_SCRIPTED_STOPPAGE = 7,        ///< a stoppage the scene scripts run
    SIT_8_SHOOTOUT = 8,                 ///< the penalty shoot-out
    SIT_9_GOAL_KICK = 9,                ///< a goal kick
    SIT_10_SCRIPTED_RESTART = 10,       ///< a restart the scene scripts run
    SIT_11_REPLAY = 11,                 ///< a replay
    SIT_12_FOUL_STOPPAGE = 12,          ///< the stoppage after a foul
    SIT_13_TEAM_AI = 13,                ///< the team AI places the ball
    SIT_14_HIGHLIGHTS = 14,             ///< the highlights
    SIT_15_INJURED_LEAVES_SCENE = 15,   ///< scene: an injured player leaves the pitch
    SIT_16_INJURY_SCENE = 16,           ///< scene: an injured player treated
    SIT_17_SUBSTITUTION_SCENE = 17,     ///< scene: a substitution
    SIT_23_POST_STOPPAGE_SCENE = 23,    ///< scene: after a stoppage
    SIT_24_PENALTY = 24,                ///< a penalty
    SIT_26_CORNER_SCENE = 26,           ///< scene: before a corner
    SIT_27_RANDOM_POST_STOPPAGE = 27,   ///< scene: a random one after a stoppage
    SIT_28_PLACED_RESTART = 28,         ///< a placed restart
    SIT_30_PLAYER_DOWN_SCENE = 30,      ///< scene: a player down
    SIT_32_FOULED_PLAYER_SCENE = 32,    ///< scene: the fouled player lying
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
