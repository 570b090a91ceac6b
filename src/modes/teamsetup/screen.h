// The team set-up screen as the match modes run it, and the preparation of
// both sides' team records for a match.
#pragma once
#include <cstdint>

void tsLoadScreenResources(const void* area, int fontSlotFlag);
void tsScreenPrepare();                    // the screen's result word cleared
void tsScreenStart(uint32_t kind, int32_t cover);
int tsScreenStep();                        // non-zero once the players have left it
void tsRequestClose();                     // asks the screen to close; it finishes on its next step
void tsCommitScreen();                     // the screen's results onto both match sides
void tsBuildMatchTeamRecords();            // both sides' team records for the match
void tsApplySideTactics(int side, const uint8_t* teamRecord, int kind);
int tsScreenInterimRuns();                 // tests: screens started so far
uint32_t tsScreenInterimLastKind();        // tests: what the last start and load were told
int32_t tsScreenInterimLastCover();
const void* tsScreenInterimLastArea();
void tsScreenInterimReset();               // tests
