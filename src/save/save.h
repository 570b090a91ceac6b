// Save-service calls made by the boot and the frame.
#pragma once

void svBootInit();      // memory-card library start
void mcStep();          // memory-card command step, once per frame
int svBootCheckStep();  // 1 once the save folders have been examined
int svPlainKitsWanted();  // 1 when the replay-viewing mode asks for plain kits
