// The motion bank checker: the generated bank passes it, and each kind of
// fault a motion or a file can carry is reported against its id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "match/control/motionpoints_table.h"
#include "match/control/motionsets.h"
#include "match/scenes/framework/aliastable.h"
#include "motioncheck.h"
#include "motiongen.h"
#include "presmotions.h"
#include "runtime/motion.h"

namespace {

using Files = std::map<uint32_t, PackBytes>;

Files generated() {
    Files f;
    for (auto& [id, bytes] : motionGenFiles()) f[id] = bytes;
    return f;
}
const Files& bank() {
    static const Files f = generated();
    return f;
}

struct SlotFile {
    uint32_t fileId;
    int first, count;
};
constexpr SlotFile kSlots[] = {{0x1030a, 0, 541},    {0x10309, 541, 466}, {0x10307, 1007, 201},
                               {0x10306, 1208, 226}, {0x1030c, 1434, 48}, {0x1030b, 1506, 48}};

// The bank with one motion changed (rewritten in its slot file).
Files withMotion(int id, const std::function<void(MotionGenMotion&)>& change) {
    Files f = bank();
    for (const SlotFile& s : kSlots) {
        if (id < s.first || id >= s.first + s.count) continue;
        static std::map<uint32_t, std::vector<MotionGenMotion>> made;
        std::vector<MotionGenMotion>& slot = made[s.fileId];
        if (slot.empty())
            for (int i = 0; i < s.count; i++) slot.push_back(motionGenFor(s.first + i));
        std::vector<MotionGenMotion> motions = slot;
        change(motions[size_t(id - s.first)]);
        f[s.fileId] = motionFileWrite(motions, true);
    }
    return f;
}

bool reports(const MotionCheckReport& r, const std::string& what) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

TEST(MotionCheck, GeneratedBankPasses) {
    const MotionCheckReport r = motionCheckFiles(bank());
    for (const std::string& p : r.problems) ADD_FAILURE() << p;
    EXPECT_TRUE(r.missing.empty());
    // 1482 bank and alias ids, 48 scene ids past the extra range, and every set's motions.
    int extra = 0;
    for (int pos = MOT_SET_FIRST; pos <= MOT_SET_LAST; pos++) {
        int n = 0;
        motExtraSetKinds(pos, &n);
        extra += n;
    }
    // And the foul cut-scenes' scene-motion files, motion for motion.
    for (int set = MOTIONGEN_SCENE_SET_FIRST; set <= MOTIONGEN_SCENE_SET_LAST; set++) extra += kSceneAliasSets[set].count;
    // And the presentation's scene-motion files.
    extra += int(PRESMOT_FILE_LAST - PRESMOT_FILE_FIRST + 1) * PRESMOT_MOTIONS;
    EXPECT_EQ(r.motions, 1482 + 48 + extra);
    EXPECT_GT(r.checks, r.motions * 5);
}

TEST(MotionCheck, GenerationIsDeterministicAndUsesTheMatchFileTable) {
    EXPECT_EQ(generated(), bank());
    for (int pos = MOT_SET_FIRST; pos <= MOT_SET_LAST; pos++)
        EXPECT_EQ(bank().count(sysMotionExtraFileTable[pos]), 1u) << "set " << pos;
    for (int set = MOTIONGEN_SCENE_SET_FIRST; set <= MOTIONGEN_SCENE_SET_LAST; set++) {
        ASSERT_EQ(bank().count(sysMotionExtraFileTable[set]), 1u) << "scene set " << set;
        EXPECT_EQ(bank().at(sysMotionExtraFileTable[set]), motionGenSceneFile(set)) << "scene set " << set;
    }
    EXPECT_TRUE(motionGenSceneFile(60).empty()) << "a set without scene motions has no file";
    EXPECT_TRUE(motionGenSceneFile(160).empty());
}

// The bank with one scene motion of a scene-motion file changed (or left
// out), the file written again with its follow-ons resolved as generated.
Files withSceneMotion(int set, uint16_t number, const std::function<void(MotionGenMotion&)>& change,
                      bool drop = false) {
    Files f = bank();
    const SceneAliasSet& a = kSceneAliasSets[set];
    std::vector<MotionGenMotion> motions;
    for (int k = 0; k < a.count; k++) {
        const SceneMotionPlan sp = motionScenePlan(a.numbers[k]);
        MotionGenMotion m = motionGenForScene(a.numbers[k]);
        for (int j = 0; j < a.count; j++)
            if (a.numbers[j] == sp.followScene) m.followId = uint16_t(MOTION_ALIAS_FIRST + j);
        if (a.numbers[k] == number) {
            if (drop) continue;
            change(m);
        }
        motions.push_back(m);
    }
    f[sysMotionExtraFileTable[set]] = motionFileWrite(motions, true);
    return f;
}

// The presentation's files: missing, cut short, without the step tables the
// persons move by, or not looping where a phase holds the motion.
TEST(MotionCheck, ReportsPresentationFileFaults) {
    Files files = bank();
    files.erase(0x100A7);
    // A file of bare stands: 320 frames, no loops, no step tables.
    std::vector<MotionGenMotion> bare(PRESMOT_MOTIONS, motionGenFor(447));
    for (MotionGenMotion& m : bare) {
        m.seconds = 320.0f / 60.0f;
        m.flags = 0;
    }
    files[0x100AB] = motionFileWrite(bare, false);
    files[0x100A6] = motionFileWrite(bare, true);
    const MotionCheckReport r = motionCheckFiles(files);
    EXPECT_TRUE(reports(r, "presentation file 167 missing"));
    EXPECT_TRUE(reports(r, "presentation file 171 motion 1435 ends before frame 602"));
    EXPECT_TRUE(reports(r, "presentation file 171 motion 1440 without its step table"));
    EXPECT_TRUE(reports(r, "presentation file 166 motion 1446 does not loop"));
    EXPECT_FALSE(reports(r, "presentation file 166 motion 1447 does not loop"));
    EXPECT_FALSE(reports(r, "presentation file 161"));
}

TEST(MotionCheck, ReportsSceneMotionFaultsAgainstTheirSceneMotion) {
    EXPECT_EQ(motionCheckFiles(withSceneMotion(74, 107, [](MotionGenMotion&) {})).problems.size(), 0u)
        << "the file written again as generated passes";
    struct Case {
        int set;
        uint16_t number;
        std::function<void(MotionGenMotion&)> change;
        const char* report;
        size_t problems = 1;
    };
    const Case cases[] = {
        // Cut short of the last cue: the booking of an injuring foul puts the card away at 468.
        {75, 113, [](MotionGenMotion& m) {
             m.seconds = 468.0f / 60.0f;
             m.sectionEnd = 468 / 2;
         }, "scene motion 113 of set 75 ends before frame 468"},
        {75, 154, [](MotionGenMotion& m) {
             m.seconds = 300.0f / 60.0f;
             m.sectionEnd = 300 / 2;
         }, "scene motion 154 of set 75 ends before frame 304"},
        // The card comes out a frame late.
        {74, 107, [](MotionGenMotion& m) { m.eventFrame = 20; }, "scene motion 107 of set 74 event off frame 38"},
        // A turn that stands where the walk-off should follow.
        {73, 131, [](MotionGenMotion& m) { m.followId = 447; }, "does not run on into scene motion 135"},
        // It runs on into a motion past the file's: no walk-off, no stand.
        {80, 134, [](MotionGenMotion& m) { m.followId = 1481; }, "scene motion 134 of set 80 does not run on", 2},
        {80, 135, [](MotionGenMotion& m) { m.followId = 447; }, "scene motion 135 of set 80 runs on into 447"},
        // The card held at the hip.
        {81, 123, [](MotionGenMotion& m) { for (MotionGenNode& n : m.nodes) n.keys.clear(); }, "scene motion 123 of set 81 shows no card"},
        // A play section past the motion's end.
        {82, 52, [](MotionGenMotion& m) { m.sectionEnd = 200; }, "play section outside the motion"},
    };
    for (const Case& c : cases) {
        const MotionCheckReport r = motionCheckFiles(withSceneMotion(c.set, c.number, c.change));
        EXPECT_TRUE(reports(r, c.report)) << c.report;
        EXPECT_EQ(r.problems.size(), c.problems) << c.report << (r.problems.empty() ? "" : ": " + r.problems[0]);
    }
    // A file short of a motion, and a file not there.
    const MotionCheckReport dropped = motionCheckFiles(withSceneMotion(83, 109, [](MotionGenMotion&) {}, true));
    EXPECT_TRUE(reports(dropped, "scene-motion file of set 83 holds 4 motions"));
    Files gone = bank();
    gone.erase(sysMotionExtraFileTable[78]);
    EXPECT_TRUE(reports(motionCheckFiles(gone), "scene-motion file of set 78 missing"));
}

// The body kept where it starts: the limbs still turn out to the points,
// but nothing carries the body after them.
void flattenRoot(MotionGenMotion& m) {
    for (MotionGenKey& k : m.nodes[0].keys)
        for (int c = 0; c < 3; c++) k.p[c] = m.nodes[0].keys.front().p[c];
}

// Standing at rest through the whole motion.
void standStill(MotionGenMotion& m) {
    const RigVec rest = rigToEngine(rigJoints[RIG_PELVIS].rest);
    for (size_t n = 0; n < m.nodes.size(); n++)
        for (MotionGenKey& k : m.nodes[n].keys) {
            k.q[0] = k.q[1] = k.q[2] = 0.0f;
            k.q[3] = 1.0f;
            if (n == 0)
                for (int c = 0; c < 3; c++) k.p[c] = rest[size_t(c)];
        }
}
// The hips alone turning the body up, trunk and limbs held straight: a plank.
void plank(MotionGenMotion& m) {
    for (size_t n = 1; n < m.nodes.size(); n++)
        for (MotionGenKey& k : m.nodes[n].keys) {
            k.q[0] = k.q[1] = k.q[2] = 0.0f;
            k.q[3] = 1.0f;
        }
}
// Held in its first pose.
void holdFirst(MotionGenMotion& m) {
    for (MotionGenNode& n : m.nodes)
        for (MotionGenKey& k : n.keys) {
            std::memcpy(k.q, n.keys.front().q, sizeof k.q);
            std::memcpy(k.p, n.keys.front().p, sizeof k.p);
        }
}

TEST(MotionCheck, ReportsEachFaultAgainstItsMotion) {
    struct Case {
        const char* what;
        int id;
        std::function<void(MotionGenMotion&)> change;
        const char* report;
        size_t problems = 1;
    };
    const Case cases[] = {
        {"cycle that stops looping", 908, [](MotionGenMotion& m) { m.flags &= uint8_t(~MOTION_LOOP); }, "motion 908: does not loop"},
        {"guarded run that comes to its end", 285, [](MotionGenMotion& m) { m.flags &= uint8_t(~MOTION_LOOP); },
         "motion 285: does not loop"},
        {"guarding side-step that comes to its end", 717, [](MotionGenMotion& m) { m.flags &= uint8_t(~MOTION_LOOP); },
         "motion 717: does not loop"},
        {"scene run of gait 4 played once through", 1160, [](MotionGenMotion& m) { m.flags &= uint8_t(~MOTION_LOOP); },
         "motion 1160: does not loop"},
        {"keeper's walk with the ball without its section", 629,
         [](MotionGenMotion& m) { m.sectionEnd = uint8_t(m.moveTable.size() / 2); },
         "motion 629: never comes back to its section start"},
        {"fall that stands up at once", 388, [](MotionGenMotion& m) { m.followId = 447; }, "motion 388: fall does not get up"},
        {"get-up that falls again", 673, [](MotionGenMotion& m) { m.followId = 388; }, "motion 673: get-up does not stand"},
        {"chain without a stand", 30, [](MotionGenMotion& m) { m.followId = 30; }, "motion 30: follow-on chain"},
        {"turn with the ball that stops", 66, [](MotionGenMotion& m) { m.followId = 0; }, "motion 66: first touch does not run on"},
        {"carry turn that stops", 478, [](MotionGenMotion& m) { m.followId = 0; }, "motion 478: first touch does not run on"},
        {"touch into the run at a trap's pace", 794, [](MotionGenMotion& m) { m.speedWord = 1024; }, "motion 794: nominal speed"},
        {"slide tackle of another kind", 816, [](MotionGenMotion& m) { m.kindByte = 30; }, "motion 816: kind byte 30"},
        {"standing tackle of another kind", 813, [](MotionGenMotion& m) { m.kindByte = 33; }, "motion 813: kind byte 33"},
        {"header of a small reach", 120, [](MotionGenMotion& m) { m.kindByte = 10; }, "motion 120: kind class 5"},
        {"run that carries the ball", 190, [](MotionGenMotion& m) { m.kindByte = 2; }, "motion 190: kind class 1"},
        {"challenge that meets before the foot is out", 448, [](MotionGenMotion& m) { m.eventFrame = 2; },
         "motion 448: reaches 28 ahead"},
        {"kick that meets the ball at once", 53, [](MotionGenMotion& m) { m.eventFrame = 2; }, "motion 53: event frame 2", 2},
        {"a too short motion", 999, [](MotionGenMotion& m) { m.seconds = 30.0f / 60.0f; }, "motion 999: shorter than 33"},
        // The keeper's charge and penalty stance is a stance step: played out
        // as a scene motion's 110 frames it held a keeper in the charge while
        // the shot went past him.
        {"keeper's stance step as long as a scene motion", 1000, [](MotionGenMotion& m) { m.seconds = 110.0f / 60.0f; },
         "motion 1000: longer than 60"},
        {"turn on the spot that carries him off", 900, [](MotionGenMotion& m) { m.speedWord = 1024; },
         "motion 900: nominal speed"},
        {"two frames", 1200, [](MotionGenMotion& m) { m.seconds = 2.0f / 60.0f; }, "motion 1200: shorter than 3"},
        {"save that meets the ball late", 944, [](MotionGenMotion& m) { m.eventFrame = 16; },
         "motion 944: event frame 16"},
        {"punch that meets the ball early", 614, [](MotionGenMotion& m) { m.eventFrame = 4; },
         "motion 614: event frame 4"},
        {"height-matched strike whose event passes its strike frame", 906,
         [](MotionGenMotion& m) { m.eventFrame = 10; }, "motion 906: event frame 10"},
        // The kick state tells the receiver one step after frame 10 (the
        // reverse kicks) or 16 (the step pass) while the contact is fresh: a
        // contact after that leaves the pass with nobody told.
        {"reverse kick whose contact falls after its hand-over", 179, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 179: event frame 10"},
        {"step pass whose contact falls after its hand-over", 395, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 395: event frame 10"},
        // A turn with the ball whose event lies past the frame its touch is
        // planned for runs through it faster than its speed was sized for.
        {"quick turn that touches late", 54, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 54: event frame 10"},
        {"touch turn that touches early", 53, [](MotionGenMotion& m) { m.eventFrame = 5; },
         "motion 53: event frame 5"},
        {"wide turn that touches late", 57, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 57: event frame 10"},
        {"big turn that touches late", 73, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 73: event frame 10"},
        {"drag-back that touches late", 746, [](MotionGenMotion& m) { m.eventFrame = 14; },
         "motion 746: event frame 14"},
        {"pick-up turn that touches early", 552, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 552: event frame 10"},
        // The receives are judged for their contact at motion frame 10: an
        // event past it runs the receiver onto the ball at a multiple of the
        // speed the start was judged for.
        {"turning receive that touches late", 823, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 823: event frame 10"},
        {"receive on the run that touches early", 831, [](MotionGenMotion& m) { m.eventFrame = 4; },
         "motion 831: event frame 4"},
        {"side control that touches late", 843, [](MotionGenMotion& m) { m.eventFrame = 16; },
         "motion 843: event frame 16"},
        {"chest receive that touches late", 868, [](MotionGenMotion& m) { m.eventFrame = 7; },
         "motion 868: event frame 7"},
        {"high control that touches late", 877, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 877: event frame 10"},
        // So are the high controls to 886, the chest receive and the turns
        // that replace a high control at its current frame among them.
        {"high control 880 that touches late", 880, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 880: event frame 10"},
        {"chest receive 882 that touches late", 882, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 882: event frame 10"},
        {"replacing turn 883 that touches late", 883, [](MotionGenMotion& m) { m.eventFrame = 8; },
         "motion 883: event frame 8"},
        {"high control 886 that touches early", 886, [](MotionGenMotion& m) { m.eventFrame = 3; },
         "motion 886: event frame 3"},
        // The wide turn's answer to a failed volley reach meets the ball 16
        // - j frames after its start j, as the volley does.
        {"turning strike 262 that meets late", 262, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 262: event frame 10"},
        // The first touches are started at frame 6 to meet the ball 4 frames
        // on and tested for their contact at frame 10.
        {"first touch on the run that touches late", 683, [](MotionGenMotion& m) { m.eventFrame = 12; },
         "motion 683: event frame 12"},
        {"plain first touch that touches late", 443, [](MotionGenMotion& m) { m.eventFrame = 10; },
         "motion 443: event frame 10"},
        {"chest first touch that touches late", 305, [](MotionGenMotion& m) { m.eventFrame = 8; },
         "motion 305: event frame 8"},
        {"first touch that slows from its start", 446,
         [](MotionGenMotion& m) {
             for (size_t e = 1; 2 * e + 1 < m.moveTable.size(); e++) m.moveTable[2 * e + 1] = uint8_t(255 - 20 * e);
         },
         "motion 446: slows to 235/255 at 0/256 off the facing before its event, at frame 2"},
        {"first touch that runs off the facing", 687,
         [](MotionGenMotion& m) {
             for (size_t e = 0; 2 * e < m.moveTable.size(); e++) m.moveTable[2 * e] = 32;
         },
         "motion 687: slows to 255/255 at 32/256 off the facing before its event, at frame 0"},
        {"first touch with a catch's reach", 686, [](MotionGenMotion& m) { m.kindByte = 14; },
         "motion 686: kind class 7"},
        {"event past the end", 1300, [](MotionGenMotion& m) { m.eventFrame = 200; }, "motion 1300: event frame past"},
        {"section past the end", 1301, [](MotionGenMotion& m) { m.sectionEnd = 250; }, "motion 1301: play section"},
        {"receive on the run at a pass's pace", 831, [](MotionGenMotion& m) { m.speedWord = 1024; },
         "motion 831: nominal speed"},
        {"walk at a run's speed", 915, [](MotionGenMotion& m) { m.speedWord = 4800; }, "motion 915: nominal speed"},
        // A quarter over the stride's own 4352: past the checker's slack
        // whatever the stride's pace within it.
        {"feet that slide", 191, [](MotionGenMotion& m) { m.speedWord = 5440; }, "motion 191: stride"},
        {"frame points on another joint", 60, [](MotionGenMotion& m) { m.flags = uint8_t(m.flags & ~MOTION_NODE_MASK); },
         "motion 60: header node bits"},
        {"kick that misses the ball", 60,
         [](MotionGenMotion& m) {
             for (MotionGenKey& k : m.nodes[0].keys) k.p[2] += 12.0f * RIG_ENGINE_SCALE;  // 12 pitch units
         },
         "motion 60: joint 12 is 1"},
        {"throw that drops the ball late", 950,
         [](MotionGenMotion& m) {
             MotionGenKey& k = m.nodes[0].keys[m.nodes[0].keys.size() / 2];
             k.p[1] += 9.0f * RIG_ENGINE_SCALE;
         },
         "motion 950: joint 17"},
        {"header below the head", 140,
         [](MotionGenMotion& m) {
             for (MotionGenKey& k : m.nodes[0].keys) k.p[1] += 5.0f * RIG_ENGINE_SCALE;
         },
         "motion 140: joint 16"},
        {"air strike at the foot of the ground", 164,
         [](MotionGenMotion& m) {
             for (MotionGenKey& k : m.nodes[0].keys) k.p[1] += 80.0f;
         },
         "motion 164: strikes the ball at"},
        {"lower air strike under the air line", 174,
         [](MotionGenMotion& m) {
             for (MotionGenKey& k : m.nodes[0].keys) k.p[1] += 20.0f;
         },
         "motion 174: strikes the ball at"},
        {"no movement table", 40, [](MotionGenMotion& m) { m.moveTable.clear(); }, "motion 40: movement table"},
        {"kick without an end frame", 55, [](MotionGenMotion& m) { m.endFrame = 0; }, "motion 55: end frame 0"},
        {"run that keeps the ball off", 195, [](MotionGenMotion& m) { m.endFrame = 3; }, "motion 195: end frame keeps"},
        {"receive on the run with a pass's end frame", 871, [](MotionGenMotion& m) { m.endFrame = 18; },
         "motion 871: end frame keeps"},
        {"step into the jog that stands at its end", 909, [](MotionGenMotion& m) { m.followId = 447; },
         "motion 909: follows on into 447"},
        {"step into the jog that slows to a stand", 909,
         [](MotionGenMotion& m) {
             for (size_t i = m.moveTable.size() / 2 | 1; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 909: moves 0/255"},
        {"step into the jog that walks sideways", 909,
         [](MotionGenMotion& m) {
             for (size_t i = 0; i < m.moveTable.size(); i += 2) m.moveTable[i] = 64;
         },
         "motion 909: moves 255/255 at 64/256"},
        {"keeper's backing step that walks on ahead", 278,
         [](MotionGenMotion& m) {
             for (size_t i = 0; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 278: moves 255/255 at 0/256"},
        {"straight-back shuffle that stops", 290,
         [](MotionGenMotion& m) {
             for (size_t i = 1; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 290: moves 0/255 at 128/256"},
        {"stepped turn that stands still half way", 104,
         [](MotionGenMotion& m) {
             for (size_t i = m.moveTable.size() / 2 | 1; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 104: moves 0/255"},
        {"stepped turn on the run that stands still half way", 367,
         [](MotionGenMotion& m) {
             for (size_t i = m.moveTable.size() / 2 | 1; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 367: moves 0/255"},
        {"slower turn-around that stands still half way", 187,
         [](MotionGenMotion& m) {
             for (size_t i = m.moveTable.size() / 2 | 1; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 187: moves 0/255"},
        {"turn with the ball ahead that runs straight on at the ball", 699,
         [](MotionGenMotion& m) {
             for (size_t i = 0; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 699: runs 255/255 at 0/256 off the facing at frame 30"},
        {"turn with the ball ahead that slows to a stand", 699,
         [](MotionGenMotion& m) {
             for (size_t i = m.moveTable.size() / 2 | 1; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 699: runs 0/255"},
        {"turn with the ball ahead that swings back", 699, [](MotionGenMotion& m) { m.moveTable[12] = 0; },
         "motion 699: runs 255/255 at"},
        {"overhead kick in the keeper-catch class", 689, [](MotionGenMotion& m) { m.kindByte = 14; },
         "motion 689: kind class 7"},
        {"overhead kick struck late", 690, [](MotionGenMotion& m) { m.eventFrame = 12; }, "motion 690: event frame 12"},
        {"turn from a stand into a run that stands still half way", 107,
         [](MotionGenMotion& m) {
             for (size_t i = m.moveTable.size() / 2 | 1; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 107: moves 0/255"},
        {"back-pedal that walks ahead", 2,
         [](MotionGenMotion& m) {
             for (size_t i = 0; i < m.moveTable.size(); i += 2) m.moveTable[i] = 0;
         },
         "motion 2: moves 204/255 at 0/256"},
        {"back-pedal that stops in its section", 2,
         [](MotionGenMotion& m) { m.moveTable[2 * (m.sectionEnd - 1) + 1] = 0; },
         "motion 2: moves 0/255 at 128/256 off the facing at frame 46"},
        {"side-on stop that ends at its section's end", 276,
         [](MotionGenMotion& m) { m.sectionEnd = uint8_t(m.moveTable.size() / 2); },
         "motion 276: does not stop out"},
        {"side-on stop still running at its end", 276, [](MotionGenMotion& m) { m.moveTable.back() = 128; },
         "motion 276: does not stop out"},
        {"positioning shuffle played once through", 299,
         [](MotionGenMotion& m) { m.flags &= uint8_t(~MOTION_LOOP); }, "motion 299: does not loop"},
        {"backward guarded run played once through", 283,
         [](MotionGenMotion& m) { m.flags &= uint8_t(~MOTION_LOOP); }, "motion 283: does not loop"},
        {"guarded run 297 played once through", 297,
         [](MotionGenMotion& m) { m.sectionEnd = uint8_t(m.moveTable.size() / 2); },
         "motion 297: never comes back to its section start"},
        {"back-pedal without its section", 2, [](MotionGenMotion& m) { m.sectionStart = 0; }, "motion 2: no play section"},
        {"cycle without its section", 908, [](MotionGenMotion& m) { m.sectionStart = 0; }, "motion 908: no play section"},
        {"kick that taps the ball", 55,
         [](MotionGenMotion& m) {
             MotionGenNode& hip = m.nodes[RIG_HIP_L];
             MotionGenNode& root = m.nodes[0];
             const float at = float(m.eventFrame * 2) / 60.0f;
             for (MotionGenNode* n : {&hip, &root}) {
                 auto& k = n->keys;
                 k.erase(std::remove_if(k.begin(), k.end(),
                                        [&](const MotionGenKey& x) { return x.time != at && std::fabs(x.time - at) < 0.02f; }),
                         k.end());
             }
         },
         "motion 55: kick drives the ball"},
        {"named motion left out", 650, [](MotionGenMotion& m) { m.present = false; }, "motion 650: named but missing"},
        {"contact motion slowing before its event", 563, [](MotionGenMotion& m) { m.moveTable[1] = 200; },
         "motion 563: contact motion does not move whole"},
        {"contact motion that never stands", 7,
         [](MotionGenMotion& m) {
             for (size_t e = size_t(m.eventFrame) + 1; 2 * e < m.moveTable.size(); e++) m.moveTable[2 * e + 1] = 100;
         },
         "motion 7: contact motion does not stand"},
        {"dive whose hands stay beside him", 964, flattenRoot, "motion 964: hands"},
        {"dive by height whose hands stay beside him", 969, flattenRoot, "motion 969: hands"},
        {"wide save whose hands stay beside him", 958, flattenRoot, "motion 958: hands"},
        {"late reach short of full stretch", 621, flattenRoot, "motion 621: hands"},
        {"dive at the feet with the hands kept up", 635, flattenRoot, "motion 635: hands"},
        {"save whose hips stay where he stood", 320, flattenRoot, "motion 320: hips"},
        {"low save whose hips go against his fall", 328,
         [](MotionGenMotion& m) {
             const float x0 = m.nodes[0].keys.front().p[0];
             for (MotionGenKey& k : m.nodes[0].keys) k.p[0] = 2 * x0 - k.p[0];
         },
         "motion 328: hips"},
        {"low save whose body falls against its hips", 336,
         [](MotionGenMotion& m) {
             for (MotionGenKey& k : m.nodes[0].keys) k.q[2] = -k.q[2];
         },
         "motion 336: hips"},
        // The header state comes down from the contact frame: a header motion
        // that lifts the body on past it jumps a second time.
        {"header that jumps on after its head meets the ball", 125,
         [](MotionGenMotion& m) {
             const float at = float(m.eventFrame * 2) / 60.0f;
             for (MotionGenKey& k : m.nodes[0].keys)
                 if (k.time > at + 0.01f) k.p[1] -= 32.0f;  // 20 units up in the engine's 1.6 scale
         },
         "motion 125: jump lifts the hips"},
        // The fallen and the getting-up: the stopped player lies in 901 from
        // its first frame, the knocked-down are down by their get-up frame,
        // and a get-up rises over its feet to stand by its own.
        {"stopped player drawn standing", 901, standStill, "motion 901: head 432 up at frame 0"},
        {"knocked-down player drawn standing", 560, standStill, "motion 560: head 432 up at frame"},
        {"tripped player drawn standing", 559, standStill, "motion 559: head 432 up at frame"},
        {"get-up turned up about the hips as a plank", 671, plank, "motion 671: rises without coming over his feet"},
        {"get-up that stays down", 673, holdFirst, "motion 673: head only"},
        {"contact motion speeding up after its event", 204,
         [](MotionGenMotion& m) { m.moveTable[2 * (m.eventFrame + 2) + 1] = 255; },
         "motion 204: contact motion speeds up"},
    };
    for (const Case& c : cases) {
        const MotionCheckReport r = motionCheckFiles(withMotion(c.id, c.change));
        EXPECT_TRUE(reports(r, c.report)) << c.what << ": " << (r.problems.empty() ? "no problem" : r.problems[0]);
        for (const std::string& p : r.problems)
            EXPECT_NE(p.find("motion " + std::to_string(c.id)), std::string::npos) << c.what << ": also " << p;
    }
}

// The contact group's motions move by their own tables up to the ball: the
// whole speed at every entry up to the event (entry e holds frames 2e and
// 2e + 1), then down to a stand by the last entry; so do the receives on
// the run and the kick state's run-up kicks beside the group (the turn kick
// out of a run, 548, and 580). A cycle (915) and a touch that runs on along
// (794) keep the whole speed throughout; the motions beside the group keep
// their family's slowing from the start.
TEST(MotionBank, ContactMotionsMoveWholeToTheirEventAndStandAfter) {
    struct Case {
        int id, kind;  // kind >= 0: the extra motion of that kind
        bool stands;
    };
    const Case cases[] = {{7, -1, true},    {8, -1, true},  {204, -1, true}, {217, -1, true}, {362, -1, true},
                          {563, -1, true},  {768, -1, true}, {54, -1, true}, {55, -1, true},  {794, -1, 0},
                          {915, -1, false}, {-1, 0, true},  {-1, 20, true}, {-1, 32, true},
                          // The receives on the run, timed at the run's speed onto the ball.
                          {820, -1, true},  {831, -1, true}, {863, -1, true}, {871, -1, true}, {875, -1, true},
                          {936, -1, true},
                          // The run-up kicks beside the group, timed at the runner's pace onto the ball.
                          {548, -1, true},  {580, -1, true}};
    for (const Case& c : cases) {
        const MotionPlan plan = c.kind >= 0 ? motionKindPlan(c.kind) : motionBankPlan(c.id);
        const std::vector<uint8_t> t = motionMoveTable(plan);
        const size_t entries = t.size() / 2;
        const int who = c.kind >= 0 ? 1000 + c.kind : c.id;
        ASSERT_GT(entries, size_t(plan.eventFrame) + 1) << who;
        for (size_t e = 0; e <= size_t(plan.eventFrame); e++) EXPECT_EQ(t[2 * e + 1], 255) << who << " entry " << e;
        for (size_t e = size_t(plan.eventFrame) + 1; e < entries; e++)
            EXPECT_LE(t[2 * e + 1], t[2 * e - 1]) << who << " speeds up at entry " << e;
        EXPECT_EQ(t[2 * entries - 1], c.stands ? 0 : 255) << who << " at its end";
        if (c.stands) {
            EXPECT_LT(t[2 * plan.eventFrame + 3], 255) << who << " slows from the entry after the event";
        }
    }
    // Beside the group: a trap and a pass slow from their first entries.
    for (int id : {9, 205}) {
        const std::vector<uint8_t> t = motionMoveTable(motionBankPlan(id));
        EXPECT_LT(t[3], 255) << id;
    }
}

// The one-off motions the run code steps at a running speed (its turns and
// cuts, the contest steps) keep the whole speed along the facing to their
// last entry: the runner turns on the run and the run code takes him on at
// his pace. The guarded run 297 keeps it through its play section and stops
// out after. A standing trap, the stop turn and the quarter turn the stop
// from a jog plays (193, at the stopped run's reference speed) still slow to
// a stand: kept at that pace, a stopping referee ran 600 past his spot.
// The sharp turn 700 keeps it too, but swings its run (its own test below).
TEST(MotionBank, RunTurnsKeepTheRunnersPace) {
    struct Case {
        int id;
        int wholeTo;  // frames: the whole speed up to here, -1 to the end
    };
    const Case cases[] = {{3, -1},   {19, -1},  {103, -1}, {108, -1}, {183, -1}, {185, -1}, {186, -1}, {189, -1},
                          {192, -1}, {282, -1}, {693, -1}, {695, -1}, {697, -1}, {698, -1}, {40, -1},
                          {41, -1},  {365, -1}, {366, -1}, {378, -1}, {379, -1}, {297, 56}, {107, -1}, {187, -1},
                          {367, -1}};
    for (const Case& c : cases) {
        const MotionPlan plan = motionBankPlan(c.id);
        EXPECT_FALSE(plan.loop) << c.id;
        const std::vector<uint8_t> t = motionMoveTable(plan);
        const size_t entries = t.size() / 2;
        ASSERT_GT(entries, 8u) << c.id;
        const size_t whole = c.wholeTo < 0 ? entries : size_t(c.wholeTo) / 2 + 1;
        for (size_t e = 0; e < entries; e++) {
            EXPECT_EQ(t[2 * e], 0) << c.id << " entry " << e << ": along the facing";
            if (e < whole) {
                EXPECT_EQ(t[2 * e + 1], 255) << c.id << " entry " << e << ": keeps the pace";
            }
        }
        if (c.wholeTo >= 0) {
            EXPECT_EQ(t[2 * entries - 1], 0) << c.id << " stops out past its section";
        }
    }
    // The turn with the ball ahead keeps the pace too, its run swinging from
    // along the facing (at the ball) round to behind the body by its end.
    {
        const MotionPlan plan = motionBankPlan(699);
        EXPECT_FALSE(plan.loop);
        const std::vector<uint8_t> t = motionMoveTable(plan);
        const size_t entries = t.size() / 2;
        ASSERT_GT(entries, 8u);
        EXPECT_EQ(t[0], 0) << "starts along the facing";
        EXPECT_EQ(t[2 * entries - 2], 128) << "ends behind the body";
        for (size_t e = 0; e < entries; e++) {
            EXPECT_EQ(t[2 * e + 1], 255) << "699 entry " << e << ": keeps the pace";
            if (e > 0) {
                EXPECT_GT(t[2 * e], t[2 * e - 2]) << "699 entry " << e << ": the run swings on one way";
            }
        }
    }
    for (int id : {9, 200, 193}) {
        const std::vector<uint8_t> t = motionMoveTable(motionBankPlan(id));
        EXPECT_EQ(t.back(), 0) << id << " ends at a stand";
        // Slowing from its start: by half way the share is at most half.
        EXPECT_LE(t[2 * (t.size() / 4) + 1], 128) << id << " slows through its turn";
    }
}

// The big turn with the ball (73) plays on through its whole length after
// its touch while the carrier steers after the ball he pushed across: it
// keeps his pace along the facing from its first entry to its last and runs
// on into the carry cycle. Slowing to a stand after the touch as the rest of
// the contact group does, he stood 500 off the ball when the carry took over.
TEST(MotionBank, BigTurnWithTheBallKeepsTheCarriersPace) {
    const MotionPlan plan = motionBankPlan(73);
    EXPECT_FALSE(plan.loop);
    EXPECT_EQ(plan.followId, 554) << "on into the carry cycle";
    EXPECT_EQ(plan.eventFrame, 5) << "the touch it is timed for";
    const std::vector<uint8_t> t = motionMoveTable(plan);
    const size_t entries = t.size() / 2;
    ASSERT_GT(entries, size_t(plan.eventFrame) + 8);
    for (size_t e = 0; e < entries; e++) {
        EXPECT_EQ(t[2 * e], 0) << "entry " << e << ": along the facing";
        EXPECT_EQ(t[2 * e + 1], 255) << "entry " << e << ": keeps the pace";
    }
}

// The sprinting turn touches (29, 30) are started only at a sprint: the
// touch pushes the ball on at about the run's pace and the runner goes after
// it, his reference ramped toward his pace. Slowing to a stand after the
// touch as the rest of the contact group does, the runner stopped dead with
// the ball 800 ahead and a marker alongside took it; at their end the carry
// cycle takes over, not a stand.
TEST(MotionBank, SprintingTurnTouchesKeepTheRunnersPace) {
    for (int id : {29, 30}) {
        const MotionPlan plan = motionBankPlan(id);
        EXPECT_FALSE(plan.loop) << id;
        EXPECT_EQ(plan.followId, 554) << id << " on into the carry cycle";
        const std::vector<uint8_t> t = motionMoveTable(plan);
        const size_t entries = t.size() / 2;
        ASSERT_GT(entries, size_t(plan.eventFrame) + 4) << id;
        for (size_t e = 0; e < entries; e++) {
            EXPECT_EQ(t[2 * e + 1], 255) << id << " entry " << e << ": keeps the pace";
        }
    }
}

// The side touch on the turn (79) pushes the ball off across the body at
// about 7500 and its rule steers the runner after it at 22/25 of his pace.
// Slowing to a stand after the touch as the contact group does, he stood
// 550 off the ball when the push step took over and gave it up with nobody
// near. The reverse turns with the ball (61-63, 553) push it into space at
// about 10000: slowing to a stand after the push, the holder stood 300-470
// off the ball and no kick could reach it. From the touch on each keeps the
// pace, and each runs on into the carry.
TEST(MotionBank, TurnTouchesKeepTheRunnersPaceAfterTheTouch) {
    for (int id : {79, 61, 62, 63, 553}) {
        const MotionPlan plan = motionBankPlan(id);
        EXPECT_FALSE(plan.loop) << id;
        EXPECT_EQ(plan.followId, 554) << id << " on into the carry cycle";
        const std::vector<uint8_t> t = motionMoveTable(plan);
        const size_t entries = t.size() / 2;
        ASSERT_GT(entries, size_t(plan.eventFrame) + 8) << id;
        for (size_t e = size_t(plan.eventFrame); e < entries; e++) {
            EXPECT_EQ(t[2 * e + 1], 255) << id << " entry " << e << ": keeps the pace after the touch";
        }
    }
}

// The sharp turn on the run (700) is the whole of the turn while it plays:
// nothing else turns the runner. Its run swings 56/256 off the facing over
// its first 20 frames, to the lesser angles unmirrored (the starters mirror
// it toward a wanted run on the greater side), at the whole of his pace.
// Straight along the facing, a referee sprinting to a spot 40-80 off his run
// took the turn over and over and ran 1400 past the spot.
TEST(MotionBank, TheSharpTurnSwingsTheRunOffTheFacing) {
    const MotionPlan plan = motionBankPlan(700);
    EXPECT_FALSE(plan.loop);
    const std::vector<uint8_t> t = motionMoveTable(plan);
    const size_t entries = t.size() / 2;
    ASSERT_GT(entries, size_t(10));
    EXPECT_EQ(t[0], 0) << "it starts along the facing";
    int last = 0;
    for (size_t e = 0; e < entries; e++) {
        const int off = t[2 * e] == 0 ? 0 : 256 - int(t[2 * e]);  // the swing to the lesser angles
        EXPECT_GE(off, last) << "entry " << e << ": the swing never turns back";
        EXPECT_EQ(t[2 * e + 1], 255) << "entry " << e << ": keeps the pace";
        last = off;
    }
    EXPECT_EQ(last, 56) << "the whole swing by the end";
    EXPECT_EQ(t[2 * 10], 256 - 56) << "reached by frame 20";
}

// A throw-in's hands are still on the ball as it leaves them: its extra
// motions carry an end frame, which keeps the thrown ball off the thrower
// (on the posed body it would meet his hands again and fly off them).
TEST(MotionCheck, ThrowInMotionsKeepTheThrownBallOffTheThrower) {
    int found = 0;
    for (int pos = MOT_SET_FIRST; pos <= MOT_SET_LAST; pos++) {
        int count = 0;
        const uint8_t* kinds = motExtraSetKinds(pos, &count);
        for (int i = 0; i < count; i++) {
            const uint8_t kind = kinds[i];
            if (kind != 70 && kind != 73 && kind != 74) continue;
            found++;
            std::vector<MotionGenMotion> motions;
            for (int k = 0; k < count; k++) motions.push_back(motionGenForKind(kinds[k]));
            ASSERT_GT(motions[size_t(i)].endFrame, motions[size_t(i)].eventFrame) << "kind " << int(kind);
            motions[size_t(i)].endFrame = 0;
            Files f = bank();
            f[sysMotionExtraFileTable[pos]] = motionFileWrite(motions, true);
            const MotionCheckReport r = motionCheckFiles(f);
            const std::string what = "motion " + std::to_string(1482 + i) + ": throw-in kind " + std::to_string(kind);
            EXPECT_TRUE(reports(r, what)) << what << " in set " << pos;
            EXPECT_EQ(r.problems.size(), 1u) << "set " << pos;
        }
    }
    EXPECT_GE(found, 3) << "the throw-in kinds sit in the sets";
}

TEST(MotionCheck, ReportsMissingAndDamagedFiles) {
    Files f = bank();
    f.erase(0x10309);  // ids 541..1006
    MotionCheckReport r = motionCheckFiles(f);
    EXPECT_TRUE(reports(r, "motion file 777 missing"));
    EXPECT_TRUE(std::count(r.missing.begin(), r.missing.end(), 650)) << "a named id of that file";
    EXPECT_FALSE(std::count(r.missing.begin(), r.missing.end(), 540)) << "the file before is there";

    f = bank();
    f.erase(sysMotionExtraFileTable[90]);
    EXPECT_TRUE(reports(motionCheckFiles(f), "motion 90: extra set file missing"));

    f = bank();  // set 87 holding set 84's five motions
    f[sysMotionExtraFileTable[87]] = f.at(sysMotionExtraFileTable[84]);
    EXPECT_TRUE(reports(motionCheckFiles(f), "motion 87: extra set size"));

    // Damaged bytes are problems, not crashes (the sanitizer build checks the reads).
    const PackBytes good = bank().at(0x10307);
    for (size_t cut : {size_t(0), size_t(8), size_t(40), good.size() / 2, good.size() - 1}) {
        f = bank();
        f[0x10307] = PackBytes(good.begin(), good.begin() + long(cut));
        EXPECT_FALSE(motionCheckFiles(f).problems.empty()) << "cut at " << cut;
    }
    f = bank();
    PackBytes bad = good;
    bad[MOTION_FILE_HEAD + 8] ^= 0xff;  // the magic
    f[0x10307] = bad;
    EXPECT_TRUE(reports(motionCheckFiles(f), "not a motion file"));
}

TEST(MotionCheck, ArchivesThatDoNotHoldTogether) {
    std::vector<PackBytes> vol(0x400);
    for (const auto& [id, bytes] : bank()) vol[id & 0xffff] = bytes;
    const PackBytes afs = packAfs(vol);
    EXPECT_TRUE(motionCheckArchive(afs).problems.empty());
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {{"magic", 0, 0x12345678u}, {"count past the table", 4, 0x10000000u},
                          {"entry past the end", 8 + 8 * 0x30a, uint32_t(afs.size())},
                          {"size past the end", 12 + 8 * 0x30a, 0xfffffff0u}};
    for (const Case& c : cases) {
        PackBytes bad = afs;
        std::memcpy(bad.data() + c.at, &c.value, 4);
        const MotionCheckReport r = motionCheckArchive(bad);
        EXPECT_TRUE(reports(r, "archive table")) << c.what;
    }
    EXPECT_FALSE(motionCheckArchive(PackBytes(5, 0)).problems.empty());
}

}  // namespace

namespace {

// The run turns out of the guarded runs: nothing turns the body while they
// play, so their tables carry the run's turn against the facing. Read as the
// match reads them (a mirrored motion's angles change sign), each starts on
// the run it breaks out of, turns the short way through the direction it
// names over its window and ends on the new run at the whole speed.
TEST(MotionBank, RunTurnsCarryTheirTurnInTheirTables) {
    struct Case {
        int id;
        bool mirrored;
        int frames;
        int startRel;  // the run against the facing, 1/256 turn (-128..127)
        int turn;      // signed: the way and the size of the run's turn
        int through;   // a direction the turn passes
        int from, to;  // frames: the turn runs between them
    };
    const Case cases[] = {
        // The cut from the side run on the positive side comes round onto the
        // ball ahead in front of the body, never behind it.
        {303, true, 24, 64, -64, 32, 0, 6},
        {303, false, 24, -64, 64, -32, 0, 6},
        {289, true, 32, 0, -96, -48, 4, 24},
        {289, false, 32, 0, 96, 48, 4, 24},
    };
    auto gap = [](int a, int b) { return int(int8_t(uint8_t(a - b))); };
    for (const Case& c : cases) {
        const std::string who = std::to_string(c.id) + (c.mirrored ? " mirrored" : "");
        const MotionPlan plan = motionBankPlan(c.id);
        EXPECT_EQ(plan.frames, c.frames) << who;
        EXPECT_FALSE(plan.loop) << who;
        const std::vector<uint8_t> t = motionMoveTable(plan);
        ASSERT_EQ(t.size(), size_t(c.frames)) << who;
        auto rel = [&](size_t e) {
            const int a = int(int8_t(t[2 * e]));
            return c.mirrored ? int(int8_t(uint8_t(-a))) : a;
        };
        bool passed = false;
        for (size_t e = 0; e < t.size() / 2; e++) {
            const int f = int(2 * e);
            if (f <= c.from) {
                EXPECT_EQ(rel(e), c.startRel) << who << " entry " << e << ": still on the old run";
            }
            if (f >= c.to) {
                EXPECT_EQ(gap(rel(e), c.startRel + c.turn), 0) << who << " entry " << e << ": on the new run";
            }
            if (e > 0) {
                // Each step turns the same way as the whole turn, never past it.
                const int step = gap(rel(e), rel(e - 1));
                EXPECT_TRUE(step * c.turn >= 0 && std::abs(step) <= std::abs(c.turn)) << who << " entry " << e << ": step " << step;
            }
            passed |= std::abs(gap(rel(e), c.through)) <= 16;
            EXPECT_EQ(t[2 * e + 1], 255) << who << " entry " << e << ": keeps the whole speed";
        }
        EXPECT_TRUE(passed) << who << ": never turned through " << c.through;
    }
    // The turn off the ball line ramps to its own nominal speed: at none it
    // would bring the runner to a stand.
    EXPECT_GT(motionBankPlan(289).speedWord, 0);
}

// The turn back to a ball behind (288, its body already facing the ball):
// the run goes on backward braking nearly to a stand by frame 11, then sets off
// along the facing, up to the whole speed by frame 20; frame 13, the last
// its step steers by, already runs along the facing.
TEST(MotionBank, TurnBackBrakesThenSetsOffTowardTheBall) {
    const MotionPlan plan = motionBankPlan(288);
    EXPECT_EQ(plan.frames, 32);
    const std::vector<uint8_t> t = motionMoveTable(plan);
    ASSERT_EQ(t.size(), 32u);
    int stoodAt = -1;
    for (size_t e = 0; e < 16; e++) {
        const int f = int(2 * e), dir = t[2 * e], share = t[2 * e + 1];
        if (stoodAt < 0 && dir != 128) stoodAt = f;  // set off
        if (stoodAt < 0) {
            if (e > 0) {
                EXPECT_LE(share, int(t[2 * e - 1])) << "frame " << f << ": braking";
            }
        } else {
            EXPECT_EQ(dir, 0) << "frame " << f << ": along the facing";
            if (f > stoodAt) {
                EXPECT_GE(share, int(t[2 * e - 1])) << "frame " << f;
            }
        }
        if (f <= 2) {
            EXPECT_EQ(share, 255) << "frame " << f;
        }
        if (f >= 20) {
            EXPECT_EQ(share, 255) << "frame " << f << ": at speed";
        }
    }
    EXPECT_GE(stoodAt, 8);
    EXPECT_LE(stoodAt, 12) << "before frame 13";
    EXPECT_LT(int(t[2 * (stoodAt / 2) - 1]), 64) << "nearly stood before it set off";
    EXPECT_EQ(t[2 * (13 / 2)], 0) << "frame 13 along the facing";
}

}  // namespace

namespace {

// The standing turns (small 897, large 898, medium 899) turn the body where
// the person stands: their nominal speed is none, so the movement their rule
// takes from it carries nobody off, while their frames and kind stay those of
// the motions around them (the large turn is entered at frame 8).
TEST(MotionBank, StandingTurnsCarryNobodyOff) {
    for (int id : {897, 898, 899}) {
        const MotionPlan plan = motionBankPlan(id);
        EXPECT_EQ(plan.speedWord, 0) << id;
        EXPECT_FALSE(plan.loop) << id;
        EXPECT_GT(plan.frames, 10) << id;
        EXPECT_EQ(plan.kindByte, motionBankPlan(896).kindByte) << id;
    }
    EXPECT_GT(motionBankPlan(896).speedWord, 0) << "the motions around them keep theirs";
}

}  // namespace

namespace {

// The scene move driver's fixed motions move at the speed they are chosen
// for, read as the scene playback reads them (the nominal speed times the
// share of each entry): the speed-ups carry a walker (half a jog) on to a jog
// by half way, the turns on the move keep the speed of the gait they serve
// all through and run on into that gait's motion (the walk 1166, the jog
// 1033, the run 1034: the driver keeps what they chain to while the speed
// stays in its gait), and the stops brake from their speed to a stand at the
// end over about the distance the driver stops from.
// The move driver plays a turn on the move out before it steers again, and
// the playback brings the facing round over the turn's first 40 frames: a
// turn that ran on past that carried a jogger along the heading he had at
// its start, after a target that had moved on. The end routine's small
// turns (1237, 1238, 1297 to 1300) are such turns at a jog.
TEST(MotionBank, MoveDriverTurnsOnTheMoveEndWithTheirTurn) {
    constexpr int kTurnWindow = 40;
    for (int id : {1082, 1203, 1204, 1068, 1200, 1201, 1237, 1238, 1297, 1298, 1299, 1300,
                   // The end routine's walking turns and its pool turns.
                   1248, 1249, 1250, 1251, 1289, 1291, 1292, 1361, 1225, 1223, 1258, 1259, 1347, 1403, 1404,
                   1409, 1410, 1413, 1414, 1233, 1224, 1239, 1285, 1232, 1255, 1242, 1243, 1274, 1240, 1024,
                   1352, 1353, 1338, 1356, 1388, 1026, 1027}) {
        const MotionPlan plan = motionBankPlan(id);
        EXPECT_EQ(plan.frames, kTurnWindow) << id;
        EXPECT_FALSE(plan.loop) << id;
    }
}

// The standing turns the driver picks at a stand (and for a walker stood
// still) end with their turn as well, standing: one that stood on past it
// held a player sent home where he was, facing where his target had been.
TEST(MotionBank, MoveDriverStandingTurnsEndWithTheirTurn) {
    constexpr int kTurnWindow = 40;
    for (int id : {1118, 1120, 1195}) {
        const MotionPlan plan = motionBankPlan(id);
        EXPECT_EQ(plan.frames, kTurnWindow) << id;
        EXPECT_FALSE(plan.loop) << id;
        EXPECT_TRUE(plan.followId == 0 || plan.followId == 447) << id << " stands after: " << plan.followId;
    }
}

// The walking family moves below the pace at which the walk hands over to
// the run for a tired walker (4352 less 12 a point of tiredness); one at
// that pace went over it each frame it walked and switched with the run.
TEST(MotionBank, WalksStayBelowTheHandoverToTheRun) {
    constexpr int kTiredness = 40;
    for (int id : {277, 278, 279, 280, 281}) {
        const MotionPlan plan = motionBankPlan(id);
        EXPECT_GT(plan.speedWord, 0) << id;
        EXPECT_LT(plan.speedWord, 4352 - 12 * kTiredness) << id;
    }
}

TEST(MotionBank, MoveDriverMotionsMoveAtTheSpeedTheyServe) {
    enum Shape { RISE, ALONG, BRAKE, SIDE };
    struct Case {
        int id;
        int speed;  // speed units: runSpeed at a whole share
        Shape shape;
        int follow;  // -1: a stand
    };
    const Case cases[] = {
        // Speed-ups from the walk, the slow-down from the run.
        {1044, 3328, RISE, 1033}, {1198, 3328, RISE, 1033}, {1197, 3328, ALONG, 1033},
        // Turns on the move: walking, jogging, running.
        // The walking turns 1119 and 1121 end standing: reactions play them as turns.
        {1082, 1536, ALONG, 1166}, {1119, 1536, ALONG, -1}, {1121, 1536, ALONG, -1},
        {1203, 3328, ALONG, 1033}, {1204, 3328, ALONG, 1033}, {1068, 4864, ALONG, 1034},
        {1200, 4864, ALONG, 1034}, {1201, 4864, ALONG, 1034},
        // The end routine's small turns, after it slowed the person to a jog.
        {1237, 3328, ALONG, 1033}, {1238, 3328, ALONG, 1033}, {1297, 3328, ALONG, 1033},
        {1298, 3328, ALONG, 1033}, {1299, 3328, ALONG, 1033}, {1300, 3328, ALONG, 1033},
        // Its walking turns (at the jog it slowed the person to) and the pool
        // turns it plays instead run on into the jog; the walker's into the walk.
        {1248, 3328, ALONG, 1033}, {1249, 3328, ALONG, 1033}, {1250, 3328, ALONG, 1033},
        {1251, 3328, ALONG, 1033}, {1289, 3328, ALONG, 1033}, {1291, 3328, ALONG, 1033},
        {1292, 3328, ALONG, 1033}, {1361, 3328, ALONG, 1033}, {1225, 3328, ALONG, 1033},
        {1223, 3328, ALONG, 1033}, {1258, 3328, ALONG, 1033}, {1259, 3328, ALONG, 1033},
        {1347, 3328, ALONG, 1033}, {1403, 3328, ALONG, 1033}, {1404, 3328, ALONG, 1033},
        {1409, 3328, ALONG, 1033}, {1410, 3328, ALONG, 1033}, {1413, 3328, ALONG, 1033},
        {1414, 3328, ALONG, 1033}, {1233, 3328, ALONG, 1033}, {1224, 3328, ALONG, 1033},
        {1239, 3328, ALONG, 1033}, {1285, 3328, ALONG, 1033}, {1232, 3328, ALONG, 1033},
        {1255, 3328, ALONG, 1033}, {1242, 3328, ALONG, 1033}, {1243, 3328, ALONG, 1033},
        {1274, 3328, ALONG, 1033}, {1240, 3328, ALONG, 1033}, {1024, 3328, ALONG, 1033},
        {1352, 3328, ALONG, 1033}, {1353, 3328, ALONG, 1033}, {1338, 3328, ALONG, 1033},
        {1356, 3328, ALONG, 1033}, {1388, 3328, ALONG, 1033},
        {1026, 1536, ALONG, 1166}, {1027, 1536, ALONG, 1166},
        // Side-steps round a person ahead: as long as the turns on the move,
        // out to the side and back onto the facing.
        {1205, 3328, SIDE, 1033}, {1206, 3328, SIDE, 1033}, {1151, 4864, SIDE, 1034},
        {1152, 4864, SIDE, 1034},
        // Stops from within 384 and 768.
        {1117, 1536, BRAKE, -1}, {1163, 3584, BRAKE, -1},
    };
    for (const Case& c : cases) {
        const MotionPlan plan = motionBankPlan(c.id);
        EXPECT_EQ(plan.speedWord, c.speed) << c.id;
        EXPECT_FALSE(plan.loop) << c.id;
        if (c.follow >= 0) {
            EXPECT_EQ(plan.followId, c.follow) << c.id;
        } else {
            EXPECT_TRUE(plan.followId == 0 || plan.followId == 447) << c.id << " stands after: " << plan.followId;
        }
        const std::vector<uint8_t> t = motionMoveTable(plan);
        const size_t entries = t.size() / 2;
        ASSERT_GT(entries, 4u) << c.id;
        double units = 0;  // pitch units over the motion, two frames an entry
        double ahead = 0, aside = 0;  // the same along the facing and across it
        for (size_t e = 0; e < entries; e++) {
            const int share = t[2 * e + 1];
            units += 2.0 * c.speed * share / 255.0 / 256.0;
            const double a = t[2 * e] * 2.0 * 3.14159265358979 / 256.0;
            ahead += 2.0 * c.speed * share / 255.0 / 256.0 * std::cos(a);
            aside += 2.0 * c.speed * share / 255.0 / 256.0 * std::sin(a);
            if (c.shape != SIDE) {
                EXPECT_EQ(t[2 * e], 0) << c.id << " entry " << e << ": along the facing";
            }
            switch (c.shape) {
            case RISE:
                if (e == 0) {
                    EXPECT_EQ(share, 128) << c.id << ": sets off at a walk";
                }
                if (e > 0) {
                    EXPECT_GE(share, int(t[2 * e - 1])) << c.id << " entry " << e;
                }
                if (2 * e >= entries) {
                    EXPECT_EQ(share, 255) << c.id << " entry " << e << ": at a jog by half way";
                }
                break;
            case ALONG: EXPECT_EQ(share, 255) << c.id << " entry " << e; break;
            case SIDE:
                EXPECT_EQ(share, 255) << c.id << " entry " << e;
                // Out to the greater angles (the driver mirrors it), never past
                // a quarter turn, and turning back toward the facing.
                EXPECT_LT(t[2 * e], 64) << c.id << " entry " << e;
                if (e == 0) {
                    EXPECT_GT(t[0], 0) << c.id << ": sets off to the side";
                }
                if (e > 0) {
                    EXPECT_LE(t[2 * e], t[2 * e - 2]) << c.id << " entry " << e;
                }
                break;
            case BRAKE:
                if (e == 0) {
                    EXPECT_EQ(share, 255) << c.id;
                }
                if (e > 0) {
                    EXPECT_LE(share, int(t[2 * e - 1])) << c.id << " entry " << e;
                }
                break;
            }
        }
        if (c.shape == SIDE) {
            EXPECT_EQ(plan.frames, motionBankPlan(1203).frames) << c.id << ": as long as a turn on the move";
            EXPECT_EQ(t[2 * entries - 2], 0) << c.id << ": back on the facing at the end";
            // Half a metre aside clears the man's shoulder; the stride stays
            // inside the 1024 the driver looks ahead, so it does not carry the
            // runner on far past the man (and a place beside him).
            EXPECT_GE(aside, 128.0) << c.id;
            EXPECT_LT(ahead, 1024.0) << c.id;
        }
        if (c.shape == BRAKE) {
            EXPECT_EQ(t[2 * entries - 1], 0) << c.id << ": stands at the end";
            const double reach = c.id == 1117 ? 384.0 : 768.0;
            EXPECT_GT(units, reach * 0.75) << c.id;
            EXPECT_LT(units, reach * 1.25) << c.id;
        }
    }
}

}  // namespace
