// The replay control panel of the overlay: 19 button and status parts that
// light while their pad buttons are held, the play or pause mark, and a
// progress bar that follows the replay ring. The overlay creates it, shows
// or hides it and steps it with the controlling pad while a replay runs.
#pragma once
#include <cstdint>

struct Layout2D;
struct LayoutDef;
struct Sprite2D;
struct SpriteGroup;

constexpr uint32_t REPLAY_PANEL_LAYOUT = 0x10204;
enum : int {
    REPLAY_PANEL_PARTS = 19,
    REPLAY_PART_PLAYING = 2,  ///< lit while the replay plays
    REPLAY_PART_PAUSED = 3,   ///< lit while it stands
    REPLAY_PART_BAR = 14,     ///< its two rectangles hold the progress bar
    REPLAY_PART_RUN_ONLY = 17,
    REPLAY_PART_TOGGLE = 18,
};
enum : uint8_t { REPLAY_SHOWN = 1, REPLAY_CREATED = 2, REPLAY_PLAYING = 4 };
constexpr uint32_t REPLAY_BUTTON_HOLD = 0x8;      ///< held: the panel's frame stops early
constexpr uint32_t REPLAY_BUTTON_SHIFT = 0x4000;  ///< its changes re-judge the slow parts
constexpr int REPLAY_PAD_STOP_BIT = 20;           ///< the pad's state bit that stops the replay
constexpr uint8_t REPLAY_KIND_FOUL = 4;           ///< the restart kind that hides the slow parts

struct ReplayPanel {
    LayoutDef* def;
    Layout2D* parts[REPLAY_PANEL_PARTS];
    uint8_t state;    ///< REPLAY_*
    uint16_t frames;  ///< restarted at every button press
    uint32_t held, changed, lit;
    SpriteGroup* bar;
    Sprite2D* barSprite;
    float barX, barY, barFullWidth, barHeight;
};
extern ReplayPanel mmReplayPanel;

// The parts lit by the held buttons.
uint32_t mmReplayPanelLitMask(uint32_t held);
// The progress bar's width for a ring cursor and start (300 frames).
float mmReplayPanelBarWidth(int cursor, int start, float fullWidth);
// One part's animation for its lit state and the frame counter: the step,
// the play state and the end mode it takes (-1: left as it is).
struct ReplayPartAnim {
    int step, playState, endMode;
};
ReplayPartAnim mmReplayPanelPartAnim(int lit, uint16_t frames);

void mmReplayPanelCreate();
void mmReplayPanelDestroy();
void mmReplayPanelShow(int on);
void mmReplayPanelFrame(int pad);
// The guide bar of the replay's buttons (1 open, 0 shut down); part 18, the
// overlay toggle's mark, follows the toggle.
void mmReplayPanelButtonGuide(int on);

// The replay title: the overlay's text slot 1 over the top left of the
// picture, element 13. Showing the overlay leaves it as it is; hiding the
// overlay hides it.
constexpr int HUD_SLOT_REPLAY_TITLE = 13;
constexpr int REPLAY_TITLE_TEXT_SLOT = 1;
constexpr uint32_t REPLAY_TITLE_TEXT = 0x000B0028;
void mmReplayTitleCreate();
void mmReplayTitleDestroy();
int mmReplayTitleSetShown(int on);
void mmReplayTitleShow(int on);
int mmReplayTitleShown();
