/*
 * Runs small command scripts that propose a camera shot, test whether it may replace the running
 * one and send it to the camera. camDirTick advances the clocks and runs scripts A and B on
 * staggered timers; a run clears the proposal in CamDirState, lets commands fill it, and applies
 * it when command 5 or 6 passes camDirCanCut. Proposal and running shot share that one record, so
 * a write to shotScore, shotMin or pathGroup changes what the next test sees. camDirReset has to
 * come before camDirSetScript, because it wipes the script pointers.
 */
#include "ui/camdir.h"

#include "match/camera/camrandom.h"
#include "match/camera/records/queries.h"
#include "match/camera/scenecam.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/view.h"

CamDirStateRecord CamDirState;
CamDirPersonRecord CamDirPersons[CAM_DIR_CANDIDATES];

namespace {

constexpr float kScriptPeriod = 0.1f;    // seconds between two runs of a timer's script
constexpr float kTimerBStart = 0.05f;    // timer B runs half a period after timer A
constexpr uint32_t kSureScore = 1000;    // a score that cuts before the earliest cut
constexpr float kRemainingShare = 0.8f;  // of the shot minimum that must remain in the sequence
// One past the last candidate, so no candidate in 0..25 is mistaken for a recent one.
constexpr uint8_t kNoRecentMode = 26;
// A single cut asked for by scene code.
constexpr uint32_t kTryCutScore = 990;
constexpr float kTryCutMinimum = 3.0f;
// The presets command 30 chooses between: the close ones 0..4, the wide ones 5..9.
constexpr uint32_t kPresetsLow = 0x1f, kPresetsHigh = 0x3e0;
constexpr int kRandomBits = 29;
constexpr uint8_t kLastPersonMode = 22, kLastInterestMode = 23;
constexpr float kNearClip = 25.0f, kNearClipFar = 16000.0f;
constexpr int kEventKindShot = 1, kEventPeriodAll = 10;
constexpr int kPersons = 23;

void matchSetModeSlot(int mode, int slot) { camSetSubjectSlot(slot, mode); }
int matchHasPathTable() { return camGetTableEntry(1, 0) != nullptr; }
// Held by pointer, not copied: a table given to camDirSetCameraOps must outlive its use here.
const CamDirCameraOps* gCam = &camDirMatchCamera;

int noRead(int) { return 0; }
int recordFlag(int person) { return person >= 0 && person < CAM_DIR_CANDIDATES && CamDirPersons[person].flag != 0; }
constexpr CamDirPersonReads kOwnReads = {noRead, recordFlag};
const CamDirPersonReads* gReads = &kOwnReads;

// Linear step from a to b, where a may be the larger; the product is taken in 64 bits so that wide
// ranges do not overflow. Command 9 with {800, 0} and a draw of 250 gives 800 - 200 = 600, which
// randomThousandths turns into 0.6.
int32_t spread(int32_t a, int32_t b, int32_t r, int32_t den) { return int32_t(a + int64_t(r) * (int64_t(b) - a) / den); }
float randomThousandths(int32_t a, int32_t b) { return float(spread(a, b, camRandom(1000), 1000)) / 1000.0f; }

bool modeHasInterest(int mode) { return mode >= 0 && mode < CAM_DIR_CANDIDATES; }

// Negative settings are skipped, except clipDistance, which is passed on as 0.
void applyMode() {
    CamDirStateRecord& d = CamDirState;
    if (d.mode >= 0) {
        gCam->setMode(d.mode);
        // usedModes has 32 bits, hence the bound on the shift. Command 16 later avoids the modes
        // marked here.
        if (!(d.shotFlags & CAM_DIR_SHOT_UNRECORDED) && d.mode < 32) {
            d.usedModes |= 1u << d.mode;
            // Two shots in a row on the same mode take one place in the list, not two.
            if (d.recentModes[0] != uint8_t(d.mode)) {
                for (int i = CAM_DIR_RECENT - 1; i > 0; i--) d.recentModes[i] = d.recentModes[i - 1];
                d.recentModes[0] = uint8_t(d.mode);
            }
        }
    }
    if (d.secondMode >= 0) gCam->setModeSlot(d.secondMode, 1);
    if (d.paramP1 >= 0.0f) gCam->setParamP1(d.paramP1, d.optionO1);
    if (d.paramP2 >= 0.0f) gCam->setParamP2(d.paramP2);
    if (d.smoothing >= 0.0f) gCam->setSmoothing(d.smoothing);
    gCam->setFarClip(d.clipDistance < 0.0f ? 0.0f : d.clipDistance);
    if (d.viewDistance >= 0.0f) gCam->setViewDistance(d.viewDistance);
}

// Starts the clock of a new shot. previousScore keeps the winning score for camDirCanCut to weigh
// the next proposal against. With both a preset and a path group set, only the preset is played.
void applyTiming() {
    CamDirStateRecord& d = CamDirState;
    d.earliestCut = d.shotMin;
    d.shotElapsed = 0.0f;
    d.latestCut = d.shotMax;
    d.previousScore = d.shotScore;
    if (d.preset >= 0) {
        gCam->startPreset(d.preset);
        gCam->orFlags(3);
    } else if (d.pathGroup >= 0) {
        int options = 0;
        if (d.shotFlags & CAM_DIR_SHOT_REVERSE) options |= 8;
        if (d.shotFlags & CAM_DIR_SHOT_PATH_1) options |= 1;
        if (d.shotFlags & CAM_DIR_SHOT_PATH_2) options |= 2;
        gCam->playPathGroup(options, d.pathGroup);
        gCam->orFlags(3);
        // The shot must end a tenth of a second before its path. A length of 180 gives 2.9 s, so a
        // shot of 3 to 7 s gets 2.9 as both its earliest and latest cut, a window of no width.
        const float pathEnd = gCam->pathLength() / 60.0f - 0.1f;
        if (pathEnd < d.latestCut) d.latestCut = pathEnd;
        if (d.latestCut < d.earliestCut) d.earliestCut = d.latestCut;
    }
    d.shotCount++;
}

void applyClip() {
    CamDirStateRecord& d = CamDirState;
    if (d.animClip >= 0) {
        gCam->startAnimClip(d.animClip);
        gCam->setAnimEnable(1);
    }
    if (d.pathOption >= 0) gCam->setPathFlags(uint8_t(d.pathOption));
    if (d.shotFlags & CAM_DIR_SHOT_NEAR_CLIP) gCam->setViewClip(kNearClip, kNearClipFar);
    // Shifted from the oldest end, so that no entry is overwritten before it is copied.
    for (int i = CAM_DIR_HISTORY - 1; i > 0; i--) d.history[i] = d.history[i - 1];
    d.history[0] = {d.shotScore, d.clipDistance, d.viewDistance, d.mode, d.pathGroup};
}

int interestOf(const uint8_t table[], int mode) { return modeHasInterest(mode) ? table[mode] : -1; }

// A number outside the script gives null, which camDirRunScript takes as the end of the run.
const CamDirBlock* blockAt(const CamDirScript* s, int32_t n) {
    return n >= 0 && uint32_t(n) < s->count ? &s->blocks[n] : nullptr;
}

// One command: it continues with the next one, jumps to the block it names
// (none ends the script) or ends the script.
enum Flow { FLOW_ON, FLOW_JUMP, FLOW_END };
// The tests only clear the condition, so several in a row must all hold until command 2, 3 or 4
// reads it. The other commands change the proposal at once, whatever the condition is.
Flow execute(const CamDirCommand& c, int& condition, int32_t& jump) {
    CamDirStateRecord& d = CamDirState;
    const int mode = d.mode;
    switch (c.op) {
    case 0: return FLOW_END;
    case 1: jump = c.a; return FLOW_JUMP;
    // Jumps when the tests held; otherwise the condition goes back to 1 for the next group of
    // tests. Command 3 does the same but jumps on failure.
    case 2:
        if (condition == 1) { jump = c.a; return FLOW_JUMP; }
        condition = 1;
        return FLOW_ON;
    case 3:
        if (condition == 0) { jump = c.a; return FLOW_JUMP; }
        condition = 1;
        return FLOW_ON;
    case 4: jump = condition == 1 ? c.a : c.b; return FLOW_JUMP;
    case 5:
        // A refused cut clears the condition and carries on, so the block can still branch to
        // another proposal.
        if (!camDirCanCut()) { condition = 0; return FLOW_ON; }
        gCam->reset();
        applyMode();
        applyTiming();
        applyClip();
        return FLOW_END;
    // Extends the running shot: no camera reset, no new preset or path, and shotElapsed and
    // shotCount go on as they were. A shot of 2 to 5 s extended by 3 to 7 s may be cut from 5 to
    // 12 s.
    case 6:
        if (!camDirCanCut()) { condition = 0; return FLOW_ON; }
        applyMode();
        d.earliestCut += d.shotMin;
        d.latestCut += d.shotMax;
        d.previousScore = d.shotScore;
        applyClip();
        return FLOW_END;
    case 7: d.shotScore += uint32_t(spread(c.a, c.b, camRandom(1000), 1000)); return FLOW_ON;
    case 8:
        // Interest serves as a percentage of the way from a to b: {0, 100} with interest 40 adds
        // 40.
        if (mode >= 0 && mode < kLastInterestMode) d.shotScore += uint32_t(spread(c.a, c.b, d.interest[mode], 100));
        return FLOW_ON;
    case 9: d.smoothing = randomThousandths(c.a, c.b); return FLOW_ON;
    case 10: d.clipDistance = randomThousandths(c.a, c.b); return FLOW_ON;
    case 11: d.viewDistance = randomThousandths(c.a, c.b); return FLOW_ON;
    case 12:
        d.shotMin = float(c.a) / 1000.0f;
        d.shotMax = float(c.b) / 1000.0f;
        return FLOW_ON;
    case 13: d.mode = int8_t(c.a); return FLOW_ON;
    case 14: d.mode = int8_t(d.featuredA); return FLOW_ON;
    case 15: d.mode = int8_t(d.featuredB); return FLOW_ON;
    case 16:
    case 17: {
        // Command 16 also bars the modes used since camDirReset, command 17 just the excluded
        // ones. If none is left, the mode stays as it was and the condition is cleared.
        const uint32_t allowed = ~(d.excludedModes | (c.op == 16 ? d.usedModes : 0u));
        if (!camDirPickCandidate(&d.mode, c.a, allowed, d.interest, d.order, CAM_DIR_CANDIDATES)) condition = 0;
        return FLOW_ON;
    }
    case 18:
        d.paramP1 = float(c.a) / 1000.0f;
        d.optionO1 = uint8_t(c.b);
        return FLOW_ON;
    case 19: d.paramP2 = float(c.a) / 1000.0f; return FLOW_ON;
    case 20: d.secondMode = int8_t(c.a); return FLOW_ON;
    case 21: d.secondMode = int8_t(d.featuredA); return FLOW_ON;
    case 22: d.secondMode = int8_t(d.featuredB); return FLOW_ON;
    case 23: d.shotFlags |= CAM_DIR_SHOT_UNRECORDED; return FLOW_ON;
    // Commands 24 to 28 set the path bits by value: 7 is both paths and reverse, 3 both paths, 6
    // the second path and reverse.
    case 24: d.shotFlags |= 7; return FLOW_ON;
    case 25: d.shotFlags |= 3; return FLOW_ON;
    case 26: d.shotFlags |= 1; return FLOW_ON;
    case 27: d.shotFlags |= 6; return FLOW_ON;
    case 28: d.shotFlags |= 2; return FLOW_ON;
    case 29: d.preset = int8_t(c.a); return FLOW_ON;
    // c.a is the percentage for the close presets: 40 takes them on a draw below 40, and 0 leaves
    // just the wide ones.
    case 30: d.preset = int8_t(camDirRandomBit(camRandom(100) >= c.a ? kPresetsHigh : kPresetsLow)); return FLOW_ON;
    case 34: d.pathGroup = int8_t(c.a + camRandom(c.b)); return FLOW_ON;
    case 35: d.pathGroup = int8_t(d.groupBaseA + camRandom(c.a)); return FLOW_ON;
    case 36: d.pathGroup = int8_t(d.groupBaseB + camRandom(c.a)); return FLOW_ON;
    case 37: d.animClip = int8_t(c.a); return FLOW_ON;
    case 38:
        if (camRandom(4) >= 2) d.pathOption = 2;
        return FLOW_ON;
    case 39:
        if (mode >= 0 && mode <= kLastPersonMode && gReads->pathFlag(mode)) d.pathOption = 2;
        return FLOW_ON;
    case 40: d.shotFlags |= CAM_DIR_SHOT_NEAR_CLIP; return FLOW_ON;
    case 41:
        if (!(float(c.a) / 1000.0f <= d.sequenceTime && d.sequenceTime <= float(c.b) / 1000.0f)) condition = 0;
        return FLOW_ON;
    case 42:
        // Compared in 64 bits because shotCount is unsigned and a bound may be negative. {0, 0}
        // holds until the first cut.
        if (!(int64_t(c.a) <= int64_t(d.shotCount) && int64_t(d.shotCount) <= int64_t(c.b))) condition = 0;
        return FLOW_ON;
    case 43:
        if (int32_t(d.phase) != c.a) condition = 0;
        return FLOW_ON;
    case 44:
        if (!(camRandom(100) < c.a)) condition = 0;
        return FLOW_ON;
    case 45:
    case 46:
        if (d.featuredA >= CAM_DIR_NOBODY) condition = 0;
        return FLOW_ON;
    case 47:
        // interestOf gives -1 outside the candidates, which a negative c.a would accept, so the
        // range is tested too.
        if (!(interestOf(d.interest, mode) >= c.a && modeHasInterest(mode))) condition = 0;
        return FLOW_ON;
    case 48:
        if (!(interestOf(d.interest2, mode) >= c.a && modeHasInterest(mode))) condition = 0;
        return FLOW_ON;
    case 49:
        if (!modeHasInterest(mode) || !(int(d.interest[mode]) - int(d.interest2[mode]) >= c.a)) condition = 0;
        return FLOW_ON;
    case 53:
        if (!gCam->hasPathTable()) condition = 0;
        return FLOW_ON;
    // Accepted without effect: the script runs on, where an unknown command would end it.
    case 31: case 32: case 33: case 50: case 51: case 52: return FLOW_ON;
    default:
        // A command the director does not know ends the script.
        return FLOW_END;
    }
}

}  // namespace

