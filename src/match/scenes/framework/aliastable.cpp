// Scene motion numbers of alias ids 1434, 1435, ... for each scene-motion
// file of the motion bank's file table, by the file's index there.
#include "match/scenes/framework/aliastable.h"

namespace {
// Position is the meaning here: entry k answers for alias 1434 + k, so inserting an entry renames
// the aliases after it. The element count is written a second time in kSceneAliasSets and bounds
// both lookups; a count above the array's length would let them read past its end. Set 0 knows
// alias 1434 alone, and 1435 gives MOTION_NONE under it.
constexpr uint16_t kSet0[] = {365};
// In sets 1 to 6 the numbers 38 and 39 stand at k = 7 and 8, which makes them aliases 1441 and
// 1442. The extra actors' rows for sets 1 to 6 match on exactly those two ids, so the positions
// must hold in all six.
constexpr uint16_t kSet1[] = {365, 210, 211, 206, 207, 202, 203, 38, 39};
constexpr uint16_t kSet2[] = {365, 208, 209, 206, 207, 202, 203, 38, 39};
constexpr uint16_t kSet3[] = {365, 210, 211, 218, 219, 208, 209, 38, 39};
constexpr uint16_t kSet4[] = {365, 210, 211, 216, 217, 208, 209, 38, 39};
constexpr uint16_t kSet5[] = {365, 216, 217, 218, 219, 202, 203, 38, 39};
constexpr uint16_t kSet6[] = {365, 216, 217, 218, 219, 206, 207, 38, 39};
// 215 is entry 6 here but entry 2 in sets 8, 9 and 16. That is why the extra actors' rows name
// alias 1440 for set 7 and 1436 for the others while giving the same turn.
constexpr uint16_t kSet7[] = {365, 210, 211, 208, 209, 214, 215};
constexpr uint16_t kSet8[] = {365, 214, 215, 218, 219, 216, 217};
constexpr uint16_t kSet9[] = {365, 214, 215, 206, 207, 202, 203};
// 213 is alias 1440 here, 1436 in sets 11 and 12, and 1438 in set 16; the extra actors' rows
// repeat one turn and speed under those three ids.
constexpr uint16_t kSet10[] = {365, 210, 211, 208, 209, 212, 213};
constexpr uint16_t kSet11[] = {365, 212, 213, 218, 219, 216, 217};
constexpr uint16_t kSet12[] = {365, 212, 213, 206, 207, 202, 203};
// Sets 13 to 15 end at 38, so asking for the alias of 39 under them gives MOTION_NONE. setSteps
// leaves them out too: an extra actor's frame advances there, but it is neither moved nor posed.
constexpr uint16_t kSet13[] = {365, 210, 211, 208, 209, 204, 205, 38};
constexpr uint16_t kSet14[] = {365, 204, 205, 218, 219, 216, 217, 38};
constexpr uint16_t kSet15[] = {365, 204, 205, 206, 207, 202, 203, 38};
constexpr uint16_t kSet16[] = {365, 214, 215, 212, 213, 204, 205, 38};
constexpr uint16_t kSet17[] = {450, 451, 452, 453, 454, 455, 456, 457, 458};
// Sets 18 to 24 differ only in entries 1 and 4, which for set s hold 493 + s and 503 + s: 511 and
// 521 here, 517 and 527 in set 24. Aliases 1435 and 1438 can thus be used without knowing which of
// the seven files is loaded.
constexpr uint16_t kSet18[] = {504, 511, 518, 519, 521, 520, 549, 550, 551};
constexpr uint16_t kSet19[] = {504, 512, 518, 519, 522, 520, 549, 550, 551};
constexpr uint16_t kSet20[] = {504, 513, 518, 519, 523, 520, 549, 550, 551};
constexpr uint16_t kSet21[] = {504, 514, 518, 519, 524, 520, 549, 550, 551};
constexpr uint16_t kSet22[] = {504, 515, 518, 519, 525, 520, 549, 550, 551};
constexpr uint16_t kSet23[] = {504, 516, 518, 519, 526, 520, 549, 550, 551};
constexpr uint16_t kSet24[] = {504, 517, 518, 519, 527, 520, 549, 550, 551};
// Sets 25 to 31 share entries 4 to 8, so 528 is alias 1438 in all seven. Entries 2 and 3 are 421
// and 422 except in set 29, which has 429 and 430 there.
constexpr uint16_t kSet25[] = {418, 419, 421, 422, 528, 581, 582, 583, 584};
constexpr uint16_t kSet26[] = {420, 423, 421, 422, 528, 581, 582, 583, 584};
constexpr uint16_t kSet27[] = {424, 425, 421, 422, 528, 581, 582, 583, 584};
constexpr uint16_t kSet28[] = {426, 427, 421, 422, 528, 581, 582, 583, 584};
constexpr uint16_t kSet29[] = {510, 428, 429, 430, 528, 581, 582, 583, 584};
constexpr uint16_t kSet30[] = {431, 432, 421, 422, 528, 581, 582, 583, 584};
constexpr uint16_t kSet31[] = {433, 434, 421, 422, 528, 581, 582, 583, 584};
// 552 is alias 1442 here and 1441 in set 33, which has one entry fewer in front of it. An alias id
// kept from one file must be looked up again once another is loaded.
constexpr uint16_t kSet32[] = {438, 440, 442, 437, 439, 441, 435, 436, 552, 553, 554, 559};
constexpr uint16_t kSet33[] = {443, 444, 445, 446, 447, 448, 449, 552, 553, 554, 558};
// 577 comes before 576, and 412 before 411. The lists follow alias order, not numeric order, so
// sorting one would change what its aliases name.
constexpr uint16_t kSet34[] = {574, 575, 577, 576, 578, 579, 412, 411, 413};
// Sets 35 to 38 have their first eleven entries in common; the last two are 431 + s and 427 + s,
// which gives 466 and 462 for set 35.
constexpr uint16_t kSet35[] = {549, 550, 551, 484, 485, 486, 487, 488, 555, 556, 557, 466, 462};
constexpr uint16_t kSet36[] = {549, 550, 551, 484, 485, 486, 487, 488, 555, 556, 557, 467, 463};
constexpr uint16_t kSet37[] = {549, 550, 551, 484, 485, 486, 487, 488, 555, 556, 557, 468, 464};
constexpr uint16_t kSet38[] = {549, 550, 551, 484, 485, 486, 487, 488, 555, 556, 557, 469, 465};
// Only entry 5 varies over sets 39 to 42: alias 1439 is 438 + s, from 477 here to 480 in set 42.
constexpr uint16_t kSet39[] = {470, 473, 474, 475, 476, 477, 481, 482, 483, 471, 472, 505, 506, 487, 488, 484, 485, 486};
constexpr uint16_t kSet40[] = {470, 473, 474, 475, 476, 478, 481, 482, 483, 471, 472, 505, 506, 487, 488, 484, 485, 486};
constexpr uint16_t kSet41[] = {470, 473, 474, 475, 476, 479, 481, 482, 483, 471, 472, 505, 506, 487, 488, 484, 485, 486};
constexpr uint16_t kSet42[] = {470, 473, 474, 475, 476, 480, 481, 482, 483, 471, 472, 505, 506, 487, 488, 484, 485, 486};
constexpr uint16_t kSet43[] = {505, 506, 507, 508, 509, 459, 460, 461};
constexpr uint16_t kSet44[] = {489, 490, 491, 492, 493, 494};
constexpr uint16_t kSet45[] = {497, 498, 491, 492, 493, 494};
constexpr uint16_t kSet46[] = {495, 561, 560, 493, 562, 563};
constexpr uint16_t kSet47[] = {496, 560, 491, 563, 562, 561};
constexpr uint16_t kSet48[] = {499, 500, 501, 502, 503};
// A gap follows: sets 50 to 70 have null entries in kSceneAliasSets, and for those currentSet
// returns null and both lookups give MOTION_NONE.
constexpr uint16_t kSet49[] = {103, 104};
// Entries 2 to 9, aliases 1436 to 1443, are covered by an extra-actor row with speed scale 0, so
// they are posed in place. For 377 and 382, at 1434 and 1435, scrExtraActorStep returns before
// posing.
constexpr uint16_t kSet71[] = {377, 382, 379, 380, 378, 381, 384, 383, 385, 386};
constexpr uint16_t kSet72[] = {152, 153};
constexpr uint16_t kSet73[] = {107, 111, 112, 130, 133, 131, 135, 55, 56, 61, 62, 57, 58, 59, 60};
constexpr uint16_t kSet74[] = {107, 111, 112, 130, 133, 131, 135, 197, 117, 192, 193, 776, 775, 195, 196, 127, 201};
constexpr uint16_t kSet75[] = {112, 154, 161, 115, 157, 158, 159, 113, 776, 775};
constexpr uint16_t kSet76[] = {67, 105, 128, 129, 127, 70, 71, 195, 196, 68, 106, 69, 125, 220, 221, 124};
constexpr uint16_t kSet77[] = {151, 148, 149, 150};
constexpr uint16_t kSet78[] = {162, 160, 114, 776, 775};
constexpr uint16_t kSet79[] = {116, 155, 156, 776, 775};
// 776 is alias 1455 here, 1445 in set 74 and 1434 in set 81; it is also SCENE_MOTION_LAST, the top
// of the number range.
constexpr uint16_t kSet80[] = {107, 111, 112, 110, 121, 126, 134, 132, 135, 118, 119, 190, 191, 192, 193, 194, 201, 198, 199, 200, 414, 776, 775, 195, 196, 127};
constexpr uint16_t kSet81[] = {776, 775, 122, 306, 307, 308, 300, 123, 301, 302, 303};
constexpr uint16_t kSet82[] = {52, 47, 108, 53, 54};
constexpr uint16_t kSet83[] = {48, 50, 49, 51, 109};
constexpr uint16_t kSet106[] = {29, 163, 14, 417, 236};
// The longest list, 32 entries, reaching alias 1465. Its last two, 349 and 352, are aliases 1436
// and 1437 in set 141.
constexpr uint16_t kSet107[] = {329, 332, 333, 330, 331, 334, 335, 336, 337, 338, 319, 324, 322, 323, 320, 321, 327, 328, 325, 326, 339, 342, 343, 340, 341, 344, 347, 348, 345, 346, 349, 352};
constexpr uint16_t kSet108[] = {359, 360, 355, 356, 357, 358};
constexpr uint16_t kSet109[] = {64, 65, 66};
constexpr uint16_t kSet110[] = {87, 88, 89, 90};
constexpr uint16_t kSet111[] = {97, 99, 100, 101, 98};
constexpr uint16_t kSet112[] = {243, 245, 246, 247, 244};
constexpr uint16_t kSet113[] = {362, 363, 40, 232, 166};
// Scene motion 0 is a real one, so a lookup result must be compared with MOTION_NONE and not
// tested for zero.
constexpr uint16_t kSet114[] = {0, 1};
constexpr uint16_t kSet115[] = {404, 248, 76, 403, 72};
constexpr uint16_t kSet116[] = {15, 16, 17};
constexpr uint16_t kSet117[] = {84, 354, 13, 399, 28};
constexpr uint16_t kSet118[] = {366, 145, 408, 409, 315};
constexpr uint16_t kSet119[] = {313, 146, 147};
constexpr uint16_t kSet120[] = {376, 410, 102, 233, 388};
constexpr uint16_t kSet121[] = {230, 415, 312, 46, 402};
constexpr uint16_t kSet122[] = {2, 30, 43, 416, 361};
constexpr uint16_t kSet123[] = {10, 11, 12};
constexpr uint16_t kSet124[] = {234, 235};
constexpr uint16_t kSet125[] = {390, 391, 392, 393, 394, 395, 396, 397, 398};
constexpr uint16_t kSet126[] = {164, 165, 314, 137, 138};
constexpr uint16_t kSet127[] = {20, 21, 22, 23, 24};
constexpr uint16_t kSet128[] = {372, 373, 374, 375, 370, 371};
constexpr uint16_t kSet129[] = {34, 35, 36};
constexpr uint16_t kSet130[] = {26, 27, 45, 364, 73};
constexpr uint16_t kSet131[] = {389, 254, 25, 231, 136};
constexpr uint16_t kSet132[] = {242, 387, 229, 33, 41};
constexpr uint16_t kSet133[] = {77, 249, 37, 44, 63};
constexpr uint16_t kSet134[] = {240, 241, 237, 238, 239};
constexpr uint16_t kSet135[] = {185, 186, 187, 188, 189};
constexpr uint16_t kSet136[] = {168, 169, 170, 171, 172, 173, 174};
constexpr uint16_t kSet137[] = {180, 181, 182, 183, 184};
constexpr uint16_t kSet138[] = {42, 9, 316, 74, 317};
constexpr uint16_t kSet139[] = {175, 176, 177, 178, 179};
constexpr uint16_t kSet140[] = {405, 406, 407};
constexpr uint16_t kSet141[] = {318, 353, 349, 352, 350, 351};
constexpr uint16_t kSet142[] = {120, 252, 253, 250, 251};
constexpr uint16_t kSet143[] = {223, 222, 224, 31, 32};
constexpr uint16_t kSet144[] = {680, 701, 669, 699, 310, 311, 309, 368, 142, 139, 143, 140, 144, 141, 400, 401, 369, 367, 226, 167, 304, 305, 18, 19};
// Sets 145 to 147 share their first nine entries and then hold a run of five each, from 285, 290
// and 295, at aliases 1443 to 1447.
constexpr uint16_t kSet145[] = {142, 143, 144, 400, 369, 304, 305, 18, 19, 285, 286, 287, 288, 289, 75, 228, 226};
constexpr uint16_t kSet146[] = {142, 143, 144, 400, 369, 304, 305, 18, 19, 290, 291, 292, 293, 294};
constexpr uint16_t kSet147[] = {142, 143, 144, 400, 369, 304, 305, 18, 19, 295, 296, 297, 298, 299, 225, 227};
constexpr uint16_t kSet148[] = {78, 83, 79, 80, 81, 82, 3, 4, 5, 6, 7, 8, 91, 96, 92, 93, 94, 95};
constexpr uint16_t kSet149[] = {78, 83, 79, 80, 81, 82};
// 564 and 565 are entries 2 and 3 in every set from 150 to 159, so aliases 1436 and 1437 hold
// across all ten.
constexpr uint16_t kSet150[] = {570, 571, 564, 565, 572, 573, 542, 543, 544, 537, 538, 539, 569, 568};
constexpr uint16_t kSet151[] = {570, 571, 564, 565, 572, 573, 534, 535, 536, 531, 532, 533, 542, 543, 544};
constexpr uint16_t kSet152[] = {570, 571, 564, 565, 572, 573, 534, 535, 536, 531, 532, 533, 569, 568};
constexpr uint16_t kSet153[] = {570, 571, 564, 565, 529, 530, 547, 546, 548, 545, 540, 541};
// An edit here changes set 155 as well.
constexpr uint16_t kSet154[] = {566, 567, 564, 565, 529, 530, 542, 543, 544, 537, 538, 539, 569, 568};
constexpr uint16_t kSet156[] = {566, 567, 564, 565, 529, 530, 534, 535, 536, 3, 4, 5, 6};
constexpr uint16_t kSet157[] = {570, 571, 564, 565, 580, 573, 534, 535, 536, 531, 532, 533};
constexpr uint16_t kSet158[] = {570, 571, 564, 565, 580, 540, 541, 569, 568, 537, 538, 539};
constexpr uint16_t kSet159[] = {570, 571, 564, 565, 529, 530, 547, 546, 548, 545, 7, 8};
}  // namespace

