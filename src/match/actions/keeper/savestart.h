// The keeper's save decision, which the getting-up states try every frame.
#pragma once

// 1 when the ball needed a save and the save state was started.
int gkStartSave(int person);