// Filled by position, so the order must follow the fields of CamDirCameraOps; several share a
// signature, and swapping those would still compile.
const CamDirCameraOps camDirMatchCamera = {
    camReset,          camSetSubject,    matchSetModeSlot, camSetNeighbours,  camSetNeighbourPull, camSetSmoothing,
    camSetShotSize,    camSetShotZoom,   camStartPreset,   camAddFlags,       camPlayPathGroup,    camGetPathLength,
    matchHasPathTable, camStartAnimClip, camSetAnimEnable, camSetPathFlags,   sysViewSetClip,
};
void camDirSetCameraOps(const CamDirCameraOps* ops) { gCam = ops ? ops : &camDirMatchCamera; }

void camDirSetPersonReads(const CamDirPersonReads* reads) { gReads = reads ? reads : &kOwnReads; }

// -1 means not set, since 0 is a valid mode, preset or path group. The running shot's times and
// previousScore are left alone because the next cut test needs them.
void camDirClearShot() {
    CamDirStateRecord& d = CamDirState;
    d.shotMin = d.shotMax = 0.0f;
    d.shotScore = 0;
    d.smoothing = d.clipDistance = d.viewDistance = -1.0f;
    d.paramP1 = d.paramP2 = -1.0f;
    d.mode = d.preset = d.pathGroup = d.secondMode = d.animClip = d.pathOption = -1;
    d.shotFlags = 0;
    d.optionO1 = 0;
}

