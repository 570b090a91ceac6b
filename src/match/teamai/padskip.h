// Whether a player asked to skip the running scene.
#pragma once

// 1 when a bound pad (or, online, the peer) pressed the skip button.
int taiAnyPadSkip();
