// Scene bytes that other subsystems test and no scene program sets.
#pragma once
#include <cstdint>

// The signed state byte of the stoppage scene that the card query tests for
// a negative value; nothing writes it, so readers see 0.
extern int8_t SceneStateByte;
// The scenes' active byte that holds back a short corner; nothing sets it
// (the replay save only clears it), so readers see 0.
extern uint8_t SceneActiveByte;

// 1 in play situations 7 and 8 while the person's kick motion (216..240) is
// at its strike frame: the shoot-out scenes take the kick from there.
int scnShootoutStrikeFrame(int person);
