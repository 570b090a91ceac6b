// The command interpreter: where every state of a person that has, wants or
// awaits the ball turns the person's command into a change of action state,
// a buffered kick, a turn with the ball, a dribble move or a run-off.
#pragma once
#include <cstdint>

// mode names the calling situation (0..23). 1 when the interpreter took the
// frame (the caller leaves its own processing), 0 otherwise.
uint8_t actDispatchCommand(int person, uint8_t mode);

// The modes of the states that go for, wait for and receive the ball
// (11, 15, 16, 17, 18, 20, 22, 23), dispatched from actDispatchCommand.
uint8_t actDispatchReceiveMode(int person, uint8_t mode);

// The services the interpreter hands a command on to, called through this
// table so that the interpreter's own rules can be tried with chosen answers.
struct ActInterpreterCalls {
    int (*tryBallTurn)(int person);          // 1 when a turn with the ball started
    int (*prepareBufferedKick)(int person);  // 1 when the buffered kick started
    // The team AI's and the strike states' answers the receiving and chasing
    // modes branch on.
    int (*assignBallAction)(int person);                  // 0 when the ball went to another person
    int (*firstTimeStrike)(int person, uint32_t ballDir);  // 1 when a first-time strike took over
    int (*turnWithBall)(int person, uint32_t dir);        // 1 when the touch-and-run started
    int (*pressHold)(int person);                         // state 67 keeps its action
    int (*pressStep)(int person);                         // state 15's chase step acted
    // The first-time ball action a shot command offers (also asked by the
    // kick reader and the buffered shot): the state entered, 10 for a shot
    // request only, -1 for none.
    int8_t (*chooseFirstTimeAction)(int person, uint8_t allowSelf);
};
extern ActInterpreterCalls actInterpreterCalls;
void actInterpreterCallsReset();
