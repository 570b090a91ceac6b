// Yes-or-no checks of a computer ball holder: turning away from a marker,
// holding the ball up (or standing on it to waste time) and a long pass
// forward to a team-mate.
#pragma once

// 1 when the holder may turn away from the opponents near him.
int aiTurnChanceCheck(int person);
// 1 when the holder should stand with the ball; his commands are then
// cleared (the hold-up keeps the dash bit held). The plans' own hold-up of
// the dribbling plan is a different routine, aiHoldUpCheck.
int taiHoldBallCheck(int person);
// 1 when a long ball from the person to other fits: other far up and central,
// ahead of him and at least 4096 away along the pitch.
int aiLongPassCheck(int person, int other);
