/*
 * Films a highlight replay by moving an eye and a look-at point along one of nine preset moves.
 * hlCamInit seeds two rotation counters; hlCamChoosePattern then picks the move and look-at mode
 * from the scene's kind and sets the phase to start; hlCamUpdate, called repeatedly, advances the
 * move and sends eye, look-at point and zoom out through gOps. They share hlCamState, whose phase
 * makes a scene's first update snap into place and later ones ease.
 */
#include "ui/hlcam.h"

#include <cmath>

#include "match/camera/highlights/hlcamera.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "runtime/fade.h"
#include "runtime/object.h"
#include "runtime/view.h"

HighlightCamState hlCamState;

namespace {

struct Pattern {
    float start[4], end[4];
    float zoomStart, zoomEnd;
};
// Start eye, end eye (x, y down, z, spare), start and end zoom.
constexpr Pattern kPatterns[HLCAM_PATTERNS] = {
    {{13000, -50, 9500, 0}, {7000, -1000, 9000, 0}, 50, 20},
    {{13000, -50, -9500, 0}, {7000, -1000, -9000, 0}, 50, 20},
    {{0, -1300, 3000, 0}, {3000, -1000, 1000, 0}, 40, 20},
    {{0, -1300, -3000, 0}, {3000, -1000, -1000, 0}, 40, 20},
    {{14976, -1500, 2000, 0}, {14976, -800, 0, 0}, 40, 10},
    {{14976, -1500, -2000, 0}, {14976, -800, 0, 0}, 40, 10},
    {{14500, -416, 234.75f, 0}, {14500, -208, 156.5f, 0}, 25, 20},
    {{0, -500, 0, 0}, {0, -300, 0, 0}, 50, 30},
    {{10000, -2000, 0, 0}, {6000, -600, 0, 0}, 15, 20},
};
// Must equal the lengths of kDefaultMoves and kPersonMoves, which are indexed by these counters
// without a further check.
constexpr uint32_t kSequenceLimits[HLCAM_SEQUENCES] = {6, 4};
// The moves each sequence rotates through.
constexpr uint8_t kDefaultMoves[6] = {0, 3, 4, 1, 2, 5};
constexpr uint8_t kPersonMoves[4] = {0, 3, 1, 2};
constexpr float kTargetRates[3] = {0.1f, 0.1f, 0.2f};
// Progress counts eighths of a replay frame, so each update moves on by three quarters of a frame.
constexpr uint32_t kEighthsPerFrame = 8, kProgressStep = 6;
constexpr float kEyeFollow = 0.05f;
constexpr float kPersonEyeDistance = 3000.0f;  // pattern 7's eye stands so far beyond the person
constexpr float kLowestTarget = -250.0f;       // the raised look-at point's floor (y down)
constexpr int kPersons = 23, kNoPerson = 255, kLastPlayer = 22;

uint32_t programRandom(uint16_t n) { return sysRandom(n); }
void programBallLook(float eyeY, float out[3]) { rpCamBallLook(out, eyeY); }
void programPersonLook(int person, float eyeY, float out[3]) { rpCamPersonLook(out, person, eyeY); }

const HlCamOps* gOps = &hlCamProgramOps;

const ReplayFrame& endFrame() { return rpRing.frames[rpCursor.newest % RP_RING_FRAMES]; }

const PersonRecord& featured(int person) {
    const int q = person == kNoPerson ? 1 : person % kPersons;
    return mtPersons[q];
}

}  // namespace

// Filled by position, so the order must match the fields of HlCamOps.
const HlCamOps hlCamProgramOps = {
    sysViewReset,    objRequestRefreshAll, programRandom,   sysViewSetEye,    sysViewSetTarget,
    rpCamApplyZoom,  rpCamBallOutside,     programBallLook, programPersonLook,
};

void hlCamSetOps(const HlCamOps* ops) { gOps = ops ? ops : &hlCamProgramOps; }

// Only the first start draws a random number; later ones continue from runCounter. A value of 57
// gives counters 57 % 6 = 3 and 57 % 4 = 1, and the next start takes 58.
void hlCamInit() {
    HighlightCamState& h = hlCamState;
    gOps->viewReset();
    uint32_t value;
    if (!h.seeded) {
        value = gOps->random(100);
        h.seeded = 1;
    } else {
        value = h.runCounter;
    }
    h.base = value;
    h.sequence[0] = value % kSequenceLimits[0];
    h.sequence[1] = value % kSequenceLimits[1];
    h.runCounter = value + 1 >= HLCAM_RUNS ? 0 : value + 1;
}

// Returns the current counter and steps it, wrapping to 0: sequence 1 at 3 returns 3 and stores 0.
// An unknown sequence returns 0 and changes nothing.
uint32_t hlCamNextInSequence(int i) {
    if (i < 0 || i >= HLCAM_SEQUENCES) return 0;
    uint32_t& c = hlCamState.sequence[i];
    const uint32_t v = c % kSequenceLimits[i];
    c = v + 1 >= kSequenceLimits[i] ? 0 : v + 1;
    return v;
}

