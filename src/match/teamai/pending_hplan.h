// Team AI checks the receiving decision asks, until their owner lands them.
#pragma once

int aiCheckClearance(int person, int angle);  // true to clear (plan 12)
