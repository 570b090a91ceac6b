// The presentation sequence: the seven-step sequencer that mode 9 and the
// demonstration drive (reset, load, run, unload, persons off, release, idle),
// top-level mode 9 itself, and the weighted pick the presentation's motion
// lists share.
#pragma once
#include <cstdint>

// The sequencer's steps, each named with its number.
enum : uint8_t {
    FLOW_STEP_0_RESET = 0,
    FLOW_STEP_1_LOAD = 1,
    FLOW_STEP_2_RUN = 2,
    FLOW_STEP_3_UNLOAD = 3,
    FLOW_STEP_4_PERSONS_OFF = 4,
    FLOW_STEP_5_RELEASE = 5,
    FLOW_STEP_6_IDLE = 6,  ///< terminal: the host watches for it and clears FlowStep
};
constexpr int FLOW_STEPS = 7;

// The states of mode 9 (level 1 of the mode stack), each named with its number.
enum : uint32_t {
    M9_0_ENTER = 0,           ///< the script chosen from the match, camera kind 2
    M9_1_CHOOSE = 1,          ///< match variant 4; game modes 5 and 7 only show the stadium
    M9_2_STADIUM_VIEW = 2,    ///< the plain stadium view is set up
    M9_3_GROUP = 3,           ///< the presentation's data group
    M9_4_WAIT_FILES = 4,
    M9_5_SEQUENCE = 5,        ///< the sequencer runs until its step 6
    M9_6_VIEW = 6,            ///< the stadium view until pad 0 presses confirm
    M9_7_DONE = 7,
    M9_8_DONE = 8,
    M9_9_BALL = 9,            ///< the ball made active for the match
    M9_10_START_MATCH = 10,   ///< mode 8 with the short load
    M9_11_DIRECT = 11,        ///< the start-up selector's direct entry: the match data group
    M9_12_DIRECT_TEAMS = 12,  ///< then the teams are prepared as the main menu would
};

int mmFlowStep();  // one step of the sequencer; the step routine's answer
void mmMode9Handler();

int mmFlowStepReset();
int mmFlowStepLoad();
int mmFlowStepUnload();
int mmFlowStepPersonsOff();
int mmFlowStepRelease();

// A pick from a list of percentage weights: the first entry whose running sum
// passes a roll of 0..99. A list whose weights sum below 100 takes its first
// entry on a roll past the sum, so a miss never yields an entry outside the list.
int mmPresWeightedPick(const uint8_t* weights, int count);
// Each person's presentation word, cleared when the persons are handed back.
extern uint32_t mmPresPersonWords[23];
int mmPresWeightedPickRoll(const uint8_t* weights, int count, uint32_t roll);
