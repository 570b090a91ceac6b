// The title's call: the voice clip the title screen plays while it waits for a press.
#pragma once

void sndTitleCallStart();
void sndTitleCallStop();
int sndVoiceBusy();  // 1 while the driver's voice channel is busy
