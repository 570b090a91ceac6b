// Whether the jockeying closer stops holding off and engages: the slide, the
// block, the pad's command, the chase (state 15), the run (state 1) or a
// tackle, by level and tackling skill.
#pragma once
#include <cstdint>

// 1 when something was started or the person must not be driven further this
// frame; aim the facing aim of the jockey.
int st22TryEngage(int person, uint32_t aim);
