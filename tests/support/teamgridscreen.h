// The team selection grid as a screen, shared by its golden picture and the
// c9menuscreen tool: the generated data it draws from (font 23, the common
// textures, the region pictures of menu data row 234, the grid and arrow
// layouts), a grid of style 0 on pad 0 with named regions in two blocks, and
// the frame as the game runs it (pads, the owner's update, the task lists,
// the 2D pass).
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

#include "support/menudata.h"
#include "support/menuscreen.h"
#include "ui/menufileid.h"
#include "ui/teamselect.h"
#include "support/emblematlas.h"

constexpr uint32_t C9_ARROW_LAYOUT = 0x1001A;
constexpr int C9_REGION_PICTURE_ROW = 234;

inline bool c9TeamGridDataLoad(std::string& why) {
    if (!c9MenuDataLoad(why)) return false;
    PackBytes pictures;
    if (!uiMenuRowPack(C9_REGION_PICTURE_ROW, "/usr/share/fonts/truetype", pictures, why)) return false;
    if (!sprTexPackOnLoad(mnMenuFileIdAt(C9_REGION_PICTURE_ROW, 0), c9MenuHeapCopy(pictures), uint32_t(pictures.size()),
                          memGetCurrentHeap(), memGetCurrentHeap()))
        return (why = "the region pictures were refused"), false;
    if (!fixture::storeEmblemAtlases()) return (why = "the emblem atlases were refused"), false;
    for (const UiLayout& l : uiLayouts()) {
        if (l.fileId != MN_TS_LAYOUT && l.fileId != C9_ARROW_LAYOUT) continue;
        const PackBytes f = uiLayoutFile(l);
        if (!sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(f)), uint32_t(f.size())))
            return (why = "a grid layout was refused"), false;
    }
    return true;
}

struct C9TeamGrid {
    TeamSelectWork* grid;
    int32_t last;  // the newest result other than nothing
};
inline C9TeamGrid c9TeamGrid;

// Regions 0-2 of block 0 and 10-11 of block 1, each with its teams.
inline TeamSelectWork* c9TeamGridOpen(int style) {
    const float at[3] = {-236.0f, -200.0f, 200.0f};
    c9TeamGrid = C9TeamGrid{Mn_Ts_Init(style, 0, at), 0};
    TeamSelectWork* g = c9TeamGrid.grid;
    if (!g) return nullptr;
    struct Row {
        int region;
        uint32_t first;
        int count;
        const char* name;
        int32_t picture;
    } const kRows[] = {
        {0, 0, 20, "Europe", 0x4e77},    {1, 20, 12, "South America", 0x4e76}, {2, 32, 7, "Asia", 0x4e75},
        {10, 64, 20, "League 1", 0x4e78}, {11, 84, 20, "League 2", 0x4e79},
    };
    for (const Row& r : kRows) {
        TsRegion rec{};
        for (int i = 0; i < MN_TS_CELLS; i++) rec.codes[i] = i < r.count ? r.first + uint32_t(i) : MN_TS_EMPTY;
        std::snprintf(rec.name, sizeof rec.name, "%s", r.name);
        rec.emblemTexture = r.picture;
        mnTsSetRow(g, r.region, &rec);
    }
    mnTsSetImageData(g, 0, "National Teams");
    mnTsSetImageData(g, 1, "Club Teams");
    return g;
}

inline void c9TeamGridClose() {
    mnTsDestroy(c9TeamGrid.grid);
    c9TeamGrid = C9TeamGrid{};
}

// One frame: the dispatcher and the update list, the owner's update, the
// grid's refresh on the draw list, the 2D pass and, when asked, the layers.
inline int32_t c9TeamGridFrame(bool draw) {
    taskRunUpdateList();
    const int32_t r = mnTsUpdate(c9TeamGrid.grid);
    if (r) c9TeamGrid.last = r;
    taskRunDrawList();
    sprUpdateAll();
    if (draw) {
        sprDrawLayer2();
        sprDrawLayer0();
        sprDrawLayer3();
        sprDrawLayer1();
    }
    return r;
}
