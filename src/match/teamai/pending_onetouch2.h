// The chase's veto the one-touch give-up asks of the team AI, not built yet.
#pragma once

// 1 when the chase should take run mode 1.
int taiRunVeto(int person);
