// Tries of the computer's ball holder that the shooting and wing plans ask
// in front of goal: whether a lob over the keeper is on, the turn with the
// ball off the touch line toward the goal, and the pass to a team-mate in
// the attacked third.
#pragma once

// 1 when the keeper stands off his line between the holder and the goal and
// nobody else is in the lane over him.
int taiLobChance(int person);
// Starts the quarter turn with the ball (on-ball move 5) when it brings a
// holder who runs off the goal's way back toward it; 1 when it did.
int taiTurnStep(int person);
// Sets the pass plan to a team-mate in the attacked third who stands nearer
// the goal than the holder; 1 when it did.
int taiAttackThirdPass(int person);

// The team-mate in the attacked third the holder's pass toward the goal
// would find, -1 when none.
int aiFinalThirdReceiver(int person);
// The pass plan to that receiver; one near the goal is queued for the
// shooting approach when the ball reaches him.
void aiPassIntoFinalThird(int person, int receiver);
