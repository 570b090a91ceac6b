// Least bodies of the match-state bytes the scene programs share, until the
// match core keeps them: nothing blocks or skips a scene, and no player is
// flagged to leave injured (the squad's substitution fields, zero until
// set, say so).
#include "match/core/pending_scene.h"

#include "match/core/pending_react.h"

uint32_t MatchResultSceneDone;
uint8_t MatchSceneBlocked;
uint8_t MatchSceneBusy;
uint8_t MatchSkipResult;
uint8_t MatchBallHidden;
uint8_t MatchShootoutFlag;

int mtSquadMustLeaveInjured(const SquadParamRecord* r) { return (mtSquadSubFields(r)->statusBits >> 2) & 1; }
int mtSquadConditionValue(const SquadParamRecord* r) { return mtSquadSubFields(r)->condition & 3; }

uint8_t MatchSkipByte;
uint8_t MatchCrowdByte;
uint8_t ModeFiveMatchFlag;
uint8_t MatchSceneSkipped;
uint8_t MatchInterruptWait;
uint16_t MatchStoppageTime;
uint8_t InjuryFollowUp;

uint32_t ReplayStart;