// Both cut times become 0, so once time has passed the first proposal needs no particular score.
// sequenceEnd is 0 as well: until it is set, a shot with a positive shotMin is refused.
void camDirReset() {
    CamDirState = CamDirStateRecord{};
    CamDirStateRecord& d = CamDirState;
    camDirClearShot();
    for (CamDirHistoryEntry& h : d.history) h = {0, -1.0f, -1.0f, -1, -1};
    d.timerA = 0.0f;
    d.timerB = kTimerBStart;
    for (uint8_t& m : d.recentModes) m = kNoRecentMode;
    d.phase = 2;
    d.featuredA = d.featuredB = CAM_DIR_NOBODY;
    // With every interest at 0 this is already a valid falling order, in which all candidates tie.
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) d.order[i] = d.order2[i] = uint8_t(i);
    d.seed = camGetRandomSeed();  // read, not drawn
}

// Keeps the pointer, so the script must outlive its use. It first runs when timer A next falls
// due.
void camDirSetScript(const CamDirScript* script) { CamDirState.scriptA = script; }

namespace {
// The clocks advance before the scripts run, so cut tests see this tick's time. A due timer
// restarts at the full period without carrying over what it overshot.
void tick(CamDirStateRecord& d) {
    const float dt = sysMotionBaseStep() / 60.0f;
    d.sequenceTime += dt;
    d.shotElapsed += dt;
    if (d.timerA <= 0.0f) {
        camDirRunScript(d.scriptA);
        d.timerA = kScriptPeriod;
    } else {
        d.timerA -= dt;
    }
    if (d.timerB <= 0.0f) {
        camDirRunScript(d.scriptB);
        d.timerB = kScriptPeriod;
    } else {
        d.timerB -= dt;
    }
}
}  // namespace

