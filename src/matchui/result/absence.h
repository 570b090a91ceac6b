// The absence report: before the post-match menu, a dialog for each player
// who is injured or out after the match, side 0 and side 1 by turns; online,
// each such player is also announced to the peer.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

struct MnDialog;
struct SpriteGroup;
struct Sprite2D;

constexpr int HUD_ABSENCE_ROSTER = 23;
constexpr int HUD_ABSENCE_KINDS = 8;  ///< message kinds 1..8
constexpr uint8_t HUD_ABSENCE_SEQUENCE = 7;       ///< the panel's sequence in the result layout
constexpr uint8_t HUD_ABSENCE_LINE_SEQUENCE = 8;  ///< the line's text, which follows the name
enum : uint32_t {
    HUD_ABSENCE_PART_BOX = 0,
    HUD_ABSENCE_PART_TITLE = 1,
    HUD_ABSENCE_PART_EMBLEM = 2,
    HUD_ABSENCE_PART_NAME = 3,
    HUD_ABSENCE_PART_LINE = 4,
};
constexpr uint32_t HUD_ABSENCE_EVENT = 0x11;  ///< the network event of an announced player
constexpr int HUD_ABSENCE_SEND_DELAY = 3;     ///< frames between two announcements
constexpr float HUD_ABSENCE_NAME_GAP = 4;     ///< between the name and the text after it

// Steps of the report.
enum : int32_t {
    HUD_ABSENCE_0_OPEN = 0,
    HUD_ABSENCE_1_NEXT = 1,
    HUD_ABSENCE_2_SHOWING = 2,
    HUD_ABSENCE_3_CLOSING = 3,
    HUD_ABSENCE_4_COMMIT = 4,
};

struct AbsenceMessage {
    TextId title, body;
};
extern const AbsenceMessage hudAbsenceMessages[HUD_ABSENCE_KINDS];

// A visit of the players: side 0 and side 1 by turns for each roster index.
struct AbsenceCursor {
    int32_t index, side;
};

struct AbsenceReportWork {
    int32_t classes[2][HUD_ABSENCE_ROSTER];
    AbsenceCursor report;  ///< the next player to look at for a dialog
    AbsenceCursor send;    ///< the next player to look at for the peer
    int32_t sendDelay;
    int32_t closing;       ///< a key has asked the dialog to close
    int32_t keys[8][2];
    MnDialog* dialog;
    MatchMenuPage panel;
    MatchMenuItem items[2];  ///< the title and the line's text
    SpriteGroup* sprites;
    Sprite2D* emblem;
    Sprite2D* name;
    int32_t shownSide, shownSlot, shownKind;  ///< the player of the open dialog
};

struct AbsenceReportState {
    int32_t step;
    AbsenceReportWork* work;  ///< null between reports
    uint32_t dialogsShown;    ///< since the reset
};
extern AbsenceReportState hudAbsence;

// 0 while the report runs, 1 once every player is told and committed. With
// no absences it ends on its first call, without a dialog.
int32_t hudAbsenceReportStep();
// The message kind of a player of a class (0 none); a kind the table does not
// hold is none.
int hudAbsenceMessageKind(int side, int slot, int absenceClass);
// The network code announcing a player: ((side << 5) | index) << 2 | 1.
uint8_t hudAbsenceSendCode(int side, int index);
// The next player from the cursor with a message, the cursor moved past him;
// 0 when none is left.
int hudAbsenceFindNext(const AbsenceReportWork* w, AbsenceCursor* cursor, int* side, int* index);
int32_t hudAbsenceClose(int pad, int button, int kind, int32_t handle);
void hudAbsenceReset();  // tests
