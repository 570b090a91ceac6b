// Services of the screens around a match: the stamina the players on the
// pitch win back at the break, a competition counter's default by game mode,
// and the display hook of the video-rate switch.
#pragma once
#include <cstdint>

// The gain of one player at the break (K: 19 after the first half, 15 after
// the second); 0 for a full stamina below 100, which has no recovery.
int32_t mtRecoveryGain(int32_t fullStamina, int32_t current, uint32_t ability, uint32_t condition, int32_t k);
void mtIntervalRecovery();
uint8_t cmpDefaultCounter();
void mnVideoRateHook();
extern uint32_t mnVideoDisplayCode;  ///< what the platform's display-mode hook was last given
