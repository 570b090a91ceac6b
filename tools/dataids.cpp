/*
 * Keeps the generators' file ids in one constant table and answers two questions about it: which
 * row covers an id, and whether two rows claim the same id. Rows are half-open ranges, so a single
 * row can stand for thousands of consecutive files. The lookup reads this table directly, while
 * the overlap check works on whatever rows it is handed. The lookup stops at the first matching
 * row, so its answer is independent of row order only while the overlap check comes back empty.
 * Nothing here changes after start-up, and both functions only read.
 */
#include "dataids.h"

#include <cstdio>

// Volume 1 is the neutral text archive, volume 3 every language's text
// archive (each language writes its own copy of a volume-3 id).
const DataIdRow dataIdRows[] = {
    {0x10014, 2, "uigen", "fonts wkb and wkm"},
    {0x1001A, 4, "uigen", "layouts: arrows, header style 6, easy help, guide bar"},
    {0x1001E, 3, "uigen", "layouts: screen header, header styles 3-5 and 7, now loading"},
    {0x10021, 1, "scenegen", "the match's camera animation set (scene resource slot 4)"},
    {0x100A1, 21, "motiongen", "the presentation's scene-motion files (motions 1434-1463 with their step tables)"},
    {0x100b6, 1, "uigen", "layout: the pre-match caption panels of overlay style 0"},
    {0x100d4, 7, "uigen", "layouts: the pre-match caption panels of overlay styles 1-8"},
    {0x100e8, 7, "uigen", "layouts: the pre-match caption panels of overlay styles 9-15"},
    {0x1016e, 1, "content3d", "person models of the model table"},
    {0x10170, 1, "content3d", "person models of the model table"},
    {0x10176, 1, "content3d", "person models of the model table"},
    {0x1017a, 1, "content3d", "person models of the model table"},
    {0x1017d, 1, "content3d", "person models of the model table"},
    {0x1018e, 1, "content3d", "person models of the model table"},
    {0x101D0, 1, "uigen", "emblem atlas flag_2020"},
    {0x101D2, 1, "uigen", "emblem atlas flag_4040"},
    {0x101D3, 28, "uigen", "fonts ars to sfm"},
    {0x101F1, 1, "uigen", "font wkl"},
    {0x101F5, 13, "uigen", "layouts: the match overlay's twelve style layouts and its common layout"},
    {0x10202, 1, "uigen", "layout: the online result screen (the offline one with the points panel)"},
    {0x10203, 1, "uigen", "layout: the pause screens (pause menu, waiting dialog, set-piece takers)"},
    {0x10204, 1, "uigen", "layout: the replay control panel (19 button plates, the progress bar's track)"},
    {0x10205, 1, "uigen", "layout: the result screen (score board, period goals, post-match menu)"},
    {0x10206, 1, "content3d", "the highlight camera's three clips"},
    {0x10231, 16, "uigen", "layouts: the entry board's knockout trees of 17 to 32 teams"},
    {0x10241, 1, "uigen", "layout: the entry board's cell plates"},
    {0x10242, 1, "uigen", "layout: the match overlay's controlled-player panels"},
    {0x1028a, 1, "content3d", "person models of the model table"},
    {0x10289, 1, "uigen", "layout: team rating chart"},
    {0x102C2, 1, "uigen", "layout: team selection grid"},
    {0x102C4, 1, "uigen", "layout: the settings screens' option list"},
    {0x102C7, 1, "uigen", "layout: the sound options opened from a match"},
    {0x102C8, 1, "uigen", "layout: the side selection screen"},
    {0x102CC, 6, "uigen", "layout packs by language: the menu backdrop, the display settings and the sound options"},
    {0x102D6, 1, "trophygen", "the trophy room's nineteen cups: a count word and their model files"},
    {0x102D7, 1, "trophygen", "the trophy room's ten metal textures"},
    {0x102D9, 1, "uigen", "layout: the plain menu backdrop"},
    {0x102DA, 1, "uigen", "layout: the title menu's item plates"},
    {0x10300, 1, "uigen", "layout pack: software keyboard"},
    {0x1030d, 102, "content3d", "person models of the model table: three levels of detail each"},
    {0x10631, 774, "dressgen", "texture set B by dress number: the bodies of dress kinds 1 and 2, by side"},
    {0x10938, 464, "dressgen", "texture set B: the body parts by part, side and number"},
    {0x10b08, 64, "dressgen", "texture set A: heads 0 to 63"},
    {0x11030, 280, "dressgen", "texture set A by dress number: the heads of dress kind 1, by side"},
    {0x1114c, 1, "content3d", "person models of the model table"},
    {0x111d8, 1, "dressgen", "the plain kit's kit file (first kit number 8): its shirt"},
    {0x111db, 1, "dressgen", "the plain kit's lettering file (second kit number 1)"},
    {0x111e0, 4040, "dressgen", "kit sets of teams 0 to 201: per kit descriptor and choice a face file, shorts and socks overlays, a kit and a lettering file"},
    {0x122fc, 40, "dressgen", "kit sets of the default teams 219 and 220"},
    {0x12324, 1, "dressgen", "the plain kit's fixed face file: the atlas its shorts and socks are drawn in"},
    {0x12d00, 5, "content3d", "models: ball, goal +x, goal -x, pitch, stands"},
    {0x12d10, 2, "content3d", "texture packs: persons, scene"},
    {0x12d20, 2, "content3d", "camera data: path groups, animation clips"},
    {0x12d30, 16, "dressgen", "the referee's eight kits: his atlas and his kit texture each"},
    {0x12d40, 160, "scenegen", "the match's scene files by number"},
    {0x30000, 1, "uigen", "texture pack of menu data row 0: common textures 20000-20002 and the demonstration picture 20003"},
    {0x30005, 3, "uigen", "texture packs, menu data rows 1-3"},
    {0x30009, 3, "uigen", "texture packs, menu data rows 4-6"},
    {0x30011, 95, "uigen", "texture packs, menu data rows 7-101"},
    {0x30072, 168, "uigen", "texture packs, menu data rows 102-269"},
    {0x30128, 3, "uigen", "texture packs, menu data rows 270-274"},
    {0x3012F, 1, "uigen", "texture pack, menu data row 275"},
    {0x30001, 4, "uigen", "text packs, language data rows 0-3"},
    {0x30008, 1, "uigen", "text pack, language data row 4"},
    {0x3000C, 4, "uigen", "text packs, language data rows 5-8"},
    {0x30070, 2, "uigen", "text packs, language data rows 9-10"},
    {0x3011A, 14, "uigen", "text packs, language data rows 11-24"},
    {0x3012B, 4, "uigen", "text packs, language data rows 25-26"},
};
// Counted here because the header declares the array without a bound, so sizeof cannot be applied
// to it in other sources. A new row is counted automatically. The header's extern declarations
// also matter: without them these const objects would be local to this source.
const int dataIdRowCount = static_cast<int>(sizeof dataIdRows / sizeof dataIdRows[0]);

