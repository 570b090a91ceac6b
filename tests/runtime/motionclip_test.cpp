// Persons posed on the clip player from the motion bank: the node points a
// skeleton takes from the kept clips against the motion track's own pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "motionrig.h"
#include "render/animtrack.h"
#include "render/track.h"
#include "runtime/motionclip.h"
#include "support/motiondata.h"
#include "support/skeleton.h"
#include "support/trackref.h"
#include "ui/animsetup.h"

namespace {

// The motion rig as both skeletons: a node chain for the track's own pose
// and a clip-player track with its bind pose and mirror pairs.
struct BothRigs {
    std::vector<int> parents;
    std::vector<std::array<float, 3>> rest;
    RefChain chain;
    std::vector<AnimNode> nodes;
    std::vector<std::array<float, 4>> restRot;
    std::vector<std::array<float, 3>> restPos;
    AnimTrack track{};

    static std::vector<int> parentsOf() {
        std::vector<int> p;
        for (const RigJointDef& j : rigJoints) p.push_back(j.parent);
        return p;
    }
    static std::vector<std::array<float, 3>> restOf() {
        std::vector<std::array<float, 3>> r;
        for (const RigJointDef& j : rigJoints) r.push_back(j.rest);
        return r;
    }
    BothRigs() : parents(parentsOf()), rest(restOf()), chain(parents, rest), nodes(RIG_JOINTS), restRot(RIG_JOINTS), restPos(RIG_JOINTS) {
        std::vector<float> bind(16 * RIG_JOINTS, 0.0f);
        uint8_t partners[RIG_JOINTS];
        for (int k = 0; k < RIG_JOINTS; k++) {
            float* m = &bind[16 * size_t(k)];
            m[0] = m[5] = m[10] = m[15] = 1.0f;
            for (int i = 0; i < 3; i++) m[12 + i] = rest[size_t(k)][size_t(i)] + (parents[size_t(k)] < 0 ? 0.0f : bind[16 * size_t(parents[size_t(k)]) + 12 + size_t(i)]);
            nodes[size_t(k)].next = k + 1 < RIG_JOINTS ? &nodes[size_t(k) + 1] : nullptr;
            nodes[size_t(k)].parent = parents[size_t(k)] < 0 ? nullptr : &nodes[size_t(parents[size_t(k)])];
            nodes[size_t(k)].flags = parents[size_t(k)] < 0 ? ANIM_NODE_ROOT : 0;
            partners[k] = ANIM_NO_PARTNER;
        }
        // Left and right joints pair across the body; the middle ones have no partner.
        const int pairs[][2] = {{RIG_HIP_L, RIG_HIP_R}, {RIG_KNEE_L, RIG_KNEE_R}, {RIG_COLLAR_L, RIG_COLLAR_R},
                                {RIG_SHOULDER_L, RIG_SHOULDER_R}, {RIG_FOOT_L, RIG_FOOT_R}, {RIG_ELBOW_L, RIG_ELBOW_R},
                                {RIG_HAND_L, RIG_HAND_R}};
        for (const auto& p : pairs) {
            partners[p[0]] = uint8_t(p[1]);
            partners[p[1]] = uint8_t(p[0]);
            chain.nodes[size_t(p[0])].link = uint32_t(p[1]);
            chain.nodes[size_t(p[1])].link = uint32_t(p[0]);
        }
        for (RefNode& n : chain.nodes)
            if (n.link == 0 && &n != &chain.nodes[0]) n.link = 65535;
        chain.nodes[0].link = 65535;
        track.first = nodes.data();
        animSetBindPose(nodes.data(), bind.data());
        animLoadMatrices(&track, bind.data());
        animSetupMirrorPairs(&track, partners);
        for (int k = 0; k < RIG_JOINTS; k++) {
            std::memcpy(restRot[size_t(k)].data(), nodes[size_t(k)].localRot, 16);
            std::memcpy(restPos[size_t(k)].data(), nodes[size_t(k)].localPos, 12);
        }
    }
    TrackClipRest restPose() const {
        return TrackClipRest{RIG_JOINTS, reinterpret_cast<const float(*)[4]>(restRot.data()),
                             reinterpret_cast<const float(*)[3]>(restPos.data())};
    }
    // The farthest any node's point lies from the chain's after both posed c;
    // with turn, the most any entry of a node's axes differs from the chain's
    // (a mirrored body's frames are the reflections of the pose's, not turned).
    float gap(const MotionCtrl& c, float* turn = nullptr) {
        refMotionPose(&c, chain.chain());
        const TrackClipRest r = restPose();
        sysMotionPoseTrack(&c, &track, &r);
        float worst = 0.0f, worstTurn = 0.0f;
        for (int k = 0; k < RIG_JOINTS; k++) {
            const float* a = chain.nodes[size_t(k)].matrix;
            const float* b = nodes[size_t(k)].matrix;
            worst = std::fmax(worst, std::hypot(a[12] - b[12], a[13] - b[13], a[14] - b[14]));
            for (int row = 0; row < 3; row++)
                for (int col = 0; col < 3; col++) worstTurn = std::fmax(worstTurn, std::fabs(a[4 * row + col] - b[4 * row + col]));
        }
        if (turn) *turn = worstTurn;
        return worst;
    }
};

class MotionClips : public MotionData {
protected:
    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        sysMotionClipsClear();
    }
};

