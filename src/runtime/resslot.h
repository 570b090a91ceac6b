// Resource slots: one loaded file each.
#pragma once

int resIsLoaded(int slot);
void resRelease(int slot);
