// The substitution scene's camera (mode 28: a path of the style's scene, then
// a preset shot on the first substitution) and the fourth official's board.
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/scenecam.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/substaging.h"
#include "match/scenes/programs/substitutionscene.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/objnode.h"

namespace {

constexpr uint16_t kShotEnd = 100, kNoTime = 65535;
constexpr int kPathOption = 10;
// Compared with the stored choice after its low three bits are shifted out, so stored values 120
// to 127 all ask for a draw.
constexpr uint8_t kDrawChoice = 15;  // stored row choice that asks for a draw

// One preset shot, found by its code. startShot turns the row into a camera preset, a subject, a
// size and a smoothing value.
struct PresetShot {
    uint16_t code;
    uint8_t preset;
    uint8_t incoming;  // 1 aims at the incoming player's person, 0 the outgoing one's
    uint16_t distance, spread;  // distance + mtRandom(spread); spread 0 draws nothing
    float smoothing;
};
constexpr PresetShot kPresets[] = {
    {101, 0, 0, 600, 200, 0.3f},   {102, 14, 1, 600, 400, 0.6f},  {103, 14, 1, 2000, 400, 0.6f},
    {104, 11, 1, 1000, 400, 0.8f}, {105, 4, 0, 600, 400, 0.5f},   {106, 4, 0, 600, 400, 0.5f},
    {107, 11, 0, 1000, 400, 0.5f}, {108, 10, 1, 1200, 200, 0.5f}, {109, 6, 1, 1200, 0, 0.6f},
    {112, 14, 1, 1600, 200, 0.5f}, {113, 9, 1, 800, 200, 0.6f},   {114, 3, 0, 1200, 200, 0.5f},
    {116, 4, 0, 1600, 200, 0.5f},  {122, 28, 0, 970, 0, 0.5f},
};
// Preset shots with a time end when the scene's frame counter passes it.
bool endsByFrames(uint16_t code) { return (code >= 105 && code <= 107) || (code >= 109 && code <= 111); }

const PresetShot* presetOf(uint16_t code) {
    for (const PresetShot& p : kPresets)
        if (p.code == code) return &p;
    return nullptr;
}

bool firstShown() { return SubSceneWork.shown[0].code >= 0 && SubstitutionPersons.inPerson[0] != SUB_NO_PERSON; }
bool secondShown() { return SubSceneWork.shown[1].code >= 0 && SubstitutionPersons.inPerson[1] != SUB_NO_PERSON; }
int firstSide() { return firstShown() ? SubSceneWork.shown[0].side & 1 : 0; }
// The frame number that matches the board time at the current frame rate.
uint32_t boardFrames() { return uint32_t(float(scrFramesPerSecond()) * SubStaging.boardTime); }

// Fills the three-shot list from the first pair's style and side. The stored choice is passed on
// as it is, unless it asks for a draw from 0 to 99.
void buildShots() {
    const uint8_t choice = SubstitutionWork.shotChoice >> 3;
    const bool draw = choice == kDrawChoice;
    const int d = draw ? int(sysRandom(100)) : choice;
    const int n = SubNotePresent && (SubNote.flags & SUBNOTE_CODE5_FROM_IN) ? 1 : 0;
    const int same = firstShown() && secondShown() && SubSceneWork.shown[0].side == SubSceneWork.shown[1].side;
    const int row = scrSubstitutionShotRow(SubstitutionWork.style[0], firstSide(), d, n, same, draw ? 0 : 1);
    scrSubstitutionShotList(row, SubStaging.shots);
}

const SubShot& current() {
    const uint8_t i = SubstitutionWork.shotIndex;
    // An index past the list falls back to its last entry.
    return SubStaging.shots[i < 3 ? i : 2];
}

// Codes below 100 play a path, and higher ones look up a preset. Since the camera is reset first,
// a code without a preset leaves it in the reset state.
void startShot() {
    camReset();
    const uint16_t code = current().code;
    if (code < kShotEnd) {
        camPlayPathGroup(kPathOption, code);
        camSetPathFlags(firstSide() == 1 ? 2 : 0);
        return;
    }
    const PresetShot* p = presetOf(code);
    if (!p) return;  // the end, or a stored path of the style's scene
    const uint8_t in = SubstitutionPersons.inPerson[0], out = SubstitutionPersons.outPerson[0];
    // Without a person for the player going off, the shot stays on the incoming one.
    const uint8_t subject = p->incoming || out == SUB_NO_PERSON ? in : out;
    const int32_t extra = p->spread ? mtRandom(p->spread) : 0;
    camStartPreset(p->preset);
    // Without any person for the shot the camera aims at person 0, the fourth official.
    camSetSubject(subject == SUB_NO_PERSON ? 0 : subject);
    camSetShotSize(float(p->distance + extra));
    camSetSmoothing(p->smoothing);
}

// 1 when the current shot has ended.
int runShot() {
    camUpdate();
    const SubShot& s = current();
    // The end code never finishes, so the shot index stays on it while the camera keeps updating.
    if (s.code == kShotEnd) return 0;
    if (s.code < kShotEnd) {
        // At 60 frames per second the rate is 16 and the lead 255 / 16 + 5 = 20; at 50 it is 13
        // and 24. The inner test avoids a division by zero at very low rates.
        const uint32_t rate = scrFramesPerSecond() * 16 / 60;
        const float lead = float(255 / (rate ? rate : 1) + 5);
        // During the last part of the path the scene counter is set to the board time on each
        // call, so it cannot run ahead of the path's end.
        if (camGetPathLength() - camGetPathTime() <= lead) SubSceneWork.frames = boardFrames();
        return camGetPathTime() >= camGetPathLength() ? 1 : 0;
    }
    if (s.time == kNoTime) return 0;
    // The test is strict: a time of 300 ends the shot at frame 301. Presets outside these codes
    // return 0 below and stay until the scene stops them.
    if (endsByFrames(s.code)) return SubSceneWork.frames > s.time ? 1 : 0;
    return 0;
}

// The node parameters are passed as 32-bit words, so the float's bit pattern is copied rather than
// its value converted.
uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

constexpr int kNodeFirstUnits = 36024;  // then tens, the second's units and tens
constexpr float kCellWidth = 0.1328125f, kCellHeight = 0.40625f;
constexpr float kHiddenFrame = 720.0f;  // the official lowers the board after it

void showCell(int node, BoardCell c) {
    ObjModel* m = ScenePropList[0].model;
    if (!m) return;
    objModelSetNodeFlag(m, node, 1);
    // Column and row become an offset into the digit sheet: column 3, row 1 gives 0.3984375 and
    // 0.40625.
    objModelSetNodeParams(m, node, bits(float(c.col) * kCellWidth), bits(float(c.row) * kCellHeight));
}

void showPair(int k) {
    const SubstitutionShown& s = SubSceneWork.shown[k & 1];
    scrBoardShowNumbers(s.number[0], s.number[1]);
}

}  // namespace

