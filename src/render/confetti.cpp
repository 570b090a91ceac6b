// The confetti: a piece flies out of the cannon's cone slowed by drag, and
// once still flutters down with a small drift, its gravity added to its
// place each step; it spins faster the faster it moves. The sparks: thrown
// one a step per fountain, slowed by drag and thrown again once stopped.
#include "render/confetti.h"

#include <cmath>
#include <cstring>

#include "render/cone.h"
#include "render/fxgeom.h"
#include "render/paper.h"
#include "render/prim3d.h"
#include "runtime/fade.h"
#include "runtime/view.h"

// Runs two particle effects in static records, confetti pieces and fountain sparks. fxConfettiFire
// aims a cone scaled by the throw speed and runs one step as the burst; later steps move live
// pieces, fade landed ones and refill free slots. A piece's alpha doubles as its life, zero
// marking a free slot. A fountain keeps a unit cone and applies the speed at each throw; a spark's
// remaining fraction of that speed drives its size, alpha and reuse. The create calls come first,
// since stepping and drawing do nothing while the pointers are null.
FxConfettiRecord* fxConfetti;
FxFountainRecord* fxFountains;

namespace {

FxConfettiRecord gConfetti;
FxFountainRecord gFountains;

constexpr float kDeg = 0.017453292f;
constexpr float kGround = -1.0f;
// Alpha lost per step on the ground: a landed piece goes from 255 to 0 in 64 steps, the last one
// clamped from 3.
constexpr uint8_t kFade = 4;
constexpr float kLeastAngle = 20.0f, kMostAngle = 80.0f;
constexpr float kLeastDrag = 0.5f, kMostDrag = 1.0f;
// Spins a step, fast, middle and slow (radians about x, y and z).
constexpr float kSpinAngles[3][3] = {{0.35f, 0.26f, 0.44f}, {0.17f, 0.13f, 0.22f}, {0.06f, 0.04f, 0.08f}};
constexpr float kFastSpin = 0.03f, kSlowSpin = 0.01f;  // speed squared at which the spins change
constexpr float kStill = 0.01f;  // slower velocity components stop
constexpr uint16_t kCells = 625;  // a 25 x 25 grid over the cone
constexpr float kCell = 0.04f, kJitter = 0.1f, kNearest = 0.7f, kFarthest = 0.3f;
constexpr float kDriftAcross = 0.2f, kDriftDown = 0.1f;
constexpr uint8_t kEdgeOnGrey = 63;
constexpr float kGlint = 192.0f;
constexpr int kBatchQuads = 250;  // the pieces are drawn in batches of this many

constexpr float kLeastSparkAngle = 3.0f;
constexpr uint16_t kSparkCells = 100;  // a 10 x 10 grid over the cone
constexpr float kSparkCell = 0.1f;
constexpr float kStopped = 0.01f;

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float length(const float v[3]) { return std::sqrt(dot(v, v)); }

void turn(float v[3], const float m[16]) {
    const float r[3] = {v[0] * m[0] + v[1] * m[4] + v[2] * m[8], v[0] * m[1] + v[1] * m[5] + v[2] * m[9],
                        v[0] * m[2] + v[1] * m[6] + v[2] * m[10]};
    std::memcpy(v, r, sizeof r);
}

// A zero direction has no aim at all: refused like a downward one.
bool aimable(const float direction[3]) {
    // y points down, so level and upward directions have y <= 0. The length test keeps the aim
    // functions from dividing by a zero speed.
    return direction && direction[1] <= 0.0f && length(direction) > 0.0f;
}

void setColour(GameVertex* q, uint8_t grey, uint8_t alpha) {
    for (int k = 0; k < 4; k++) {
        q[k].rgba[0] = q[k].rgba[1] = q[k].rgba[2] = grey;
        q[k].rgba[3] = alpha;
    }
}

bool confettiAim(FxConfettiRecord& r, const float position[3], const float direction[3], float angle) {
    // The angle tests are negated comparisons so that a NaN is refused too.
    if (!r.active || !position || position[1] > kGround || !aimable(direction) || !(angle >= kLeastAngle) ||
        !(angle < kMostAngle))
        return false;
    std::memcpy(r.pos, position, sizeof r.pos);
    r.speed = length(direction);
    const float aim[3] = {direction[0] / r.speed, direction[1] / r.speed, direction[2] / r.speed};
    float cone[4][3];
    fxConeOfAngle(angle * kDeg, cone);
    fxConeTurn(cone, aim, r.speed, r.cone);
    return true;
}

void spawnPiece(FxConfettiRecord& r, int i) {
    r.flutter[i] = 0;
    std::memcpy(r.centre[i], r.pos, sizeof r.pos);
    // One draw gives both grid coordinates: cell 312 is column 12 of row 12, so u = v = 0.48. The
    // jitters then blur the 0.04 steps of the grid.
    const uint32_t cell = sysRandom(kCells);
    const float u = float(cell % 25) * kCell, v = float(cell / 25) * kCell;
    float j[4];
    for (float& x : j) x = sysRandomF(kJitter);
    const float k = kNearest + sysRandomF(kFarthest);
    // The cone already carries the speed, so the mix is a velocity as it stands; k varies it
    // between pieces.
    fxConeMix(r.cone, u, v, j, r.vel[i]);
    for (float& x : r.vel[i]) x *= k;
    const float a[3] = {0.0f, 2.0f * r.size, 0.0f}, b[3] = {2.0f * r.size, 0.0f, 0.0f};
    GameVertex* q = &r.verts[4 * i];
    fxPieceCorners(q, r.centre[i], a, b);
    setColour(q, 255, 255);
}

void movePiece(FxConfettiRecord& r, int i) {
    GameVertex* q = &r.verts[4 * i];
    float* c = r.centre[i];
    float* vel = r.vel[i];
    // The piece's orientation is kept nowhere but in its corners, so its two edges are read back
    // before the corners are rebuilt about the moved centre.
    float a[3] = {q[1].x - q[0].x, q[1].y - q[0].y, q[1].z - q[0].z};
    float b[3] = {q[2].x - q[0].x, q[2].y - q[0].y, q[2].z - q[0].z};
    for (int k = 0; k < 3; k++) c[k] += vel[k];
    c[1] += r.gravity;
    // On landing the piece is clamped to the ground, laid flat and made white but keeps its alpha.
    // From the next step fxConfettiStep finds the centre at kGround and fades the piece instead of
    // calling here.
    if (c[1] >= kGround) {
        c[1] = kGround;
        fxPieceLieFlat(a, b, r.edge);
        setColour(q, 255, q[0].rgba[3]);
        fxPieceCorners(q, c, a, b);
        return;
    }
    if (!r.flutter[i]) {
        for (int k = 0; k < 3; k++) {
            // Each component decays on its own and snaps to zero, so the exact comparison below
            // can succeed. With drag 0.5, a component of 0.5 is at 0.0156 after five steps and
            // zeroed in the sixth.
            vel[k] *= r.drag;
            if (std::fabs(vel[k]) < kStill) vel[k] = 0.0f;
        }
        if (vel[0] == 0.0f && vel[1] == 0.0f && vel[2] == 0.0f) {
            // Setting flutter ends the drag, so the drift drawn here lasts until the piece lands.
            // It scales with gravity: up to a fifth of it sideways, with a random sign for x and
            // z, and up to a tenth downwards.
            r.flutter[i] = 1;
            const uint32_t signs = sysRandom(4);
            const float q1 = signs & 1 ? -1.0f : 1.0f, p1 = signs & 2 ? -1.0f : 1.0f;
            vel[0] = q1 * sysRandomF(r.gravity * kDriftAcross);
            vel[1] = sysRandomF(r.gravity * kDriftDown);
            vel[2] = p1 * sysRandomF(r.gravity * kDriftAcross);
        }
    }
    const float speed2 = dot(vel, vel);
    if (speed2 > 0.0f) {
        // The thresholds are squares: the fast matrix applies above a speed of about 0.17, the
        // middle one from 0.1, the slow one below. A motionless piece is not spun.
        const float* spin = speed2 > kFastSpin ? r.spins[0] : speed2 >= kSlowSpin ? r.spins[1] : r.spins[2];
        turn(a, spin);
        turn(b, spin);
    }
    float view[3];
    sysViewGetDir(view);
    view[0] = -view[0];  // layer space mirrors x
    setColour(q, fxConfettiGrey(a, b, view), q[0].rgba[3]);
    fxPieceCorners(q, c, a, b);
}

bool fountainAim(FxFountain& f, const float position[3], const float direction[3], float angle) {
    if (!f.active || !position || !aimable(direction) || !(angle >= kLeastSparkAngle) || !(angle < kMostAngle))
        return false;
    std::memcpy(f.pos, position, sizeof f.pos);
    f.speed = length(direction);
    const float aim[3] = {direction[0] / f.speed, direction[1] / f.speed, direction[2] / f.speed};
    float cone[4][3];
    fxConeOfAngle(angle * kDeg, cone);
    fxConeTurn(cone, aim, 1.0f, f.cone);
    return true;
}

void throwSpark(FxFountain& f, FxSpark& s) {
    const uint32_t cell = sysRandom(kSparkCells);
    const float u = float(cell % 10) * kSparkCell, v = float(cell / 10) * kSparkCell;
    float j[4];
    for (float& x : j) x = sysRandomF(kJitter);
    float w[3];
    fxConeMix(f.cone, u, v, j, w);
    // The mix's length varies across the cone, so it is divided out and the spark leaves at
    // f.speed, which is what a fraction of 1 stands for. A zero mix gives a zero velocity instead
    // of a division by zero.
    const float len = length(w);
    for (int a = 0; a < 3; a++) s.vel[a] = (len > 0.0f ? w[a] / len : 0.0f) * f.speed;
    // Spread along the first step so the sparks of one step start apart.
    const float along = sysRandomF(1.0f);
    for (int a = 0; a < 3; a++) s.pos[a] = f.pos[a] + s.vel[a] * along;
    s.fraction = 1.0f;
}

// Throws at most one spark a step: the first stopped one found, or else the next unused slot. A
// running fountain therefore settles at about as many slots as a spark has steps to live, around
// 44 with drag 0.9, since 0.9 to the 44th power is just under 0.01.
void stepFountain(FxFountain& f) {
    bool thrown = false;
    for (uint32_t j = 0; j < FX_FOUNTAIN_SPARKS; j++) {
        FxSpark& s = f.sparks[j];
        if (j >= f.thrown) {
            if (!thrown) {
                throwSpark(f, s);
                f.thrown++;
            }
            return;
        }
        // A stopped spark that must wait for a later step falls through and creeps on; its
        // fraction stays 0, which fxFountainsDraw turns into alpha 0.
        if (s.fraction == 0.0f && !thrown) {
            throwSpark(f, s);
            thrown = true;
            continue;
        }
        for (int a = 0; a < 3; a++) {
            s.pos[a] += s.vel[a];
            s.vel[a] *= f.drag;
        }
        s.fraction = length(s.vel) / f.speed;
        if (s.fraction < kStopped) s.fraction = 0.0f;
    }
}

}  // namespace

