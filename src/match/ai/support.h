// The support runs of a team in possession: forward runs (13), midfield
// runs (15), angles to the holder (17), free space (19), the line probe
// (21), bending runs (22), partner runs (28) and wide runs (34), with their
// mode tests (same: the mode tested is the current one).
#pragma once

void aiBehForwardRun(int person);     // 13
void aiBehMidfieldRun(int person);    // 15
void aiBehSupportHolder(int person);  // 17
void aiBehFreeSpace(int person);      // 19
void aiBehLineProbe(int person);      // 21
void aiBehDiagonalRun(int person);    // 22
void aiBehPartnerRun(int person);     // 28
void aiBehWideRun(int person);        // 34

// Mode 0 always, mode 1 beyond the opponents' line: turn back 1024 ahead.
void aiTurnBackStep(int person, int mode);
bool aiForwardRunTest(int person, int variant);
bool aiForwardRunRoom(int person, int k);
bool aiMidfieldRunTest(int person, int k);
bool aiFreeSpaceTest(int person, int k);
int aiLineProbeTest(int person, int k);
bool aiPartnerRunTest(int person, int k);
bool aiWideRunTest(int person, int k);
// May the person be picked for behaviour 19.
bool aiFreeSpaceEligible(int person);
