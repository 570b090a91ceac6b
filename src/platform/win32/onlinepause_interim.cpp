// Least body until the online pause handling of the platform layer is built:
// the word is only kept.
#include "platform/win32/onlinepause.h"

uint32_t pcOnlinePause;
