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
};
extern ActInterpreterCalls actInterpreterCalls;
void actInterpreterCallsReset();