void camDirTick() {
    CamDirStateRecord& d = CamDirState;
    // The ticks film what is shown (a replay) on numbers of their own: the
    // scene cameras' draws, whose shots a stoppage waits out, stay those of
    // the match nobody films.
    const uint32_t kept = camGetRandomSeed();
    camSetRandomSeed(d.seed);
    tick(d);
    d.seed = camGetRandomSeed();
    camSetRandomSeed(kept);
}

// The proposal is cleared even for a null script, so nothing is left over from the run before.
void camDirRunScript(const CamDirScript* script) {
    camDirClearShot();
    if (!script) return;
    const CamDirBlock* block = blockAt(script, 0);
    int steps = 0;
    while (block) {
        // Set afresh for each block: a test result does not survive a jump.
        int condition = 1;
        const CamDirBlock* next = nullptr;
        for (uint32_t i = 0;; i++) {
            // A block that runs out without ending, or a script that jumps
            // round without cutting, ends the run.
            if (i >= block->count || ++steps > CAM_DIR_MAX_STEPS) return;
            int32_t jump = -1;
            const Flow f = execute(block->commands[i], condition, jump);
            if (f == FLOW_END) return;
            if (f == FLOW_JUMP) {
                next = blockAt(script, jump);
                break;
            }
        }
        block = next;
    }
}