void hlCamChoosePattern(int kind, int person) {
    HighlightCamState& h = hlCamState;
    h.phase = HLCAM_PHASE_START;
    h.person = uint8_t(person);
    h.ballSide = endFrame().ballX > 0 ? 1 : 0;
    // Kinds 1 to 4 apply only with a person in 1..22; otherwise the default rotation runs, which
    // never picks pattern 7.
    if (person <= 0 || person > kLastPlayer) kind = 0;
    switch (kind) {
    case 1: h.pattern = 6; h.targetMode = HLCAM_TARGET_BALL; break;
    case 2: h.pattern = 7; h.targetMode = HLCAM_TARGET_PERSON; break;
    case 3: h.pattern = 8; h.targetMode = HLCAM_TARGET_BALL_RAISED; break;
    case 4:
        h.targetMode = HLCAM_TARGET_PERSON;
        h.pattern = kPersonMoves[hlCamNextInSequence(1)];
        break;
    default:
        h.targetMode = HLCAM_TARGET_BALL_RAISED;
        h.pattern = kDefaultMoves[hlCamNextInSequence(0)];
        break;
    }
}

void hlCamUpdate() {
    HighlightCamState& h = hlCamState;
    const bool starting = h.phase == HLCAM_PHASE_START;
    if (starting) {
        gOps->refreshAll();
        h.progress = kEighthsPerFrame * rpCursor.frame;
        h.progressEnd = kEighthsPerFrame * rpCursor.newest;
    }
    // u stays 1 once progress reaches its end, which also avoids dividing by a zero progressEnd.
    // Starting at frame 10 with newest 100, the first update gives 86 / 800 = 0.1075.
    float u = 1.0f;
    if (h.progress < h.progressEnd) {
        h.progress += kProgressStep;
        if (h.progress < h.progressEnd) u = float(h.progress) / float(h.progressEnd);
    }
    const Pattern& p = kPatterns[h.pattern % HLCAM_PATTERNS];
    float s[4], f[4];
    for (int k = 0; k < 4; k++) {
        s[k] = p.start[k];
        f[k] = p.end[k];
    }
    const uint8_t pattern = h.pattern % HLCAM_PATTERNS;
    // The table is written for the +x half. Pattern 7 is exempt because its x is computed below
    // from the person and the goal.
    if (pattern != 7 && !h.ballSide) {
        s[0] = -s[0];
        f[0] = -f[0];
    }
    if (pattern <= 5) {
        u = 1.0f - (1.0f - u) * (1.0f - u);  // the move slows toward its end
    } else if (pattern == 6) {
        if (starting) h.flipZ = endFrame().ballZ > 0 ? 1 : 0;
        if (h.flipZ) {
            s[2] = -s[2];
            f[2] = -f[2];
        }
    } else if (pattern == 7) {
        // The eye stands on the line from the goal's centre through the person, 3000 beyond: goal
        // x 13465 and person x 10465, z 0 give an eye x of 7465. Only height and zoom follow the
        // table.
        const PersonRecord& q = featured(h.person);
        const float goal = h.ballSide ? HLCAM_GOAL_LINE : -HLCAM_GOAL_LINE;
        float dx = q.pos[0] - goal, dz = q.pos[2];
        float len2 = dx * dx + dz * dz;
        // A person exactly on the goal's centre gives no direction; the eye then backs off toward
        // midfield instead of dividing by zero.
        if (len2 == 0.0f) {
            dx = h.ballSide ? -1.0f : 1.0f;
            dz = 0.0f;
            len2 = 1.0f;
        }
        const float scale = kPersonEyeDistance / std::sqrt(len2);
        s[0] = f[0] = q.pos[0] + dx * scale;
        s[2] = f[2] = q.pos[2] + dz * scale;
    } else {
        s[2] = f[2] = -mtBall->pos[2];
    }
    float rawEye[4];
    for (int k = 0; k < 4; k++) rawEye[k] = s[k] + (f[k] - s[k]) * u;
    const float rawZoom = (1.0f - u) * p.zoomStart + u * p.zoomEnd;
    if (starting) {
        for (int k = 0; k < 4; k++) h.eye[k] = rawEye[k];
        h.zoom = rawZoom;
    } else {
        for (int k = 0; k < 4; k++) h.eye[k] += (rawEye[k] - h.eye[k]) * kEyeFollow;
        h.zoom = h.zoom * (1.0f - kEyeFollow) + rawZoom * kEyeFollow;
    }
    gOps->setEye(h.eye[0], h.eye[1], h.eye[2]);
    // Freezing needs the running phase, so the first update always fills rawTarget before the
    // point can be held. The eye, the zoom and the easing toward the held point go on.
    if (h.phase != HLCAM_PHASE_FROZEN) {
        const uint8_t mode = h.targetMode;
        if (mode == HLCAM_TARGET_PERSON) {
            gOps->targetFromPerson(h.person, h.eye[1], h.rawTarget);
        } else if (h.phase == HLCAM_PHASE_RUNNING && gOps->ballPastGoalLine()) {
            h.phase = HLCAM_PHASE_FROZEN;  // the look-at point keeps its last place
        } else if (mode == HLCAM_TARGET_BALL) {
            gOps->targetFromBall(h.eye[1], h.rawTarget);
        } else {
            h.rawTarget[0] = mtBall->pos[0];
            // The smaller y is the higher point: a ball at -100 gives -250, one at -600 stays at
            // -600.
            h.rawTarget[1] = std::fmin(mtBall->pos[1], kLowestTarget);
            h.rawTarget[2] = mtBall->pos[2];
        }
    }
    const float rate = kTargetRates[h.targetMode < 3 ? h.targetMode : 2];
    for (int k = 0; k < 3; k++) {
        if (starting) h.target[k] = h.rawTarget[k];
        else h.target[k] += (h.rawTarget[k] - h.target[k]) * rate;
    }
    gOps->setTarget(h.target[0], h.target[1], h.target[2]);
    gOps->applyZoom(h.zoom);
    if (starting) h.phase = HLCAM_PHASE_RUNNING;
}