// Sets 154 and 155 are one table.
const SceneAliasSet kSceneAliasSets[SCENE_ALIAS_SETS] = {
    {kSet0, 1}, {kSet1, 9}, {kSet2, 9}, {kSet3, 9},  // 0..3
    {kSet4, 9}, {kSet5, 9}, {kSet6, 9}, {kSet7, 7},  // 4..7
    {kSet8, 7}, {kSet9, 7}, {kSet10, 7}, {kSet11, 7},  // 8..11
    {kSet12, 7}, {kSet13, 8}, {kSet14, 8}, {kSet15, 8},  // 12..15
    {kSet16, 8}, {kSet17, 9}, {kSet18, 9}, {kSet19, 9},  // 16..19
    {kSet20, 9}, {kSet21, 9}, {kSet22, 9}, {kSet23, 9},  // 20..23
    {kSet24, 9}, {kSet25, 9}, {kSet26, 9}, {kSet27, 9},  // 24..27
    {kSet28, 9}, {kSet29, 9}, {kSet30, 9}, {kSet31, 9},  // 28..31
    {kSet32, 12}, {kSet33, 11}, {kSet34, 9}, {kSet35, 13},  // 32..35
    {kSet36, 13}, {kSet37, 13}, {kSet38, 13}, {kSet39, 18},  // 36..39
    {kSet40, 18}, {kSet41, 18}, {kSet42, 18}, {kSet43, 8},  // 40..43
    {kSet44, 6}, {kSet45, 6}, {kSet46, 6}, {kSet47, 6},  // 44..47
    {kSet48, 5}, {kSet49, 2}, {nullptr, 0}, {nullptr, 0},  // 48..51
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 52..55
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 56..59
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 60..63
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 64..67
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {kSet71, 10},  // 68..71
    {kSet72, 2}, {kSet73, 15}, {kSet74, 17}, {kSet75, 10},  // 72..75
    {kSet76, 16}, {kSet77, 4}, {kSet78, 5}, {kSet79, 5},  // 76..79
    {kSet80, 26}, {kSet81, 11}, {kSet82, 5}, {kSet83, 5},  // 80..83
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 84..87
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 88..91
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 92..95
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 96..99
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},  // 100..103
    {nullptr, 0}, {nullptr, 0}, {kSet106, 5}, {kSet107, 32},  // 104..107
    {kSet108, 6}, {kSet109, 3}, {kSet110, 4}, {kSet111, 5},  // 108..111
    {kSet112, 5}, {kSet113, 5}, {kSet114, 2}, {kSet115, 5},  // 112..115
    {kSet116, 3}, {kSet117, 5}, {kSet118, 5}, {kSet119, 3},  // 116..119
    {kSet120, 5}, {kSet121, 5}, {kSet122, 5}, {kSet123, 3},  // 120..123
    {kSet124, 2}, {kSet125, 9}, {kSet126, 5}, {kSet127, 5},  // 124..127
    {kSet128, 6}, {kSet129, 3}, {kSet130, 5}, {kSet131, 5},  // 128..131
    {kSet132, 5}, {kSet133, 5}, {kSet134, 5}, {kSet135, 5},  // 132..135
    {kSet136, 7}, {kSet137, 5}, {kSet138, 5}, {kSet139, 5},  // 136..139
    {kSet140, 3}, {kSet141, 6}, {kSet142, 5}, {kSet143, 5},  // 140..143
    {kSet144, 24}, {kSet145, 17}, {kSet146, 14}, {kSet147, 16},  // 144..147
    {kSet148, 18}, {kSet149, 6}, {kSet150, 14}, {kSet151, 15},  // 148..151
    {kSet152, 14}, {kSet153, 12}, {kSet154, 14}, {kSet154, 14},  // 152..155
    {kSet156, 13}, {kSet157, 12}, {kSet158, 12}, {kSet159, 12},  // 156..159
};