// The script's score of 1000 reaches kSureScore, so it can cut before the running shot's earliest
// time; too little sequence left or no path table still refuses it. The featured persons stay set
// even then.
void camDirRunHighlight(int featuredA, int featuredB, int groupBaseA) {
    CamDirStateRecord& d = CamDirState;
    d.featuredA = featuredA < 0 || featuredA >= CAM_DIR_NOBODY ? CAM_DIR_NOBODY : uint8_t(featuredA);
    d.featuredB = featuredB < 0 || featuredB >= CAM_DIR_NOBODY ? CAM_DIR_NOBODY : uint8_t(featuredB);
    d.groupBaseA = uint8_t(groupBaseA);
    camDirRunScript(&camDirHighlightScript);
}

// Applies nothing to the camera and leaves the rest of the proposal as it is. A score of 990 still
// respects the earliest cut, path group 0 makes the path table a condition, and the minimum of 3 s
// asks for 2.4 s of sequence left.
int camDirTryCut() {
    CamDirState.shotScore = kTryCutScore;
    CamDirState.shotMin = kTryCutMinimum;
    CamDirState.pathGroup = 0;
    return camDirCanCut();
}

int camDirCanCut() {
    const CamDirStateRecord& d = CamDirState;
    if (d.shotElapsed < d.earliestCut) {
        if (d.shotScore < kSureScore) return 0;
    } else if (d.shotElapsed <= d.latestCut) {
        // A window of no width is already at its latest cut: any score passes.
        const float span = d.latestCut - d.earliestCut;
        if (span > 0.0f) {
            const float f = (d.shotElapsed - d.earliestCut) / span;
            // The bar falls from the running shot's score to 0 across the window, slowly at first.
            // With a score of 600 and a window of 2 to 6 s, f is 0.5 at 4 s and the bar is 450.
            // Past the window the score no longer counts.
            if (float(d.shotScore) < float(d.previousScore) * (1.0f - f * f)) return 0;
        }
    }
    if (d.sequenceEnd - d.sequenceTime < kRemainingShare * d.shotMin) return 0;
    if (d.pathGroup >= 0 && !gCam->hasPathTable()) return 0;
    return 1;
}

