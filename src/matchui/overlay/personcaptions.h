// The overlay's two person captions and its pulse records. The value
// caption (slot 2) shows a player's name and, on request, a number in the
// layout's own format; the selected-player caption (slot 7) shows a player's
// name with his position icon, or the ball's name for person 0. The four
// pulse records are small timers the match starts and polls through request
// word 10.
#pragma once
#include <cstdint>

struct Text2D;

constexpr int HUD_SLOT_VALUE_CAPTION = 2;
constexpr int HUD_SLOT_MARKER_CAPTION = 7;
constexpr int HUD_VALUE_CAPTION_MOST = 199;
constexpr uint32_t HUD_CAPTION_BUILT_STATE = 255;

enum : uint32_t {
    HUD_VALUE_PENDING = 1u << 0,
    HUD_VALUE_SHOWN = 1u << 1,
    HUD_VALUE_NAME = 1u << 2,
    HUD_VALUE_VALUE = 1u << 3,
};
struct HudValueCaptionView {
    uint32_t state;
    uint32_t built;    ///< bit 0 built
    uint32_t request;  ///< HUD_VALUE_*
    uint32_t slot, side;
    int32_t value;
    int16_t fade;
};
struct HudMarkerCaptionView {
    uint32_t state;
    uint32_t built;
    int32_t slot;  ///< -1: the ball
    uint32_t side;
    int32_t icon;  ///< -1: none
    int16_t fade;
};
const HudValueCaptionView& hudValueCaptionView();
const HudMarkerCaptionView& hudMarkerCaptionView();
// The caption's name and value texts (null without a box) and whether each
// is visible.
const char* hudValueCaptionName(int* visible = nullptr);
const char* hudValueCaptionValueText(int* visible = nullptr);
const char* hudMarkerCaptionName(uint8_t rgba[4] = nullptr);
int hudMarkerCaptionIconVisible();  // -1 without a box

void hudValueCaptionInstall();
void hudValueCaptionExit();
void hudMarkerCaptionInstall();
void hudMarkerCaptionExit();
// The dispatch's operations (declared with the other element calls).
void hudValueCaptionShow(int on);
void hudValueCaptionPerson(int person);
void hudValueCaptionValue(int value, int second);
void hudMarkerCaptionShow(int person);
void hudMarkerCaptionHide();

// The pulse records: {state, counter, spare, text}; the step runs the
// selected one.
constexpr int HUD_PULSES = 4;
constexpr uint32_t HUD_PULSE_DONE = 5;
struct HudPulseRecord {
    uint32_t state, counter, spare;
    Text2D* text;
};
void hudPulseClearAll();
void hudPulseCreateAll();
void hudPulseReleaseAll();
void hudPulseSelect(uint32_t n);
int hudPulseStep();  // 1 while the selected pulse runs
const HudPulseRecord* hudPulseRecord(int n);  // null before creation or past 3
int hudPulseSelected();

void hudPersonCaptionsReset();  // tests
