// Least bodies of the match-state bytes the scene programs share, until the
// match core keeps them: nothing blocks or skips a scene, and no player is
// flagged to leave injured.
#include "match/core/pending_scene.h"

uint32_t MatchResultSceneDone;
uint8_t MatchSceneBlocked;
uint8_t MatchSceneBusy;
uint8_t MatchSkipResult;
uint8_t MatchBallHidden;
uint8_t MatchShootoutFlag;

int mtSquadMustLeaveInjured(const SquadParamRecord*) { return 0; }
int mtSquadConditionValue(const SquadParamRecord*) { return 0; }
