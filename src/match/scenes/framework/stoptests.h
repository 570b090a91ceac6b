// The stoppage tests the commentary asks of the play situations: is play
// stopped, is the restart one it leaves alone, and how far the foul
// stoppage's scene has come.
#pragma once

int plStoppageActive();
int plRestartNoComment();
int plSituation6Stage4();
int plSituation30Stage4();
int plSituation32Stage3();
int plSituation16Stage3();
int plSituation6FlagBit0();      // the foul scene's end is armed
int plSituation6FlagNegative();  // the referee's part of it is done
int plSituation6Stage3Clear();
int plRefereeStep15();
int plRefereeStep9();
// The foul stoppage's decision (1 free kick, 2 warning, 3 yellow, 4 red) and its card scene 0..9.
int plFoulDecision();
int plFoulCardScene();
// The restarts being set: a corner (test A), a goal kick (B), a throw-in (C).
int plRestartTestA();
int plRestartTestB();
int plRestartTestC();
