// Reading a person's command: the pad's (or the computer's) command words
// turned into a command code, the action state to take (255 none); some
// codes mean the reader entered the state itself. And the set-up of a kick
// that was buffered in resumeState while another action ran.
#pragma once
#include <cstdint>

// Command bits of cmdHeld (heldWord) and cmdPressed (commandWord).
constexpr uint32_t CMD_AIM = 0x2;          // analog aim without the stick
constexpr uint32_t CMD_STAY = 0x100;       // held: no command at all
constexpr uint32_t CMD_TURN = 0x200;       // with CMD_DASH held: run off without a kick
constexpr uint32_t CMD_STICK_AIM = 0x400;
constexpr uint32_t CMD_DASH = 0x800;
// The kick buttons, named by the kick kind each asks for with the ball.
constexpr uint32_t CMD_KICK6 = 0x1000;
constexpr uint32_t CMD_KICK9 = 0x2000;     // 8 with the pass assist near the goal
constexpr uint32_t CMD_KICK5 = 0x4000;     // held in a shot: the dribble move
constexpr uint32_t CMD_SHOOT = 0x8000;
constexpr uint32_t CMD_TACKLE = 0x20000;
constexpr uint32_t CMD_CALL = 0x40000;     // held: call for the ball
constexpr uint32_t CMD_ACTIONS = 0xFFF00;  // the pressed bits that ask for an action
constexpr uint8_t CMD_NONE = 255;

uint8_t actReadCommand(int person, int canPlay);
// The reader for the running states: a pad-driven shooter near the attacked
// goal keeps repeating his shot press for a third of a second.
uint8_t actPollCommand(int person);
// Clears the four kick bytes and sets up the aim of the kick in resumeState.
void actStartBufferedKick(int person);
