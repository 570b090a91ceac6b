// The match screens' input mode byte the keyboard layer reads.
#include "matchui/inputmode.h"

uint8_t matchInputMode;
