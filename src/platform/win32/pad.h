// Pad records.
#pragma once

void padInit();
void padUpdateAll();
