/*
 * Keeps a single substitution note and answers questions about it. Opening the note zeroes it and
 * marks it and its fade byte present; the code that fills it must come after that. Clearing the
 * work drops both marks, and from then on the queries return their no-note values.
 */
#include "match/scenes/framework/subnote.h"

#include <cstring>

SubstitutionSceneNote SubNote;
uint8_t SubNotePresent;
uint8_t SubNoteFadeByte;
uint8_t SubNoteFadePresent;
SubstitutionWorkHead SubstitutionWork = {{255, 255}, 160, 0, 0};

namespace {
// This value is non-zero, so a caller must compare with 1 instead of testing for truth.
constexpr int kNoNote = 255;

int bit(uint16_t mask) { return (SubNote.flags & mask) ? 1 : 0; }
// With both the injured and forced flags set, the injury case can hold but the forced case cannot,
// because it lists the injured flag among those that must be clear.
int all(uint16_t set, uint16_t clear) { return (SubNote.flags & set) == set && (SubNote.flags & clear) == 0; }
// The sign is dropped, so -7 and 7 both give slot 7.
int absSlot(int8_t v) { return v < 0 ? -v : v; }
}  // namespace

void scrSubNoteOpen() {
    std::memset(&SubNote, 0, sizeof SubNote);
    SubNotePresent = 1;
    SubNoteFadeByte = 0;
    SubNoteFadePresent = 1;
}

int scrSubNotePlayScene() { return SubNotePresent ? bit(SUBNOTE_PLAY_SCENE) : kNoNote; }
int scrSubNoteSideSubstitutes(int side) {
    if (!SubNotePresent) return kNoNote;
    // A side other than 0 or 1 gives an empty mask and so 0, whereas the pending count below takes
    // every non-zero side as side 1.
    return bit(side == 0 ? SUBNOTE_SIDE0_PENDING : side == 1 ? SUBNOTE_SIDE1_PENDING : 0);
}
int scrSubNotePendingCount(int side) { return SubNotePresent ? SubNote.pending[side == 0 ? 0 : 1] : -1; }
// The note's first byte above 127: flag bit 7.
int scrSubNoteChosenSide() { return SubNotePresent ? ((SubNote.flags & 0xff) > 127 ? 1 : 0) : kNoNote; }
int scrSubNoteSlotOff() { return SubNotePresent ? absSlot(SubNote.slotOff) : kNoNote; }
int scrSubNoteSlotOn() { return SubNotePresent ? absSlot(SubNote.slotOn) : kNoNote; }
// 65535 stands for no note here, and the pending count uses -1.
int scrSubNotePositionOn() { return SubNotePresent ? SubNote.positionOn : 65535; }
int scrSubNoteInjuryCase() {
    return SubNotePresent ? all(SUBNOTE_INJURED_OFF, SUBNOTE_OFF_UNUSABLE) : kNoNote;
}
int scrSubNoteForcedCase() {
    return SubNotePresent
               ? all(SUBNOTE_FORCED_OFF, SUBNOTE_INJURED_OFF | SUBNOTE_OFF_UNUSABLE | SUBNOTE_FIRST_IN_STATUS)
               : kNoNote;
}
int scrSubNoteUnusable() { return SubNotePresent ? bit(SUBNOTE_OFF_UNUSABLE) : kNoNote; }
int scrSubNoteTiredLeaderCase() {
    return SubNotePresent ? all(SUBNOTE_TIRED_OFF | SUBNOTE_SIDE_LEADS,
                                SUBNOTE_INJURED_OFF | SUBNOTE_FORCED_OFF | SUBNOTE_OFF_UNUSABLE)
                          : kNoNote;
}
int scrSubNoteIncomingStatusCase() {
    return SubNotePresent
               ? all(SUBNOTE_OFF_STATUS, SUBNOTE_INJURED_OFF | SUBNOTE_FORCED_OFF | SUBNOTE_OFF_UNUSABLE)
               : kNoNote;
}
int scrSubNoteCode5() { return SubNotePresent ? bit(SUBNOTE_CODE5_FROM_IN) : kNoNote; }
// Without a fade byte the result is 0, the same as a stored 0, so the two cannot be told apart.
int scrSubNoteFadeResult() { return SubNoteFadePresent ? SubNoteFadeByte : 0; }

// Puts back the work values set at start-up: no style (255) for either side and motion set 160.
void scrSubstitutionClearWork() {
    SubstitutionWork.style[0] = SubstitutionWork.style[1] = 255;
    SubstitutionWork.motionSet = 160;
    SubstitutionWork.shotChoice = 0;
    SubstitutionWork.shotIndex = 0;
    std::memset(&SubNote, 0, sizeof SubNote);
    SubNotePresent = 0;
    SubNoteFadeByte = 0;
    SubNoteFadePresent = 0;
}
