// Resident-file preloader.
#pragma once

void sysPreloadStart();
int sysPreloadStep();  // nonzero while files are left