TEST_F(MotionClips, PersonPosedOnTheClipPlayerStandsWhereTheTrackPutHim) {
    BothRigs rig;
    struct Case {
        int id;
        float share;  // of the length
        uint8_t mirror;
        float most;  // model units (the rig stands 460 tall)
    };
    // At the ends the keys hold and both agree; between keys the clip player
    // turns along the arc where the track took a normalised lerp (a few
    // thousandths of a unit apart on the bank's motions).
    const Case cases[] = {
        {MOTION_STAND, 0.0f, 0, 1e-3f}, {MOTION_STAND, 0.5f, 0, 0.02f}, {MOTION_STAND, 1.0f, 0, 1e-3f},
        {0, 0.0f, 0, 1e-3f},            {0, 0.37f, 0, 0.02f},          {0, 1.0f, 0, 1e-3f},
        {100, 0.25f, 0, 0.02f},          {351, 0.6f, 0, 0.02f},         {1000, 0.8f, 0, 0.02f},
        {MOTION_STAND, 0.0f, 1, 1e-3f}, {0, 0.37f, 1, 0.02f},          {100, 0.25f, 1, 0.02f},
        {351, 0.6f, 1, 0.02f},           {1000, 0.0f, 1, 1e-3f},
    };
    for (const Case& k : cases) {
        if (!sysMotionGetHeader(k.id)) continue;
        MotionCtrl c{};
        sysMotionInit(&c, nullptr);
        const float length = float(sysMotionBankPtr->frameCount[k.id]);
        sysMotionStartAtFrame(&c, k.id, std::floor(length * k.share));
        c.mirror = k.mirror;
        float turn = 0.0f;
        const float gap = rig.gap(c, &turn);
        EXPECT_LE(gap, k.most) << "motion " << k.id << " frame " << c.frame << " mirror " << int(k.mirror);
        EXPECT_LE(turn, k.most < 0.01f ? 1e-3f : 0.01f) << "motion " << k.id << " frame " << c.frame << " mirror " << int(k.mirror);
        // The track keeps the clip and its length for the model update's steps.
        EXPECT_NE(rig.track.clip, nullptr) << k.id;
        EXPECT_NEAR(rig.track.duration * 60.0f, length, 0.5f) << k.id;
    }
}

