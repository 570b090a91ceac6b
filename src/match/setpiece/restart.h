// Restart logic the restart situations share: where the ball is placed for
// each restart, which set-piece motion bank the restart needs, and the
// player-availability tests of the restart chain.
#pragma once
#include <cstdint>

constexpr uint16_t SP_BANK_NONE = 65535;
constexpr int SP_BANK_SLOT = 4;  // the resource slot that holds the set-piece motions

// The restart scene's person (255 none) with its kind and variant bytes, and
// the scorer-like scene's person word (255 none): the scene cameras film them.
struct SpScenePersonRecord {
    uint8_t person, kind, variant;
    uint16_t word;
};
extern SpScenePersonRecord spScenePerson;

// The restart ball point of the current situation; other situations leave
// the outputs unchanged.
void taiGetRestartSpot(float* x, float* z, int person);
int taiCheckParamFlags(int person);       // 1 when the player is usable and not unavailable
uint16_t taiRestartBankIndex(int taker);  // the bank the taker's restart needs, SP_BANK_NONE none
uint16_t taiKickoffBankIndex();
// The file id of the bank the current restart needs; 0 when none is needed or
// it is already loaded.
uint32_t taiGetNeededSetPieceBank(int person);
int taiIsSetPieceBankLoaded();
int taiIsGoalKickBankLoaded();  // 1 when the goal kick's extra set is in slot 4
void taiLoadSetPieceBank(uint32_t fileId);
int taiIsRestartSituation();    // 1 for situations 2, 3, 4 and 9
int taiCheckSubstitutionNeed(); // 0, or 1 / 2 as the sides need a substitution
// The bank index 0..159 of the set-piece bank last asked for; 160 none.
extern uint8_t SetPieceBankByte;

// ---- the swap notice ----
// The substitution the notice tells of, as squad record indexes (side x 32 +
// slot); SWAP_NOTICE_NONE when none is pending.
constexpr uint8_t SWAP_NOTICE_NONE = 255;
struct SwapNoticeRecord {
    uint8_t outgoing;
    uint8_t incoming;
};
extern SwapNoticeRecord SwapNoticePending;
// Hides the notice; shows it (1: the incoming player is unavailable, 2: the
// outgoing one is out for 21 days or more) when a pending swap calls for it.
void taiCheckPendingSwapNotice();
// A restart taker's step: hides a shown notice once the restart is near; with
// no notice shown the pending swap is dropped.
void taiUpdateSwapNotice(int person);
int taiSwapNoticeShown();

// ---- the restart chain ----
// Step operations answer 0 = not finished (call again), 1 = finished,
// 2 = finished by the other path; one that changes the situation answers 0.
void taiRequestRestartCamera();
int taiStopRestartIdleMotions();   // 1 when it stopped a waiting motion (the next call answers 0)
void taiApplyKitDetail();
void taiReturnParkedPersons();
// Abandons a match a side cannot go on with: the result is forced.
void taiAbandonMatch();
// The forced result: the flag set by an abandoned match, and its winner
// (non-zero: side 0 wins, 0: side 1 wins). A new match starts with none.
extern uint8_t mtForcedResultFlag;
extern uint8_t mtForcedWinner;
int taiRunRestartHook();           // 1 when no restart hook holds the restart
void taiSetSceneActive(int flag);
void taiShowMatchScene(int flag);
int taiReplaceRestartTaker();      // 1 when the kicker had to be replaced
void taiClearRestartPlacement();
void taiBeginStoppage();
int taiCheckSceneRequest();        // may divert to situation 32
int taiCheckPendingSubstitution(); // 1 go on, 2 substitutions made; may divert to 17
int taiCheckInjuries();            // may divert to situation 16
int taiFinishRedress();            // 1 once the re-dressing is done
void taiStepRestartPlacement();    // one step of bringing everybody to his restart place
void taiPlaceForRestart(int person); // that step's placement of one person
void taiResetAllPersons();         // everybody back to open play; the clock runs again
int taiCheckInjuredLeaves();       // 1 when an injured player leaves the pitch
int taiCheckInjuredLeavesStep();   // may divert to situation 15
// The injury counter at or below which an injured player of the absence
// class leaves the pitch, by the match-length setting.
int taiInjuryLeaveThreshold(int matchLength, int absenceClass);
// The restart services situation 28 calls: substitutions a side cannot go
// on without are handled (the match is abandoned), the stoppage's
// preparation, and nonzero while the players still walk to their places
// (unless the skip byte is set, which lets the restart go on at once).
void spHandleSubstitutions();
void spRestartPrepare();
int spPlayersWalking();
extern uint8_t SetPieceSkipByte;
// The restart hook a scene may install (null: none holds the restart).
extern int (*RestartHook)();
// The presentation bytes the placement and the camera share while a restart
// is prepared, and the persons the chain picks out.
struct RestartPresentationRecord {
    uint8_t level[2];    // 128 at rest, 255 once re-dressed
    uint8_t flag[2];     // flag[0]: the restart is shown (set after re-dressing)
    uint16_t word;
    uint8_t sceneRequest;   // set when a player's fall asks for the scene
    uint8_t injuredPerson;  // the injured player of the last check, 0 none
    uint16_t leavingPerson; // the injured player who leaves, 255 none
    uint8_t bankRefused;    // the last bank asked for cannot be loaded
};
void taiRestartChainReset();  // the match start's values
extern RestartPresentationRecord RestartPresentation;
struct MtSnapBlock;
int taiRestartSnapBlocks(MtSnapBlock out[1]);
// 1 once every player taking part but the kicker stands placed for the restart.
int taiRestartPlacementDone();

extern uint16_t ReturningPerson;
