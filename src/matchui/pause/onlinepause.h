// What the online pause panel shows in each of its states and how it answers
// its pad commands. State 1 asks the local player whether to pause (pauses
// left, yes or no), 2 waits for the peer, 3 resumes, 4 tells that the peer is
// away. A command routine answers 0 nothing chosen, 1 the first choice, 2 the
// second choice or cancel.
#pragma once
#include <cstdint>

#include "ui/onlinepanel.h"

constexpr int ONLINE_PAUSE_STATES = 5;
constexpr int ONLINE_PAUSE_COMMANDS = 6;  ///< decide, back, up, down and two no state uses
enum : int { ONLINE_PAUSE_DECIDE = 0, ONLINE_PAUSE_BACK = 1, ONLINE_PAUSE_UP = 2, ONLINE_PAUSE_DOWN = 3 };
enum : int { ONLINE_ANSWER_NONE = 0, ONLINE_ANSWER_FIRST = 1, ONLINE_ANSWER_SECOND = 2 };
enum : int { ONLINE_COLOUR_HIGHLIGHT = 0, ONLINE_COLOUR_PLAIN = 3 };

using OnlinePauseRoutine = int (*)(OnlinePausePanel* panel);
extern const OnlinePauseRoutine OnlinePauseCommandTable[ONLINE_PAUSE_STATES][ONLINE_PAUSE_COMMANDS];

// State entry routines, called as the panel enters the state.
int hudOnlinePauseAsk(OnlinePausePanel* panel);     // state 1
int hudOnlinePauseWait(OnlinePausePanel* panel);    // state 2
int hudOnlinePauseResume(OnlinePausePanel* panel);  // state 3
int hudOnlinePauseInfo(OnlinePausePanel* panel);    // state 4
int hudOnlinePauseAskFrame(OnlinePausePanel* panel);        // state 1, every frame
int hudOnlinePauseResumeReady(OnlinePausePanel* panel);     // state 3: 1 once the peer need not be waited for
// Command routines.
int hudOnlinePauseDecide(OnlinePausePanel* panel);
int hudOnlinePauseBack(OnlinePausePanel* panel);
int hudOnlinePauseUp(OnlinePausePanel* panel);
int hudOnlinePauseDown(OnlinePausePanel* panel);
int hudOnlinePauseInfoBack(OnlinePausePanel* panel);
void hudOnlinePauseColour(OnlinePausePanel* panel);
// The state's routine for a command; 0 for an empty slot or a state or
// command past the table.
int hudOnlinePauseCommand(OnlinePausePanel* panel, int state, int command);
