// Yes-or-no checks of a computer ball holder: clearing the ball, crossing
// from the wing, turning away from a marker, holding the ball up (or standing
// on it to waste time) and a long pass forward to a team-mate.
#pragma once
#include <cstdint>

// 1 when the holder (or the receiver about to take the ball) should get rid
// of it: the way along angle (65535: not looked at) is crowded and he stands
// deep, pressed, or with the ball about to run out. Past the open way, a fast
// ball into his box and the deep pressure it draws the team's two tactic
// chances.
int aiCheckClearance(int person, int angle);
// 1 when the holder (or the receiver about to take the ball) should cross
// toward the penalty spot of the attacked goal; the caller then starts the
// wing play. force 1 skips the position limits and crosses with full
// confidence.
int aiCheckCross(int person, int force);
// The kind of the cross (kickChoice 0 aimed, 1 driven, 2 automatic) from the
// team-mates in the box and the room toward the middle; an aimed cross may
// also press CMD_TURN.
void aiChooseCrossKind(int person);

// 1 when the holder may turn away from the opponents near him.
int aiTurnChanceCheck(int person);
// 1 when the holder should stand with the ball; his commands are then
// cleared (the hold-up keeps the dash bit held). The plans' own hold-up of
// the dribbling plan is a different routine, aiHoldUpCheck.
int taiHoldBallCheck(int person);
// 1 when a long ball from the person to other fits: other far up and central,
// ahead of him and at least 4096 away along the pitch.
int aiLongPassCheck(int person, int other);
