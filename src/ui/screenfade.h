// The menu framework's screen fade, which waits for the now-loading screen.
#pragma once
#include <cstdint>

// 1 once the fade of that kind has finished, 0 while it is refused or running.
int sprScreenFade(uint32_t kind, uint8_t speed);
