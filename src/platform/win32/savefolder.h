// Save-folder file layer.
#pragma once

void pcSaveInit();
void pcSaveShutdown();  // releases the files held in memory
