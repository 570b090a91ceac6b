// What the penalty kicker-order screen draws: a title bar with both teams'
// names, a panel of eleven rows per side (shirt number, position icon,
// status icon, name), the cursor frame over the row under the cursor, a
// footer for a side played by a pad and, for the whole-squad list, a scroll
// bar. Built when the screen opens, kept up to date from the rows the screen
// works out, gone when it closes.
#pragma once
#include <cstdint>

#include "matchui/result/kickorder.h"

struct Sprite2D;
struct SpriteGroup;
struct Text2D;

constexpr int KICK_VIEW_SEPARATORS = KICK_ROWS + 1;
constexpr int KICK_VIEW_FONT = 25;
constexpr float KICK_VIEW_DEPTH = -800;
constexpr float KICK_VIEW_NAME_MOST = 125;  ///< widest a name is drawn
// Where things stand on the 512 x 448 screen (origin at its centre).
constexpr float KICK_VIEW_PANEL_X[2] = {-248, 12};
constexpr float KICK_VIEW_PANEL_Y = -176, KICK_VIEW_PANEL_W = 236, KICK_VIEW_PANEL_H = 243;
constexpr float KICK_VIEW_TITLE_Y = -206;
constexpr float KICK_VIEW_LEFT_NAME_END = 219 - 256, KICK_VIEW_RIGHT_NAME_START = 293 - 256;
constexpr float KICK_VIEW_FOOTER_Y = KICK_VIEW_PANEL_Y + KICK_VIEW_PANEL_H + 8, KICK_VIEW_FOOTER_H = 24;
// A row's pieces, from the panel's left edge.
constexpr float KICK_VIEW_NUMBER_DX = 6, KICK_VIEW_POSITION_DX = 30, KICK_VIEW_STATUS_DX = 62, KICK_VIEW_NAME_DX = 82;
constexpr float KICK_VIEW_BAR_DX = 224, KICK_VIEW_BAR_W = 8;

struct KickOrderViewSide {
    Sprite2D* panel;
    Sprite2D* separators[KICK_VIEW_SEPARATORS];
    Sprite2D* cursor;
    Sprite2D* footerPanel;  ///< null for a side without a pad
    Sprite2D* barFrame;     ///< the whole-squad list's scroll bar, else null
    Sprite2D* barThumb;
    Sprite2D* names[KICK_ROWS];
    Sprite2D* positions[KICK_ROWS];
    Sprite2D* statuses[KICK_ROWS];
    Text2D* numbers[KICK_ROWS];
    Text2D* footer;
    char numberText[KICK_ROWS][8];
};
struct KickOrderView {
    uint8_t built;
    SpriteGroup* plain;     ///< panels, separators, cursor frames, scroll bars
    SpriteGroup* textured;  ///< names and icons
    Sprite2D* titleBar;
    Text2D* title;
    Text2D* teamNames[2];
    KickOrderViewSide sides[2];
};
extern KickOrderView kickOrderView;

void kickOrderViewBuild();
void kickOrderViewDestroy();
// The side's rows as kickOrderRows holds them, its cursor frame, footer and scroll bar.
void kickOrderViewSide(int side);
// The status icon of a squad player: 1 and 2 the injury icons, 3 one caution,
// 4 sent off (or a second caution), 0 none.
int kickOrderStatusIcon(int side, int slot);
