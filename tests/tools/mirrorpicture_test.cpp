// A mirrored person in the picture: a player of the match posed by his
// motion controller, from the front on his own middle line, drawn as the
// motion shows and mirrored. The mirrored picture is the other one seen in a
// mirror: the same outline and the same colours across the middle (his face
// and shirt front toward the eye, his feet pointing the way he runs), not a
// body turned about to show its back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "match/core/match.h"
#include "match/core/person.h"
#include "matchpicture.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/personpicture.h"
#include "support/reset.h"

namespace {

constexpr uint32_t kSkyMask = 0x00ffffffu;
constexpr uint32_t kOpenPlayFrame = 400;
constexpr int32_t kRunning = 2000;
constexpr MotionId kKick = 28;

// One person at the origin facing the eye, posed as c shows.
MpShot frontShot(const MotionCtrl* c) {
    constexpr float kEye[3] = {0, -250, -1900}, kAt[3] = {0, -200, 0};
    return c9PersonShot(c, kEye, kAt);
}

struct Pictures {
    std::vector<uint32_t> shown, mirrored;
    std::string error;
};

Pictures draw(const MotionCtrl& c) {
    Pictures out;
    MotionCtrl m = c;
    out.error = mpOpen(false);
    if (out.error.empty()) out.error = mpDrawShot(frontShot(&m), out.shown);
    m.mirror = 1;
    if (out.error.empty()) out.error = mpDrawShot(frontShot(&m), out.mirrored);
    mpClose();
    return out;
}

int channelGap(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
        most = d > most ? d : most;
    }
    return most;
}

// Kept for a look with C9_MIRROR_PICTURES=DIR.
void keep(const std::vector<uint32_t>& px, const std::string& name) { c9KeepPicture("C9_MIRROR_PICTURES", px, name); }

TEST(MirrorPictures, AMirroredPersonIsThePictureSeenInAMirror) {
    c9Reset();
    memInit();
    c9MatchStart(0, 1);
    // Into open play, where players run.
    MatchRun run;
    while (run.frames < kOpenPlayFrame) c9MatchFrame(run);
    const MotionCtrl* runner = nullptr;
    for (uint32_t i = 0; i < MT_PERSONS && !runner; i++)
        if (mtPerson(i)->runSpeed >= kRunning && mtPerson(i)->motion) runner = mtPerson(i)->motion;
    ASSERT_NE(runner, nullptr) << "nobody runs in open play";
    struct Case {
        const char* what;
        MotionId id;  // MOTION_NONE: as the runner shows
        float share;  // of the motion's length
    };
    const Case cases[] = {{"running", MOTION_NONE, 0.0f}, {"a kick", kKick, 0.5f}, {"standing", MOTION_STAND, 0.0f}};
    for (const Case& k : cases) {
        MotionCtrl c = *runner;
        if (k.id != MOTION_NONE) {
            ASSERT_NE(sysMotionGetHeader(k.id), nullptr) << k.what;
            sysMotionStartAtFrame(&c, k.id, float(int(float(sysMotionBankPtr->frameCount[k.id]) * k.share)));
            c.blendFrames = 0;
            c.blendWeight = 1.0f;
        }
        c.mirror = 0;
        const Pictures p = draw(c);
        ASSERT_EQ(p.error, "") << k.what;
        keep(p.shown, std::string("mirror_") + std::to_string(k.id) + "_shown.png");
        keep(p.mirrored, std::string("mirror_") + std::to_string(k.id) + "_mirrored.png");
        const uint32_t sky = p.shown[0] & kSkyMask;
        int body = 0, outline = 0, colour = 0;
        for (uint32_t y = 0; y < MP_HEIGHT; y++)
            for (uint32_t x = 0; x < MP_WIDTH; x++) {
                // The mirror image of column x, or a column beside it (the
                // two pictures' edges fall on their own pixel centres).
                const uint32_t a = p.shown[y * MP_WIDTH + x] & kSkyMask;
                const bool inA = a != sky;
                body += inA;
                bool sameOutline = false, sameColour = false;
                for (int dx = -1; dx <= 1; dx++) {
                    const int mx = int(MP_WIDTH) - 1 - int(x) + dx;
                    if (mx < 0 || mx >= int(MP_WIDTH)) continue;
                    const uint32_t b = p.mirrored[y * MP_WIDTH + uint32_t(mx)] & kSkyMask;
                    if ((b != sky) != inA) continue;
                    sameOutline = true;
                    if (!inA || channelGap(a, b) <= 48) sameColour = true;
                }
                if (!sameOutline) outline++;
                else if (!sameColour) colour++;
            }
        ASSERT_GT(body, 3000) << k.what << ": the person fills the picture";
        EXPECT_LE(outline * 50, body) << k.what << ": outline pixels apart from the mirror image";
        EXPECT_LE(colour * 10, body) << k.what << ": pixels of another colour across the middle";
    }
    c9Reset();
}

}  // namespace
