// The commentary's questions to the layers above it, each answered by its
// owner: the match-flow shell's presentation (the introduction follows it)
// and the competition's auto-played scene (the scene mode's triggers). An
// entry left empty answers 0.
#pragma once
#include <cstdint>

typedef int (*CmtAskFn)();
enum : int {
    CMT_ASK_SHELL_MATCH,     ///< a match-flow shell runs this match
    CMT_ASK_SHELL_PHASE,     ///< the event the shell's presentation plays, 0 none
    CMT_ASK_PHASE_DONE,      ///< the shell's current presentation phase is done
    CMT_ASK_INTRO_SKIPPED,   ///< the shell skipped the introduction
    CMT_ASK_SCENE_RUNNING,   ///< the auto-played scene runs
    CMT_ASK_SCENE_TEAM,      ///< the scene's team id
    CMT_ASK_SCENE_TEST_A,    ///< the scene triggers' predicates, positive = fire
    CMT_ASK_SCENE_TEST_B,
    CMT_ASK_SCENE_TEST_C,
    CMT_ASK_SCENE_TEST_D,
    CMT_ASK_SCENE_TEST_E,
    CMT_ASK_SCENE_TEST_F,
    CMT_ASK_SCENE_TEST_A2,   ///< two further scene tests read as condition bits
    CMT_ASK_SCENE_TEST_F2,
    CMT_ASK_STAGE_CODE,      ///< the competition's current stage code 0..14
    CMT_ASK_RULE_BIT26,      ///< the competition's rule bit 26
    CMT_ASK_NET_ACTIVE,      ///< online play is on
    CMT_ASK_WINNER_SCENE,    ///< the competition's winner has a scene of his own
    CMT_ASKS
};
extern CmtAskFn cmtAsks[CMT_ASKS];
int cmtAsk(int which);
// The competition's table holds the team (0 when it does not).
extern int (*cmtAskTeamInTable)(uint32_t team);
