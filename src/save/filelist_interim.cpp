// Least bodies until the save data screens are built. The file list holds one
// entry, the screen the menus registered in the step table (the button
// configuration): running the list runs that screen until it closes. The
// cover is the plain black screen cover; the saving indicator is a flag; the
// service works for pad 0 unless a test says otherwise.
#include "save/filelist.h"

#include "ui/nowloading.h"

namespace {
SvListScreen gScreen;
SvListAbort gAbort;
uint32_t gFlag;
uint32_t gPad;
int gIndicator;
}  // namespace

void svFileListSetScreen(SvListScreen step, SvListAbort abort) {
    gScreen = step;
    gAbort = abort;
}
void svFileListReset() { gFlag = 1; }
uint32_t svFileListScreen() { return gScreen ? (gScreen() != 0 ? 1u : 0u) : 1u; }
int svFileListCover(int) { return mnScreenCoverIn(MN_PICTURE_BLACK); }
uint32_t svFileListGetFlag() { return gFlag; }
void svFileListClearFlag() { gFlag = 0; }
uint32_t svCurrentPad() { return gPad; }
void svSavingIndicatorCreate() { gIndicator = 0; }
void svSavingIndicatorShow(int on) { gIndicator = on ? 1 : 0; }
void svSavingIndicatorFree() { gIndicator = 0; }
int svInterimSavingIndicatorShown() { return gIndicator; }
void svInterimSetCurrentPad(uint32_t pad) { gPad = pad < 8 ? pad : 0; }
void svInterimFileListReset() {
    gScreen = nullptr;
    gAbort = nullptr;
    gFlag = 0;
    gPad = 0;
    gIndicator = 0;
}
