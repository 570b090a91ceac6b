// The overlay's two substitution displays: the caption (slot 6) shows up to
// two substitutions as they happen, each with the side's emblem, the player
// going off and the player coming on; the summary (slot 5) shows, for each
// side in its own box, the players who came on and those who went off.
// Both are driven by request words 1 and 40.
#pragma once
#include <cstdint>

constexpr int HUD_SLOT_SUBS_SUMMARY = 5;
constexpr int HUD_SLOT_SUBS_CAPTION = 6;
constexpr int HUD_SUBS_CAPTION_MOST = 2;  ///< substitutions one caption shows
constexpr int HUD_SUBS_LIST_MOST = 7;     ///< players per list of the summary
constexpr uint8_t HUD_SUBS_IDLE = 255;

// The request flags of both displays.
enum : uint32_t {
    HUD_SUBS_PENDING = 1u << 0,
    HUD_SUBS_SHOWN = 1u << 1,
    HUD_SUBS_REAPPLY = 1u << 2,
    HUD_SUBS_VISIBLE = 1u << 3,
};

struct HudSubsCaptionView {
    uint8_t built, state;
    uint32_t flags;
    int32_t rowCount[2];
    uint8_t rows[2][3];  ///< row 0 and row 1 squad slots
    uint8_t sides[3];
    int16_t fade;
    int step;            ///< the layout step: the larger row count - 1
};
struct HudSubsSummaryView {
    uint8_t built;
    uint32_t flags;
    int32_t onCount, offCount;
    uint8_t on[HUD_SUBS_LIST_MOST], off[HUD_SUBS_LIST_MOST];
    int16_t fade;
    int step;
};
const HudSubsCaptionView& hudSubsCaptionView();
const HudSubsSummaryView& hudSubsSummaryView(int instance);
int hudSubsSummarySide(int instance);  // the side the instance shows (0 on the left)
// The texts a caption row or a summary list shows (tests read them).
const char* hudSubsCaptionText(int sub, int row, int number);
const char* hudSubsSummaryText(int instance, int list, int n);
// What a text part of a built box shows, and its colour; null when none.
const char* hudSubsCaptionPartText(int part, uint8_t rgba[4] = nullptr);
const char* hudSubsSummaryPartText(int instance, int part, uint8_t rgba[4] = nullptr);

void hudSubsCaptionInstall();
void hudSubsCaptionSet(int count, const uint8_t* sides, const uint8_t* row0, const uint8_t* row1);
void hudSubsCaptionShow();
void hudSubsCaptionHide();
void hudSubsCaptionEnd();
void hudSubsCaptionExit();

void hudSubsSummaryInstall();
void hudSubsSummaryFill();
void hudSubsSummaryShow();
void hudSubsSummaryHide();
void hudSubsSummaryExit();

void hudSubsReset();  // tests
