// The generated motion bank in a private data folder, loaded the way the
// match loads it: slots 0 to 3 at set-up, an extra set into slot 4.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "framepointgen.h"
#include "motiongen.h"
#include "objgen.h"
#include "scenegenfiles.h"
#include "runtime/objcache.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/archive.h"

inline const std::map<uint32_t, PackBytes>& generatedMotionFiles() {
    static const std::map<uint32_t, PackBytes> files = [] {
        std::map<uint32_t, PackBytes> f;
        for (auto& [id, bytes] : motionGenFiles()) f[id] = bytes;
        return f;
    }();
    return files;
}

// The match scenes' data the tools write beside the bank: the scene-motion
// files the motion generator leaves out, the scene files and the scene
// motions' frame points.
inline const std::map<uint32_t, PackBytes>& generatedSceneFiles() {
    static const std::map<uint32_t, PackBytes> files = [] {
        std::map<uint32_t, PackBytes> f;
        const auto& motions = generatedMotionFiles();
        scenegenFilesBuild([&](uint32_t id, const PackBytes& bytes) { f[id] = bytes; },
                           [&](uint32_t id) { return motions.count(id) != 0; });
        const auto taken = [&](uint32_t id) { return motions.count(id) != 0 || f.count(id) != 0; };
        EXPECT_EQ(framepointgenWrite([&](uint32_t id, const PackBytes& bytes) { f[id] = bytes; }, taken), 1);
        return f;
    }();
    return files;
}

// The model files of the model table the tools write: the players' bodies.
inline const std::map<uint32_t, PackBytes>& generatedModelFiles() {
    static const std::map<uint32_t, PackBytes> files = [] {
        std::map<uint32_t, PackBytes> f;
        uint32_t ids[MDL_MODEL_ROWS];
        for (int i = 0; i < MDL_MODEL_ROWS; i++) ids[i] = mdlModelTable[i].fileId;
        // Only the model table's files: the body shape and textures stay the defaults.
        const std::set<uint32_t> rows(ids, ids + MDL_MODEL_ROWS);
        objgenBuild([&](uint32_t id, const PackBytes& bytes) { if (rows.count(id)) f[id] = bytes; }, ids, MDL_MODEL_ROWS);
        return f;
    }();
    return files;
}

// A fresh data folder whose archive holds these files, mounted, at the
// scene's frame-time scale (tracks are in seconds).
inline void c9MountMotionFiles(const std::map<uint32_t, PackBytes>& files) {
    c9ResetWithData();
    uint32_t last = 0x3ff;
    for (const auto& [id, bytes] : files) last = std::max(last, id & 0xffff);
    std::vector<PackBytes> vol(last + 1);
    for (const auto& [id, bytes] : files) vol[id & 0xffff] = bytes;
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    sysSetFrameTimeScale(60.0f);
}

// A resource slot loaded through the file queue.
inline void c9LoadSlot(int slot) {
    ASSERT_EQ(resLoad(slot), 1) << slot;
    c9RunQueue();
    ASSERT_EQ(resIsLoaded(slot), 1) << slot;
}

class MotionData : public ::testing::Test {
protected:
    // The archive of these files mounted, the bank empty with the match's file table.
    void boot(const std::map<uint32_t, PackBytes>& files) {
        c9MountMotionFiles(files);
        resSlotsReset();
        sysMotionBankReset();
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
    }
    static void load(int slot) { c9LoadSlot(slot); }
    // The extra set at a position of the file table into slot 4.
    static void loadSet(int position) {
        resRelease(4);
        resSetFileId(4, sysMotionExtraFileTable[position]);
        load(4);
    }
};
