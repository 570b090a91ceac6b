// What play has earned: the unlock flags of the extras, the special players
// and extra teams bought, the competitions won, the awards given and the
// points, all kept at the start of the system settings block; and the award
// point table with the grant that adds an award's points.
#pragma once
#include <cstdint>

// The records at the start of system block 0, in this order.
struct SystemUnlocks {
    uint32_t unlockWord;       ///< the 18 unlock flags
    uint32_t specialPlayers[4];
    uint32_t extraTeams;       ///< bits 0..6: extra teams 57..63 bought
    uint32_t competitionWins;  ///< one bit per competition type won
    uint32_t awardsGiven[4];   ///< bit k: award kind k granted
    int32_t points;            ///< 0..99999
    uint32_t secondSwitch;     ///< a shop switch
    uint32_t pointsNotice;     ///< 0: awards are added silently
};
static_assert(sizeof(SystemUnlocks) == 56);

constexpr int MM_AWARD_KINDS = 76;
constexpr int MM_AWARD_NONE = 76;
constexpr int MM_AWARD_MATCH = 18;  ///< the repeatable award, never recorded as given
constexpr int32_t MM_POINTS_MOST = 99999;
extern const int16_t AwardPoints[MM_AWARD_KINDS];

// A copy of the records, and the copy written back; false without the block.
bool mmUnlocksRead(SystemUnlocks* out);
bool mmUnlocksWrite(const SystemUnlocks& in);

// Unlock flag n (0..17) of the unlock word.
int mmIsExtraUnlocked(int n);
void mmSetExtraUnlocked(int n, int value);
void mmSetSpecialPlayer(int n);
int mmHasSpecialPlayer(int n);
void mmSetExtraTeamUnlocked(uint32_t team);
// For teams 57..63 the unlock bit of that extra team; 0 otherwise or online.
int mmIsExtraTeamUnlocked(uint32_t team);
void mmAwardMarkGiven(int kind);
int mmAwardIsNew(int kind);
float mmCollectionProgress();

// The grant both award pop-ups share. 1: nothing more to show (refused,
// silent, or the points already at the most); 0: the points changed and the
// notice is on, so the caller shows them. The points before go to *before.
int mmAwardGrant(int kind, bool full, int32_t* before);
// The award of the current competition type, with its pop-up: 1 when done.
int mmAwardCompetitionWin();

// The match-mode shell: 0 offline, else the online match kind.
int mmGetOnlineMatchKind();
// Sets or clears the shell's result-screen bit; answers the bit before.
int mmSetResultScreenFlag(int flag);
// The overlay's two display bytes and the sides' controller indicators.
void mmHudSetDisplayA(uint8_t value);
void mmHudSetDisplayB(uint8_t value);
void mmHudSetPadIndicators(int flag);
