// The players of the offside-flag scene (action state 81): the scorer runs
// off to celebrate, his nearest team-mates follow, some nearest opponents
// appeal to the assistant, and everybody walks back to his kick-off place.
#pragma once
#include <cstdint>

struct SceneContext;

void scrOffsidePlayerProgram(int person);
void scrOffsidePlayerStart(SceneContext* c);
// The assistant's place on the touch line level with the last offside line.
void scrAssistantPlace(float* x, float* z);
