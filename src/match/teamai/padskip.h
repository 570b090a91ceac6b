// Whether a player asked to skip the running scene.
#pragma once

// 1 when a bound pad (or, online, the peer) pressed the skip button.
int taiAnyPadSkip();
// 1 when a bound pad (pad slot 0 when none is bound) pressed the plain skip
// button this frame; online 0.
int taiAnyPadSkipButton();