// Linear scan, since the rows are not sorted by id: 0x1028a stands before 0x10289, and the 0x30001
// row follows the 0x3012F one. The result points into the static table, so it stays valid for the
// whole run and must not be freed.
const DataIdRow* dataIdFind(uint32_t id) {
    // The lower bound is tested first, so the unsigned subtraction cannot wrap. For the row at
    // 0x101D3 with 28 ids, 0x101D5 gives 2 and matches, while 0x101EF gives 28 and does not.
    for (const DataIdRow& r : dataIdRows)
        if (id >= r.first && id - r.first < r.count) return &r;
    // Reached for an id in a gap between families, such as 0x101EF, so callers must test the
    // result before using it.
    return nullptr;
}

// Compares each pair of rows once and returns at the first clash, so further clashes show up only
// after that one is resolved. Two rows of the same writer clash just like rows of different
// writers. A count of 0 or 1 leaves no pair and gives the empty string.
std::string dataIdOverlap(const DataIdRow* rows, int count) {
    for (int i = 0; i < count; i++)
        for (int j = i + 1; j < count; j++) {
            // Neither row has to start lower than the other, as the test below is symmetric.
            // Touching ranges pass: 14 ids from 0x3011A end before 0x30128, where another row
            // starts. With 15 ids both would hold 0x30128.
            const DataIdRow& a = rows[i];
            const DataIdRow& b = rows[j];
            // Half-open ranges [first, first + count) meet when each starts before the other ends.
            if (a.first < b.first + b.count && b.first < a.first + a.count) {
                char line[160];
                // The message shows inclusive ends, hence the minus 1: 14 ids from 0x3011A print
                // as 0x3011a-0x30127. snprintf cuts a longer text to fit the buffer.
                std::snprintf(line, sizeof line, "ids 0x%x-0x%x (%s) and 0x%x-0x%x (%s) overlap", a.first,
                              a.first + a.count - 1, a.writer, b.first, b.first + b.count - 1, b.writer);
                // The local buffer is copied into the returned std::string, so nothing refers to
                // it after the return.
                return line;
            }
        }
    return {};
}
