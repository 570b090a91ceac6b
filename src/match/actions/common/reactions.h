// The quick reactions the action states try before their own work: to the
// nearest opponent (turn, shield or one-touch), the tackle or shield of a
// contested ball, the dribble trick on a ball off the ground and the
// clearance wait's answer to a ball that did not come clean.
#pragma once

// A person who is not the ball's owner may react to the nearest opponent; 1 when it acted.
int actEvadeNearestOpp(int person);
// Starts a tackle or a shield; nonzero when it did.
int actTryTackleOrShield(int person);
// Starts a dribble trick on a high or bouncing ball played along direction;
// nonzero when it did. A flag of 0 asks for none.
int plTryDribbleTrick(int person, unsigned direction, int flag);
// The loose-ball action of the clearance wait; non-zero when it acted.
int actTryLooseBallAction(int person);

// The reactions the action states ask for, by table so that a test can see
// which a state asked (the entries default to the routines above).
struct ActReactionCalls {
    int (*evade)(int person);
    int (*dribbleTrick)(int person, unsigned direction, int flag);
};
extern ActReactionCalls actReactionCalls;
void actReactionCallsReset();