void scrSubstitutionCamera() {
    SubStagingState& st = SubStaging;
    // Phase 1 builds the list, 2 starts a shot and 3 runs it. The cases fall through, so a new
    // shot also gets its first update in the same call.
    switch (st.cameraPhase) {
    case 1:
        buildShots();
        SubstitutionWork.shotIndex = 0;
        st.cameraPhase = 2;
        [[fallthrough]];
    case 2:
        startShot();
        st.cameraPhase = 3;
        [[fallthrough]];
    case 3:
        if (runShot()) {
            // The index stops at 2, the last slot, so a third shot that ends is started again.
            if (SubstitutionWork.shotIndex < 2) SubstitutionWork.shotIndex++;
            st.cameraPhase = 2;
        }
        return;
    default: return;
    }
}

void scrBoardShowNumbers(int first, int second) {
    // 100 stands for no number. Limiting before the cast matters because 300 would otherwise be
    // stored as 44. The value is kept even when the board has no model.
    SubStaging.boardShown[0] = uint8_t(first < 0 || first > 100 ? 100 : first);
    SubStaging.boardShown[1] = uint8_t(second < 0 || second > 100 ? 100 : second);
    BoardCell units, tens;
    scrBoardNumberCells(first, &units, &tens);
    showCell(kNodeFirstUnits, units);
    showCell(kNodeFirstUnits + 1, tens);
    scrBoardNumberCells(second, &units, &tens);
    showCell(kNodeFirstUnits + 2, units);
    showCell(kNodeFirstUnits + 3, tens);
}

// Resets five nodes, from the one before the first digit up to the last digit; the two digits of
// each number share one value. The numbers are blanked last.
void scrBoardReset() {
    static constexpr uint32_t kBlankA = 36028;
    static constexpr uint32_t kBlankB[5] = {36029, 36030, 36030, 36031, 36031};
    if (ObjModel* m = ScenePropList[0].model)
        for (int n = 0; n < 5; n++) {
            objModelSetNodeValueA(m, kNodeFirstUnits - 1 + n, kBlankA);
            objModelSetNodeValueB(m, kNodeFirstUnits - 1 + n, kBlankB[n]);
        }
    scrBoardShowNumbers(100, 100);
}

void scrSubstitutionBoard() {
    SubStagingState& st = SubStaging;
    const uint32_t f = scrFramesPerSecond();
    const uint32_t frame = SubSceneWork.frames;
    switch (st.boardStep) {
    case 1:
        // The frame must match exactly, 12 at 60 frames per second, so the counter has to take
        // this value for the board to go on.
        if (frame != uint32_t(float(f) * 0.2f)) return;
        if (firstShown()) {
            showPair(0);
            st.boardStep = secondShown() ? 2 : 3;
        } else {
            showPair(1);
            st.boardStep = 3;
        }
        return;
    case 2:
        // The second pair replaces the first after three seconds, frame 180 at 60 frames per
        // second.
        if (frame != f * 3) return;
        if (secondShown()) showPair(1);
        st.boardStep = 3;
        return;
    case 3: {
        const MotionCtrl* m = mtPersons[0].motion;
        // The board is cleared by the official's own motion rather than by the scene counter, so
        // the numbers stay until that motion has passed frame 720.
        if (!m || m->frame <= kHiddenFrame) return;
        scrBoardShowNumbers(100, 100);
        st.boardStep = 4;
        return;
    }
    default: return;
    }
}
