// The pass gauge's charge while the pass button is held.
#pragma once

int actChargePassPower(int person);  // 1 while the gauge still charges
