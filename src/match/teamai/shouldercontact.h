// A receiver's shoulder contact with the nearest opponent as he runs on.
#pragma once

// Feet within 52 of the nearest opponent's: the knock-down decides (1); else 0.
int taiTryShoulderContact(int person);
