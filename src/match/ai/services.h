// Small player-AI services other subsystems call: the squad readers the
// squad manager and the player rating use, and the release of the markers of
// a player who has just played the ball; the team-mate affinity, the base
// speeds of the extra motions, the command filter of mode five's guided
// steps and the scene word.
#pragma once
#include <cstdint>

#include "match/ai/markers.h"

struct PersonRecord;

uint8_t aiSlotPositionRating(int team, int slot, int formationCode);
bool aiSlotCanPlayPosition(int team, int slot, int positionKind);
uint8_t aiConditionLevel(const PersonRecord* person);
bool aiPersonCanPlayPosition(const PersonRecord* person, int positionKind);
// The chaser choice's test of the side's ball-winner (behaviour 37): sets
// BallWinnerBeatenFlag when the holder has gone past him while enough
// team-mates stand behind the ball. The chaser choice clears the flag.
extern uint8_t BallWinnerBeatenFlag;
void aiBallWinnerBeaten(int person);
// True when another team-mate asking to mark the target is its better marker.
bool aiMarkCoveredByOther(int person, int target);
// The keeper's ball flag of the team decisions: the ball update's reception
// guard while the ball's owner is a goalkeeper (person 1 or 12) not standing
// on it at his feet. The guard alone is up for any owner with the ball at his feet.
bool aiKeeperBallUp();
// 1 when the keeper is the holder standing on the ball at his feet (the
// stand state), not holding it up in his hands.
bool aiKeeperBallAtFeet(int keeper);

// The understanding byte of person a for his team-mate b (a's squad record,
// at b's squad slot); 0 for himself, another team or a person of no team.
int plTeammateAffinity(int a, int b);
// Speed units (4096 a brisk run) of an extra motion's kind; 0 for a kind
// without one and for a motion outside the extra bank.
int32_t motBaseSpeedOfKind(uint16_t motionId);
// Takes from the person's pad words what the guided step (mode five,
// sub-mode 1) does not allow: stepRecord is {value, stop word}.
void plGuidedCommandFilter(const uint32_t* stepRecord, int person);
// The word the scene programs leave for the match.
extern uint32_t SceneWord;
uint32_t scnGetSceneWord();