TEST_F(MotionClips, BlendOnTheClipPlayerMixesAsTheTrackDid) {
    BothRigs rig;
    MotionCtrl c{};
    sysMotionInit(&c, nullptr);
    sysMotionStartAtFrame(&c, MOTION_STAND, 0.0f);
    sysMotionBlendTo(&c, 0, 0.0f, 8);
    for (int i = 0; i < 4; i++) {
        ASSERT_TRUE(c.blendFrames) << i;
        EXPECT_LE(rig.gap(c), 0.02f) << "blend step " << i;
        sysMotionStep(&c);
    }
}

TEST_F(MotionClips, KeptClipsAreBuiltOncePerTrackAndRestPose) {
    BothRigs rig;
    const TrackClipRest r = rig.restPose();
    const MotionHeader* h = sysMotionGetHeader(MOTION_STAND);
    ASSERT_NE(h, nullptr);
    const void* track = reinterpret_cast<const uint8_t*>(h) + h->trackOffset;
    const uint8_t* a = sysMotionClip(track, &r);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(sysMotionClip(track, &r), a);
    BothRigs other;
    other.restPos[1][1] += 1.0f;  // another model's rest pose: a clip of its own
    const TrackClipRest r2 = other.restPose();
    const uint8_t* b = sysMotionClip(track, &r2);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(sysMotionClip(nullptr, &r), nullptr);
    EXPECT_EQ(sysMotionClip(track, nullptr), nullptr);
    // A rest pose missing either array has nothing to build for.
    const TrackClipRest noRot{r.nodeCount, nullptr, r.pos}, noPos{r.nodeCount, r.rot, nullptr};
    EXPECT_EQ(sysMotionClip(track, &noRot), nullptr);
    EXPECT_EQ(sysMotionClip(track, &noPos), nullptr);
    // Every motion of the bank fits a kept clip.
    for (int id = 0; id < MOTION_HEADER_IDS; id++) {
        const MotionHeader* m = sysMotionGetHeader(id);
        if (!m) continue;
        EXPECT_NE(sysMotionClip(reinterpret_cast<const uint8_t*>(m) + m->trackOffset, &r), nullptr) << id;
    }
}

// Rest poses apart in any byte, the first of either array too, are not one
// pose: each gets a clip of its own.
TEST_F(MotionClips, RestPosesApartInOneByteKeepClipsApart) {
    const MotionHeader* h = sysMotionGetHeader(MOTION_STAND);
    ASSERT_NE(h, nullptr);
    const void* track = reinterpret_cast<const uint8_t*>(h) + h->trackOffset;
    BothRigs rig;
    const TrackClipRest r = rig.restPose();
    const uint8_t* a = sysMotionClip(track, &r);
    ASSERT_NE(a, nullptr);
    struct Case {
        const char* what;
        bool rot;
        size_t byte;
    };
    const Case cases[] = {
        {"the rotations' first byte", true, 0},
        {"the rotations' last byte", true, RIG_JOINTS * 16 - 1},
        {"the translations' first byte", false, 0},
        {"the translations' last byte", false, RIG_JOINTS * 12 - 1},
    };
    for (const Case& k : cases) {
        BothRigs other;
        auto* bytes = k.rot ? reinterpret_cast<uint8_t*>(other.restRot.data()) : reinterpret_cast<uint8_t*>(other.restPos.data());
        bytes[k.byte] ^= 1;
        const TrackClipRest r2 = other.restPose();
        const uint8_t* b = sysMotionClip(track, &r2);
        ASSERT_NE(b, nullptr) << k.what;
        EXPECT_NE(b, a) << k.what;
        EXPECT_EQ(sysMotionClip(track, &r), a) << k.what << ": the first pose keeps its own";
    }
}

// A bare motion of n nodes, each with keys at its own times over a second;
// node 0's last key, at (keys - 1) / keys, has turned turn x that time.
PackBytes keyedMotion(int nodes, int keys, float turn) {
    MotionGenMotion m;
    m.seconds = 1.0f;
    m.nodes.resize(size_t(nodes));
    for (int k = 0; k < nodes; k++)
        for (int i = 0; i < keys; i++) {
            const float t = (float(i) + float(k) / float(nodes)) / float(keys);
            const float a = turn * t;
            m.nodes[size_t(k)].keys.push_back(MotionGenKey{t, {0.0f, std::sin(a / 2), 0.0f, std::cos(a / 2)}, {0, 0, 0}});
        }
    return motionBareWrite(m);
}