// Adds to the scores already there; person 0 gets nothing.
void camDirAddEventScores(uint8_t scores[], const uint8_t* rules) {
    if (!rules) return;
    for (const uint8_t* r = rules; r[0] != 0; r += 2) {
        const uint8_t kind = r[0], weight = r[1];
        for (int p = 1; p < kPersons; p++) {
            const PersonRecord& q = mtPersons[p];
            bool adds = false;
            // Kinds 1 and 2 match sides 0 and 1, kinds 3 to 5 position classes 1 to 3. For kind 6,
            // persons 1..11 and 12..22 both become players 0..10 of their team.
            if (kind == 1 || kind == 2) adds = q.side == kind - 1;
            else if (kind >= 3 && kind <= 5) adds = gReads->positionClass(p) == kind - 2;
            else if (kind == 6) adds = recCountPlayerEvents(q.team, (p - 1) % 11, kEventKindShot, kEventPeriodAll) > 0;
            if (adds) scores[p] = uint8_t(scores[p] + weight);
        }
    }
}

int camDirFindInsertPos(uint8_t key, const uint8_t keys[], const uint8_t order[], int count) {
    // After the equal keys: the first place whose key is below the new one.
    int lo = 0, hi = count;
    if (count >= 5) {
        // Keeps lo at a key not below the new one, or at 0 untested; the linear loop then settles
        // the exact place.
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (keys[order[mid]] >= key) lo = mid;
            else hi = mid;
        }
    }
    int i = lo;
    while (i < count && keys[order[i]] >= key) i++;
    return i;
}

// Insertion sort, highest key first and ties by index: keys {3, 7, 7} give the order {1, 2, 0}.
void camDirSortByScore(uint8_t order[], const uint8_t keys[], int n) {
    for (int i = 0; i < n; i++) {
        const int at = camDirFindInsertPos(keys[i], keys, order, i);
        for (int j = i; j > at; j--) order[j] = order[j - 1];
        order[at] = uint8_t(i);
    }
}

