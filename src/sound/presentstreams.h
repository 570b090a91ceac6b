// Whether the presentation's sound streams have stopped.
#pragma once

int sndStreamsIdle();  // 1 when idle
