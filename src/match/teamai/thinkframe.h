// The team AI's staggered thinking: each person thinks once every 22 frames.
#pragma once

int taiIsThinkFrame(int person);