// The pool keeps its whole count of clips, and the refusals their whole
// count, before either turns over: the oldest goes first.
TEST_F(MotionClips, PoolsKeepTheirWholeCountUntilTheyTurnOver) {
    BothRigs rig;
    const TrackClipRest r = rig.restPose();
    sysMotionClipsClear();
    std::vector<PackBytes> tracks;
    for (uint32_t i = 0; i <= MOTION_CLIP_SLOTS; i++) tracks.push_back(keyedMotion(1, 2, 0.01f * float(i + 1)));
    auto trackOf = [](const PackBytes& b) { return static_cast<const void*>(b.data() + sizeof(MotionHeader)); };
    std::vector<const uint8_t*> kept;
    for (uint32_t i = 0; i < MOTION_CLIP_SLOTS; i++) kept.push_back(sysMotionClip(trackOf(tracks[i]), &r));
    // Tracks of other turns in the same bytes, unannounced: a kept clip still
    // shows its own track's turn, one built again the new one.
    for (PackBytes& t : tracks) {
        const PackBytes other = keyedMotion(1, 2, 1.0f);
        ASSERT_EQ(other.size(), t.size());
        std::memcpy(t.data(), other.data(), t.size());
    }
    auto endTurn = [&](const uint8_t* clip) {
        grTrackClipPose(&rig.track, clip, 1.0f, &r);
        return 2.0f * std::asin(rig.nodes[0].localRot[1]);
    };
    for (uint32_t i = 0; i < MOTION_CLIP_SLOTS; i++) {
        ASSERT_NE(kept[i], nullptr) << i;
        const uint8_t* c = sysMotionClip(trackOf(tracks[i]), &r);
        EXPECT_EQ(c, kept[i]) << "clip " << i << " is still kept";
        EXPECT_NEAR(endTurn(c), 0.005f * float(i + 1), 1e-4f) << "clip " << i << " is its first track's";
    }
    ASSERT_NE(sysMotionClip(trackOf(tracks[MOTION_CLIP_SLOTS]), &r), nullptr);
    EXPECT_EQ(sysMotionClip(trackOf(tracks[MOTION_CLIP_SLOTS]), &r), kept[0]) << "the oldest slot taken";
    EXPECT_EQ(sysMotionClip(trackOf(tracks[1]), &r), kept[1]) << "the next oldest kept";

    // Refused tracks (too big for a slot) are remembered: with small tracks
    // in their bytes they stay refused until the ring turns over.
    const PackBytes big = keyedMotion(RIG_JOINTS, 200, 1.0f), small = keyedMotion(1, 2, 1.0f);
    std::vector<std::vector<uint8_t>> blocks(MOTION_CLIP_REFUSALS + 1, std::vector<uint8_t>(big.begin(), big.end()));
    auto blockTrack = [](const std::vector<uint8_t>& b) { return static_cast<const void*>(b.data() + sizeof(MotionHeader)); };
    for (uint32_t i = 0; i < MOTION_CLIP_REFUSALS; i++) ASSERT_EQ(sysMotionClip(blockTrack(blocks[i]), &r), nullptr) << i;
    for (auto& b : blocks) std::memcpy(b.data(), small.data(), small.size());
    for (uint32_t i = 0; i < MOTION_CLIP_REFUSALS; i++)
        EXPECT_EQ(sysMotionClip(blockTrack(blocks[i]), &r), nullptr) << "refusal " << i << " is remembered";
    std::memcpy(blocks[MOTION_CLIP_REFUSALS].data(), big.data(), big.size());
    ASSERT_EQ(sysMotionClip(blockTrack(blocks[MOTION_CLIP_REFUSALS]), &r), nullptr);
    EXPECT_NE(sysMotionClip(blockTrack(blocks[0]), &r), nullptr) << "the oldest refusal gone: built now";
    EXPECT_EQ(sysMotionClip(blockTrack(blocks[1]), &r), nullptr) << "the next oldest remembered";
}

