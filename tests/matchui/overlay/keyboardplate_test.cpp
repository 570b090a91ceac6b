// The keyboard player's plate in a whole game started from the menus (the
// keyboard on the first side, the game's own loop with its overlay, pixels
// discarded): through open play the plate over the player the keyboard
// controls is labelled with a name, the pad owner's or the player's own,
// and follows the keyboard's changes of player.
#include <gtest/gtest.h>

#include <string>

#include "match/control/padcontrol.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/plates.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/preset.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/texttexlist.h"
#include "ui/nowloading.h"
#include "ui/resultflow.h"
#include "ui/sprite.h"

namespace {

constexpr int kStageInPlay = 4;
constexpr uint32_t kOpenPlayFrames = 240;
uint32_t gOpenPlay, gNamed, gIcon, gWrongName, gPlayersSeen;
int gLastPerson, gPrevPerson = -1, gPrevSlot = -1;
HostScriptDevice* gKeyboard;
constexpr uint8_t kKeyCross = 0x2d;

void notePlate(uint32_t frame) {
    // Cross now and then: the keyboard's side kicks off when it presses.
    if (gKeyboard) {
        for (uint8_t& k : gKeyboard->keys) k = 0;
        if (sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && frame % 37 < 2) gKeyboard->keys[kKeyCross] = 0x80;
    }
    const bool openPlay = sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && mnNowloadingGetState() == 1 &&
                          mtGetSeqState(SEQ_0_STAGE) == kStageInPlay && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    // The keyboard's controller slot and the player it controlled as the
    // last frame ended: this frame's overlay read that one.
    int slot = -1;
    for (int c = 0; c < PAD_CONTROL_RECORDS; c++)
        if (PadControlRecords[c].padSlot == 0 && PadControlRecords[c].person >= 1 && PadControlRecords[c].person < MT_PERSONS) slot = c;
    const int person = gPrevPerson;
    const int prevSlot = gPrevSlot;
    gPrevPerson = slot >= 0 ? PadControlRecords[slot].person : -1;
    gPrevSlot = slot;
    if (!openPlay || prevSlot < 0 || person < 1) return;
    const Plate& p = hudPlates.plate[prevSlot];
    const PlateSource& src = hudPlates.source[prevSlot];
    if (src.pad != 0 || !p.label) return;
    if (person != gLastPerson) gPlayersSeen++;
    gLastPerson = person;
    if (p.mode == PLATE_LABEL_ICON) {
        gIcon++;
    } else {
        gNamed++;
        const TextTexture* want = p.mode == PLATE_LABEL_OWNER ? lstTextTexListGet(hudTextList(3), 0)
                                                               : hudSquadName(mtPersons[person].team & 1, mtPersons[person].squadSlot);
        if (p.label != want) gWrongName++;
    }
    if (++gOpenPlay >= kOpenPlayFrames) pcPlatform.leaveLoop = 1;
}

TEST(KeyboardPlate, TheKeyboardPlayersPlateShowsHisName) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 0, 1, 0, 1};  // the keyboard on the first side
    pcLaunch.frameLimit = 30000;
    hudResultReset();
    gOpenPlay = gNamed = gIcon = gWrongName = gPlayersSeen = 0;
    gLastPerson = gPrevPerson = gPrevSlot = -1;
    gKeyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    pcFrameObserver = notePlate;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    pcFrameObserver = nullptr;
    gKeyboard = nullptr;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(err, "");
    ASSERT_GE(gOpenPlay, kOpenPlayFrames) << "the keyboard's plate through open play";
    EXPECT_EQ(gIcon, 0u) << "a name, never the pad's bare icon";
    EXPECT_EQ(gNamed, gOpenPlay);
    EXPECT_EQ(gWrongName, 0u) << "the name of the player the keyboard controls";
    EXPECT_GE(gPlayersSeen, 2u) << "the keyboard changed players, and the name with them";
}

}  // namespace
