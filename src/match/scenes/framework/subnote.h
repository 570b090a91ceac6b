// The substitution note: what the pending substitution is about, kept while a
// substitution is pending or its scene runs, and the queries that read it.
#pragma once
#include <cstdint>

// Flag bits of the note.
enum : uint16_t {
    SUBNOTE_PLAY_SCENE = 0x1,
    SUBNOTE_SIDE0_PENDING = 0x2,
    SUBNOTE_SIDE1_PENDING = 0x4,
    SUBNOTE_INJURED_OFF = 0x8,
    SUBNOTE_FORCED_OFF = 0x10,
    SUBNOTE_OFF_UNUSABLE = 0x20,
    SUBNOTE_TIRED_OFF = 0x40,
    SUBNOTE_SIDE1_CHOSEN = 0x80,
    SUBNOTE_SIDE_LEADS = 0x100,
    SUBNOTE_FIRST_IN_STATUS = 0x200,
    SUBNOTE_OFF_STATUS = 0x400,
    SUBNOTE_CODE5_FROM_IN = 0x800,
};

struct SubstitutionSceneNote {
    uint16_t flags;
    int8_t slotOff;  // roster slots are read signed, as their absolute value
    int8_t slotOn;
    uint8_t positionOff;
    uint8_t positionOn;
    int8_t pending[2];  // pending substitutions of side 0 and side 1
};
static_assert(sizeof(SubstitutionSceneNote) == 8, "substitution note layout");

// The note and the fade-result byte live in fixed storage; the present flags
// stand for the two records existing.
extern SubstitutionSceneNote SubNote;
extern uint8_t SubNotePresent;
extern uint8_t SubNoteFadeByte;
extern uint8_t SubNoteFadePresent;
// Creates both records zeroed, or clears them when they exist.
void scrSubNoteOpen();

// The bytes of the substitution work the clear resets.
struct SubstitutionWorkHead {
    uint8_t style[2];   // 255 none
    uint8_t motionSet;  // 160 none
    uint8_t shotChoice;
    uint8_t shotIndex;
};
extern SubstitutionWorkHead SubstitutionWork;

int scrSubNotePlayScene();
int scrSubNoteSideSubstitutes(int side);
int scrSubNotePendingCount(int side);
int scrSubNoteChosenSide();
int scrSubNoteSlotOff();
int scrSubNoteSlotOn();
int scrSubNotePositionOn();
int scrSubNoteInjuryCase();
int scrSubNoteForcedCase();
int scrSubNoteUnusable();
int scrSubNoteTiredLeaderCase();
int scrSubNoteIncomingStatusCase();
int scrSubNoteCode5();
int scrSubNoteFadeResult();
// Styles none, no motion set, shot 0; the note and the fade byte gone.
void scrSubstitutionClearWork();
