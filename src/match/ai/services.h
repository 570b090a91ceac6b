// Small player-AI services other subsystems call: the squad readers the
// squad manager and the player rating use, and the release of the markers of
// a player who has just played the ball.
#pragma once
#include <cstdint>

#include "match/ai/markers.h"

struct PersonRecord;

uint8_t aiSlotPositionRating(int team, int slot, int formationCode);
bool aiSlotCanPlayPosition(int team, int slot, int positionKind);
uint8_t aiConditionLevel(const PersonRecord* person);
bool aiPersonCanPlayPosition(const PersonRecord* person, int positionKind);
// True when another team-mate asking to mark the target is its better marker.
bool aiMarkCoveredByOther(int person, int target);
// The keeper's ball flag of the team decisions: the ball update's reception
// guard while the ball's owner is a goalkeeper (person 1 or 12). The guard
// alone is up for any owner with the ball at his feet.
bool aiKeeperBallUp();