// order must be sorted by falling interest so that ties are adjacent. Interests 90, 80, 70, 70, 50
// with n = 3 put four candidates up for choice. On failure outMode is untouched and no number is
// drawn.
bool camDirPickCandidate(int8_t* outMode, int n, uint32_t allowed, const uint8_t interest[], const uint8_t order[],
                         int length) {
    if (n <= 0 || length <= 0) return false;
    if (n > length) n = length;
    // The ties of the last entry taken are taken with it.
    const uint8_t last = interest[order[n - 1]];
    int end = n;
    while (end < length && interest[order[end]] == last) end++;
    int count = 0;
    for (int i = 0; i < end; i++)
        if (order[i] < 32 && (allowed >> order[i]) & 1u) count++;
    if (count == 0) return false;
    int pick = camRandom(count);
    for (int i = 0; i < end; i++) {
        if (!(order[i] < 32 && (allowed >> order[i]) & 1u)) continue;
        if (pick-- == 0) {
            *outMode = int8_t(order[i]);
            return true;
        }
    }
    return false;
}

// Looks at bits 0..28 only. Mask 0x3e0 has bits 5 to 9, so a pick of 2 returns 7. An empty mask
// gives -1 without a draw, which as a preset means none.
int camDirRandomBit(uint32_t mask) {
    int count = 0;
    for (int b = 0; b < kRandomBits; b++)
        if (mask & (1u << b)) count++;
    if (count == 0) return -1;
    int pick = camRandom(count);
    for (int b = 0; b < kRandomBits; b++)
        if ((mask & (1u << b)) && pick-- == 0) return b;
    return -1;
}

// The director's scripts; blocks by number, S0 the main script's start.
namespace {
enum : int32_t { S0, S1, S2, S3, S4, S5, S6 };
// Tries for an unused mode among the four of highest interest. The opening shot goes to S1, but a
// failed pick shares the condition and skips it; otherwise phase 2 leads to S2 and other phases to
// S3.
constexpr CamDirCommand kS0[] = {{16, 4, 0}, {18, 899, 3}, {19, 500, 0}, {42, 0, 0}, {2, S1, 0}, {43, 2, 0}, {4, S2, S3}};
constexpr CamDirCommand kS1[] = {{23, 0, 0}, {30, 40, 0}, {11, 1200000, 2200000}, {1, S4, 0}};
constexpr CamDirCommand kS2[] = {{44, 50, 0}, {4, S5, S6}};
constexpr CamDirCommand kS3[] = {{30, 0, 0}, {10, 500000, 900000}, {1, S4, 0}};
// The routes meet here. Interest 60 scores 300 + 60 = 360, far below kSureScore, so the main
// script waits for the earliest cut.
constexpr CamDirCommand kS4[] = {{9, 800, 0}, {37, 1, 0}, {12, 2400, 5000}, {7, 300, 300}, {8, 0, 100}, {5, 0, 0}};
constexpr CamDirCommand kS5[] = {{30, 40, 0}, {10, 4900000, 5300000}, {1, S4, 0}};
constexpr CamDirCommand kS6[] = {{30, 50, 0}, {10, 500000, 900000}, {1, S4, 0}};
constexpr CamDirCommand kH[] = {{14, 0, 0}, {22, 0, 0}, {27, 0, 0},         {35, 0, 0},   {39, 0, 0},
                                {40, 0, 0}, {9, 400, 0}, {12, 3000, 7000}, {7, 1000, 1000}, {5, 0, 0}};
template <size_t N>
constexpr CamDirBlock block(const CamDirCommand (&c)[N]) {
    return {c, uint32_t(N)};
}
// A block's place in this array is its number, so the order must match S0 to S6.
constexpr CamDirBlock kMainBlocks[] = {block(kS0), block(kS1), block(kS2), block(kS3),
                                       block(kS4), block(kS5), block(kS6)};
constexpr CamDirBlock kHighlightBlocks[] = {block(kH)};
}  // namespace

const CamDirScript camDirMainScript = {kMainBlocks, uint32_t(sizeof kMainBlocks / sizeof kMainBlocks[0])};
const CamDirScript camDirHighlightScript = {kHighlightBlocks, 1};
