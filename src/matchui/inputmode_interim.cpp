// Least body until the match screens are built: nobody sets the byte yet.
#include "matchui/inputmode.h"

uint8_t matchInputMode;