uint8_t fxConfettiGrey(const float a[3], const float b[3], const float viewDir[3]) {
    float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float len = length(n);
    // Parallel or zero edges have no normal to divide by; the piece then counts as edge on.
    if (len == 0.0f) return kEdgeOnGrey;
    for (float& x : n) x /= len;
    // The absolute value lights both faces alike, and viewDir must be a unit vector. A face turned
    // 60 degrees from the view gives 63 + 192 * 0.5 = 159.
    const int grey = kEdgeOnGrey + int(kGlint * std::fabs(dot(n, viewDir)));
    return uint8_t(grey > 255 ? 255 : grey);
}

void fxConfettiCreate() {
    FxConfettiRecord& r = gConfetti;
    r = FxConfettiRecord{};
    for (int s = 0; s < 3; s++) fxBuildSpinMatrix(r.spins[s], kSpinAngles[s]);
    r.batch = PrimRecord{PRIM_BATCH_QUADS, 0, {255, 255, 255, 255}, r.verts, nullptr};
    fxConfetti = &r;
}
void fxConfettiDestroy() { fxConfetti = nullptr; }

void fxConfettiFire(float size, const float position[3], const float direction[3], float angle, float gravity,
                    float drag) {
    // The conditions are tested before the first write, so a refused shot leaves running confetti
    // untouched. confettiAim's own checks then pass, and its result can be ignored.
    if (!fxConfetti || !position || position[1] > kGround || !aimable(direction) || !(angle >= kLeastAngle) ||
        !(angle < kMostAngle) || !(drag >= kLeastDrag) || !(drag < kMostDrag))
        return;
    FxConfettiRecord& r = *fxConfetti;
    r.active = 1;
    r.size = size;
    r.edge = 2.0f * size;
    r.gravity = gravity;
    r.drag = drag;
    // Frees the slots whatever alpha they still hold, so a new shot drops the pieces in flight.
    r.used = 0;
    confettiAim(r, position, direction, angle);
    // burst is set for this one step: it raises the spawns to 30 and ends the scan at slot 30.
    r.burst = 1;
    fxConfettiStep();
    r.burst = 0;
}