// A kept clip belongs to the bytes its track was in: when a motion file's
// block is released or filled again, its clips and refusals go with it and
// the new track at the same place gets a clip of its own.
TEST_F(MotionClips, ClipsAndRefusalsGoWithTheirBlock) {
    BothRigs rig;
    const TrackClipRest r = rig.restPose();
    // Room for the largest of the three; the track sits after the header.
    const PackBytes small = keyedMotion(1, 2, 1.0f), other = keyedMotion(1, 2, 2.0f);
    const PackBytes big = keyedMotion(RIG_JOINTS, 200, 1.0f);
    std::vector<uint8_t> block(std::max({small.size(), other.size(), big.size()}));
    const void* track = block.data() + sizeof(MotionHeader);
    auto fill = [&](const PackBytes& bare) {
        std::fill(block.begin(), block.end(), 0);
        std::memcpy(block.data(), bare.data(), bare.size());
        ASSERT_EQ(trackClipCheck(track, uint32_t(bare.size() - sizeof(MotionHeader))), 1);
    };
    auto endTurn = [&](const uint8_t* clip) {
        grTrackClipPose(&rig.track, clip, 1.0f, &r);
        return 2.0f * std::asin(rig.nodes[0].localRot[1]);
    };

    fill(small);
    const uint8_t* a = sysMotionClip(track, &r);
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(endTurn(a), 0.5f, 1e-3f);
    fill(other);
    sysMotionBankForget(block.data(), uint32_t(block.size()));
    const uint8_t* b = sysMotionClip(track, &r);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(endTurn(b), 1.0f, 1e-3f) << "the new track's clip, not the old one kept";

    fill(big);
    sysMotionClipsForget(block.data(), uint32_t(block.size()));
    EXPECT_EQ(sysMotionClip(track, &r), nullptr) << "too big for a kept clip";
    EXPECT_EQ(sysMotionClip(track, &r), nullptr) << "refused again from memory";
    const uint8_t* outside = sysMotionClip(small.data() + sizeof(MotionHeader), &r);
    EXPECT_NE(outside, nullptr) << "another track is not refused";
    // Forgetting other bytes (those ending where the track starts, those after
    // the block) keeps the refusal; forgetting its own lets it be built.
    fill(small);
    sysMotionClipsForget(block.data(), uint32_t(sizeof(MotionHeader)));
    sysMotionClipsForget(block.data() + block.size(), 64);
    EXPECT_EQ(sysMotionClip(track, &r), nullptr) << "remembered: not built again";
    EXPECT_EQ(sysMotionClip(small.data() + sizeof(MotionHeader), &r), outside) << "a clip outside the block stays kept";
    sysMotionClipsForget(block.data(), uint32_t(block.size()));
    const uint8_t* c = sysMotionClip(track, &r);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(endTurn(c), 0.5f, 1e-3f);
    // Bytes starting where the track starts hold it: its clip goes.
    fill(other);
    sysMotionClipsForget(track, 1);
    const uint8_t* atStart = sysMotionClip(track, &r);
    ASSERT_NE(atStart, nullptr);
    EXPECT_NEAR(endTurn(atStart), 1.0f, 1e-3f) << "forgotten by bytes from its first";
    fill(small);
    sysMotionClipsForget(track, 1);
    ASSERT_NE(sysMotionClip(track, &r), nullptr);
    // Clearing forgets everything too: the track there now gets its own clip.
    fill(other);
    sysMotionClipsClear();
    const uint8_t* d = sysMotionClip(track, &r);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(endTurn(d), 1.0f, 1e-3f);
}

}  // namespace
