// The online match's overlay elements: the pause reservation banner (slot
// 26), the per-peer indicators (slot 25) and the per-side controller label
// (slot 20). Request words 50 to 53 drive them; the banner and the
// indicators are installed only while a network match runs.
#pragma once
#include <cstdint>

#include "ui/tween.h"
#include "matchui/overlay/hudkit.h"

struct Layout2D;

constexpr int HUD_SLOT_CONTROLLER_LABEL = 20;
constexpr int HUD_SLOT_PEER_INDICATORS = 25;
constexpr int HUD_SLOT_RESERVE_BANNER = 26;
constexpr uint32_t HUD_ONLINE_LAYOUT = 0x10201;  ///< the overlay's common layout pack

// The banner: layout 0 the banner, 1 its anchor, 2 the pulsing mark.
enum : int { BANNER_LAYOUT_0_BANNER = 0, BANNER_LAYOUT_1_ANCHOR = 1, BANNER_LAYOUT_2_MARK = 2, BANNER_LAYOUTS = 3 };
constexpr int BANNER_TEXTS = 4;
struct HudReserveBanner {
    uint32_t alive;
    Layout2D* layouts[BANNER_LAYOUTS];
    HudPartArray* texts;
    Tween fade;
    uint32_t shown, side, mark, pending;                           ///< requested
    uint32_t appliedActive, appliedSide, appliedMark, appliedPending;  ///< as last laid out
    uint8_t refresh;
    uint8_t layoutVisible[BANNER_LAYOUTS];  ///< what was last asked of each layout
    uint8_t textsVisible;
    uint8_t markStep;
    int32_t markAlpha;
    int32_t anchorStep;
};
extern HudReserveBanner hudReserveBanner;
// The mark's pulse, kept across banners: counter 0..25, direction +1 or -1.
extern int32_t hudBannerPulseCounter;
extern int8_t hudBannerPulseDirection;

void hudReserveBannerInstall();
void hudReserveBannerSet(int shown, int side, uint32_t mode);
void hudReserveBannerRefresh();
int hudOnlineIndicatorState();  // the shown flag, 0 when not installed

// The indicators: 0 and 2 the two players' reservation counts (shown until
// switched off), 1 and 3 one-second flashes; layout 4 the frame with the
// two count texts.
constexpr int PEER_INDICATORS = 4;
constexpr int PEER_LAYOUTS = 5;
struct HudPeerIndicators {
    uint32_t alive;
    Layout2D* layouts[PEER_LAYOUTS];
    HudPartArray* texts;
    Tween fade[PEER_INDICATORS];
    uint32_t lastMax[PEER_INDICATORS];
    uint32_t maxAlpha[PEER_INDICATORS];
    HudTimer hold[PEER_INDICATORS];
    uint8_t on[PEER_INDICATORS];
    uint8_t latched[PEER_INDICATORS];
    int32_t alpha[PEER_INDICATORS];        ///< each indicator layout's alpha as last set
    uint8_t layoutVisible[PEER_LAYOUTS];
    uint8_t textVisible[2];
    uint32_t built;  ///< bit 0
    uint32_t dirty;  ///< bit 0 a change to apply; bit 1 the layouts were built
    int32_t frameStep;  ///< layout 4's step: 0 beside the score, 2 without it
};
extern HudPeerIndicators hudPeerIndicators;
void hudPeerIndicatorsInstall();
void hudPeerIndicatorSet(int i, int on);

struct HudControllerLabel {
    uint32_t alive;
    HudLayoutBox* box;
    Tween fade;
    uint32_t shown, value;      ///< requested: value is the side 0 or 1, also the layout step
    uint32_t appliedValue;
    uint32_t appliedFlags;      ///< bit 0 visible
    uint32_t textSet;           ///< label texts written (tests)
};
extern HudControllerLabel hudControllerLabel;
void hudControllerLabelInstall();
void hudControllerLabelSet(int shown, int value);
// Which text the label shows for a side: the label test's result (10 when
// no pad's person is the side's shown person) and the text it gives.
int hudControllerLabelTest(int side);
uint32_t hudControllerLabelText(int side);

void hudOnlineElementsReset();  // tests: every record back to zero, the pulse to its start
