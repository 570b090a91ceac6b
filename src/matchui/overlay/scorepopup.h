// Overlay element 16: a box that slides in after a goal with both sides'
// names, emblems and scores, holds, and fades out; and the score snapshot
// the goal scene takes.
#pragma once
#include <cstdint>

struct HudDescriptor;

// The box's descriptor by overlay style and first side, and the place of the
// box for the style (x, y); the descriptor taken is kept.
void resPopupSetStyle(uint32_t style, uint32_t firstSide);
const HudDescriptor* resPopupDescriptor();
float resPopupPosA();
float resPopupPosB();
const HudDescriptor* hudScorePopupDescriptor();  // the one the box was built from (tests)

void hudScorePopupCreate();
void hudScorePopupCreateFixed();
void hudScorePopupRequest(int side);
void hudScorePopupCancel();
void hudScorePopupExpire();
void hudScorePopupFade(int16_t alpha);
void hudScorePopupFadeInOut(int on);
int hudScorePopupOnShow(int flag);
void hudScorePopupEnd();
int hudScorePopupFirstSide();
int hudScorePopupStep();     // 0..8, 8 done; -1 when not created
const char* hudScorePopupText(int n);  // 0, 1 the names of box sides 0 and 1
// The digit a box side shows at a place (0 tens, 1 ones), -1 for none.
int hudScorePopupDigit(int side, int place);
float hudScorePopupDepth();
int hudScorePopupVisible();

void hudScoreSnapshotClear();
void hudScoreSnapshot();
int hudScoreSide1Scored();
int hudScoreLeader();  // 0 side 0 ahead, 1 side 1 ahead, 2 level
extern int32_t hudShownScore[2];
void hudScorePopupReset();  // tests: its boxes went with the heaps