void fxConfettiStep() {
    if (!fxConfetti || !fxConfetti->active) return;
    FxConfettiRecord& r = *fxConfetti;
    int spawns = r.burst ? FX_CONFETTI_BURST : FX_CONFETTI_PER_STEP;
    for (int i = 0; i < FX_CONFETTI_PIECES; i++) {
        GameVertex* q = &r.verts[4 * i];
        // A live piece lies below used and has alpha left; any other slot can take a spawn.
        if (uint32_t(i) < r.used && q[0].rgba[3] != 0) {
            if (r.centre[i][1] >= kGround) setColour(q, q[0].rgba[0], q[0].rgba[3] <= kFade ? 0 : uint8_t(q[0].rgba[3] - kFade));
            else movePiece(r, i);
            continue;
        }
        if (r.burst && i >= FX_CONFETTI_BURST) break;
        // The scan goes on once the spawns run out, since live pieces may lie in later slots.
        if (spawns == 0) continue;
        spawns--;
        // used does not shrink until the next shot, so faded slots below it are still submitted
        // for drawing, with alpha 0.
        if (uint32_t(i) >= r.used) r.used = uint32_t(i) + 1;
        spawnPiece(r, i);
        movePiece(r, i);
    }
}

void fxConfettiDraw() {
    if (!fxConfetti || !fxConfetti->active) return;
    FxConfettiRecord& r = *fxConfetti;
    sprDevResetState();
    grSetDrawSpace(0);
    sprDevBeginDraw();
    for (uint32_t first = 0; first < r.used; first += kBatchQuads) {
        // A full set of 625 goes out as 250, 250 and 125 quads.
        const uint32_t n = r.used - first < uint32_t(kBatchQuads) ? r.used - first : uint32_t(kBatchQuads);
        PrimRecord b = r.batch;
        b.vertices = &r.verts[4 * first];
        b.count = uint16_t(n);
        grDrawBatch(&b);
    }
}

