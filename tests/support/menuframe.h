// One frame of the menu screens as the game runs it, for the picture tests:
// the task lists, the sprites' update and, when the frame is drawn, the four
// 2D layers in the game's order.
#pragma once

#include "ui/drawlayer.h"
#include "ui/ui.h"

inline void c9MenuFrame(bool draw) {
    taskRunUpdateList();
    taskRunDrawList();
    sprUpdateAll();
    if (!draw) {
        // The game draws every frame and so empties the layers; what was
        // queued here would be drawn at the end as it stood when queued.
        sprDrawLayersClear();
        return;
    }
    sprDrawLayer2();
    sprDrawLayer0();
    sprDrawLayer3();
    sprDrawLayer1();
}
