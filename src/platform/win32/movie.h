// Movie player.
#pragma once

int mvInit();
void mvShutdown();
void mvSetupOpening();
void mvPlayOpening();  // returns when the movie ended or was skipped