void fxFountainsCreate() {
    gFountains = FxFountainRecord{};
    fxFountains = &gFountains;
}
void fxFountainsDestroy() { fxFountains = nullptr; }

void fxFountainStart(int fountain, float size, const float position[3], const float direction[3], float angle,
                     float drag) {
    if (!fxFountains || fountain < 0 || fountain >= FX_FOUNTAINS || !aimable(direction) ||
        !(angle >= kLeastSparkAngle) || !(angle < kMostAngle) || !(drag >= kLeastDrag) || !(drag < kMostDrag))
        return;
    FxFountain& f = fxFountains->fountains[fountain];
    f.active = 1;
    f.size = size;
    f.drag = drag;
    f.thrown = 0;
    fountainAim(f, position, direction, angle);
}

void fxFountainsStep() {
    if (!fxFountains) return;
    for (FxFountain& f : fxFountains->fountains)
        if (f.active) stepFountain(f);
}

void fxFountainsDraw() {
    if (!fxFountains) return;
    // The texture whole, turned a quarter more for each next spark.
    static const float kTurns[4][4][2] = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
        {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
        {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
        {{1, 0}, {1, 1}, {0, 1}, {0, 0}},
    };
    bool begun = false;
    for (const FxFountain& f : fxFountains->fountains) {
        if (!f.active || !f.thrown) continue;
        // Device state is set at the first fountain that has sparks, so it stays untouched when
        // there is nothing to draw.
        if (!begun) {
            sprDevResetState();
            grDrawDepthWritesOff();
            grSetDrawSpace(0);
            sprDevBeginDraw();
            grSetDrawTexture(FX_SPARK_TEXTURE);
            begun = true;
        }
        for (uint32_t j = 0; j < f.thrown; j++) {
            const FxSpark& s = f.sparks[j];
            // Alpha drops slowly at first: a fraction of 0.5 gives (1 - 0.25) * 255 = 191, and 0
            // gives 0. Meanwhile the width grows from size to twice size.
            const float g = 1.0f - s.fraction;
            const uint8_t colour[4] = {255, 255, 255, uint8_t((1.0f - g * g) * 255.0f)};
            GrBillboard b{};
            std::memcpy(b.centre, s.pos, sizeof b.centre);
            b.width = b.height = (2.0f - s.fraction) * f.size;
            b.uv = kTurns[j % 4];
            b.flags = GR_BILLBOARD_ONE_COLOUR;
            b.colour = colour;
            grDrawBillboard(&b);
        }
    }
}
