// Play case notes the body contact and the keeper's saves write, before the
// play case history is kept.
#pragma once
#include <cstdint>

// A ball contact by the person (value: the ball's speed as it met him).
void plRefCaseNoteContact(int person, int32_t value);
// A keeper's play (kind 1 catch, 2 a contact) with the ball's speed.
void plRefCaseNoteKeeper(int person, int32_t kind, int32_t value);
