// The generated 3D content and its checker: the content passes, two runs
// give the same bytes, and each kind of fault a model, texture or camera
// file can carry is reported against its file; the model, texture and clip
// writers keep their layouts and refuse what does not fit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "check3d.h"
#include "clipwrite.h"
#include "content3d.h"
#include "mdlwrite.h"
#include "motionrig.h"
#include "objpack.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "texwrite.h"

namespace {

using Files = std::map<uint32_t, PackBytes>;

// The content is built once, on the first call, and shared by the tests of this file. It is const
// so that a test wanting a fault has to work on a copy.
const Files& generated() {
    static const Files f = [] {
        Files out;
        for (const C3dFile& c : c3dBuild()) out[c.id] = c.bytes;
        return out;
    }();
    return f;
}

uint32_t idOf(const std::string& name) {
    for (const C3dId& id : c3dIds())
        if (name == id.name) return id.id;
    // The function returns a value, so the fatal ASSERT macros cannot be used in it; the failure
    // is recorded and the caller goes on with id 0.
    ADD_FAILURE() << "no id named " << name;
    return 0;
}

// Bytes are copied out because a file offset need not be aligned for a 32-bit read. Nothing checks
// the range: the caller must keep at + 4 within the buffer. The same holds for the three helpers
// below.
uint32_t u32(const PackBytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void set32(PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void set16(PackBytes& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }
uint16_t u16(const PackBytes& b, size_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// The files with block `level` of file `id` changed (its pack rebuilt).
Files withBlock(uint32_t id, int level, const std::function<void(PackBytes&)>& change) {
    // The whole set is copied, so the shared content stays as built and the checker still sees the
    // other files beside the changed one.
    Files f = generated();
    std::vector<PackBytes> blocks;
    std::string e;
    EXPECT_TRUE(c3dReadPack(f[id], blocks, e)) << e;
    // The pack is put together again afterwards, so a change may alter the block's length as well
    // as its bytes.
    change(blocks[size_t(level)]);
    f[id] = packReloc(blocks);
    return f;
}

// Every vertex position of a model file (or the three floats at offset
// `at` of each vertex), through its cluster table.
void eachVertex(PackBytes& m, const std::function<void(float*)>& fn, size_t at = 0) {
    // Header word 16 leads to the cluster table: a 16-bit count, then from byte 4 one offset per
    // cluster, measured from the table itself. A cluster has its vertex count first, its stride in
    // byte 2 and its vertices from byte 8, so with a stride of 32 vertex 3 starts at byte 104.
    const uint32_t table = u32(m, 16);
    for (uint16_t c = 0; c < u16(m, table); c++) {
        const uint32_t c0 = table + u32(m, table + 4 + 4u * c);
        for (uint16_t v = 0; v < u16(m, c0); v++) {
            float p[3];
            std::memcpy(p, m.data() + c0 + 8 + size_t(m[c0 + 2]) * v + at, 12);
            fn(p);
            // The floats are written back whether fn changed them or not. The bound stored in the
            // file is left alone, so moved vertices may also fall outside it.
            std::memcpy(m.data() + c0 + 8 + size_t(m[c0 + 2]) * v + at, p, 12);
        }
    }
}

std::string problemList(const C3dReport& r) {
    std::string all;
    for (const std::string& p : r.problems) all += p + "\n";
    return all;
}

TEST(Content3d, GeneratedContentPassesItsChecker) {
    const C3dReport r = c3dCheckFiles(generated());
    EXPECT_TRUE(r.problems.empty()) << problemList(r);
    EXPECT_EQ(r.files, int(c3dIds().size()) - 2) << "every model and camera file read (the two texture packs aside)";
    for (const C3dId& id : c3dIds()) EXPECT_TRUE(generated().count(id.id)) << id.name;
}

TEST(Content3d, TwoRunsWriteIdenticalBytes) {
    // This builds anew instead of reading the cached set, which would only be compared with
    // itself.
    const std::vector<C3dFile> again = c3dBuild();
    // The loop visits just the files of the second run; equal sizes are needed to notice one that
    // only the first run wrote.
    ASSERT_EQ(again.size(), generated().size());
    for (const C3dFile& f : again) EXPECT_TRUE(f.bytes == generated().at(f.id)) << std::hex << f.id;
}

TEST(Content3d, EveryModelTableRowHoldsAPersonOfThreeLevels) {
    int persons = 0;
    for (const C3dId& id : c3dIds()) {
        if (id.kind != C3D_PERSON) continue;
        persons++;
        std::vector<PackBytes> levels;
        std::string e;
        ASSERT_TRUE(c3dReadPack(generated().at(id.id), levels, e)) << e;
        ASSERT_EQ(levels.size(), 3u);
        // The starting value lies far above any expected triangle count, so the first level
        // passes. The comparison is strict, so two equal levels fail.
        int last = 1 << 30;
        for (const PackBytes& l : levels) {
            C3dReadModel m;
            ASSERT_TRUE(c3dReadModel(l, m, e)) << e;
            EXPECT_LT(m.triangles, last) << "each level lighter than the one above";
            last = m.triangles;
        }
    }
    EXPECT_EQ(persons, 110);
}

// ---- the checker catches each fault -----------------------------------

struct Fault {
    const char* name;
    const char* file;  // id name
    int level;
    // The change edits raw bytes and not the writer's input, which lets a row make files the
    // writer would refuse to produce.
    std::function<void(PackBytes&)> change;
    const char* expected;  // in a problem line
};

const Fault kModelFaults[] = {
    {"zero header offset", "ball", 0, [](PackBytes& m) { set32(m, 28, 0); }, "header offset 7"},
    {"wrong magic", "ball", 0, [](PackBytes& m) { set32(m, 0, 0x20040521); }, "not a model file"},
    {"node off its joint", "person", 0,
     [](PackBytes& m) {
         // Nodes follow a 4-byte count, 24 bytes apiece, as two triples of floats. Adding 12
         // reaches the second triple, whose x is then nudged.
         const uint32_t at = u32(m, 4) + 4 + 24 * RIG_KNEE_L + 12;
         float x;
         std::memcpy(&x, m.data() + at, 4);
         x += 0.02f;
         std::memcpy(m.data() + at, &x, 4);
     },
     "node 4 off its joint"},
    {"node parent", "person", 1,
     [](PackBytes& m) { set16(m, u32(m, 4) + 4 + 24 * RIG_JOINTS + 2 * RIG_FOOT_L, RIG_KNEE_R); }, "node 12 parent"},
    {"parent after its child", "person", 0,
     [](PackBytes& m) { set16(m, u32(m, 4) + 4 + 24 * RIG_JOINTS + 2 * RIG_SPINE, RIG_HAND_R); }, "parent after it"},
    {"textures out of order", "person", 0,
     [](PackBytes& m) {
         // Texture numbers follow a 16-bit count. Swapping the first two keeps the set the same,
         // so their order is the one thing wrong.
         const uint32_t at = u32(m, 12) + 2;
         const uint16_t a = u16(m, at);
         set16(m, at, u16(m, at + 2));
         set16(m, at + 2, a);
     },
     "not ascending"},
    {"a texture nobody writes", "goal +x", 0, [](PackBytes& m) { set16(m, u32(m, 12) + 2, 9950); }, "texture 9950 missing"},
    {"index outside its draw", "goal -x", 0, [](PackBytes& m) { set16(m, u32(m, 20) + 2, 0xFFF0); }, "outside its draw"},
    {"more indices drawn than stored", "pitch", 0, [](PackBytes& m) { set16(m, u32(m, 20), 3); }, "past the index data"},
    // A skinned person vertex: position, weights, bones, then the normal.
    {"unit normals", "person", 1,
     [](PackBytes& m) { eachVertex(m, [](float* n) { for (int c = 0; c < 3; c++) n[c] *= OBJ_BODY_NODE_SCALE; }, 20); },
     "normals not as long"},
    {"palette of 20 bones", "person", 2,
     [](PackBytes& m) {
         // Commands are multiples of 4 bytes long, so stepping by words reaches the start of each.
         // The walk has no end test and relies on the model containing a palette command.
         for (uint32_t at = u32(m, 24);; at += 4)
             if (m[at] == MDLW_OP_PALETTE) {
                 // Byte 2 of the command is its bone count, and 20 is one over the limit. The bone
                 // list itself is not lengthened.
                 m[at + 2] = 20;
                 return;
             }
     },
     "more than 19 bones"},
    {"material past the table", "stands", 0,
     [](PackBytes& m) {
         for (uint32_t at = u32(m, 24);; at += 4)
             if (m[at] == MDLW_OP_MATERIAL) {
                 // The material's index is the 16-bit value in the command's second half. Index 1
                 // is already too high here, as the expected message shows.
                 set16(m, at + 2, 1);
                 return;
             }
     },
     "material 1 past the table"},
    {"no culling on the stands", "stands", 0, [](PackBytes& m) { m[u32(m, 24) + 2] = 0; }, "culling 0"},
    {"stride not the format's", "ball", 0,
     [](PackBytes& m) {
         const uint32_t table = u32(m, 16);
         // Byte 2 of a cluster is its stride, and 36 matches none of the formats in the stride
         // test below. The vertex bytes stay in place, so the checker has to compare the stride
         // with the format.
         m[table + u32(m, table + 4) + 2] = 36;
     },
     "stride"},
    {"a box test without a box", "stands", 0, [](PackBytes& m) { m[u32(m, 32)] = MDLW_SPHERE; }, "without a box"},
    {"a vertex outside the box", "pitch", 0,
     [](PackBytes& m) {
         bool first = true;
         eachVertex(m, [&](float* p) {
             // Up is negative y in these files, so this lifts a single vertex by 500. One is
             // enough, because the bound must hold for the whole model.
             if (first) p[1] -= 500;
             first = false;
         });
     },
     "outside the bound"},
    {"ball too big", "ball", 0, [](PackBytes& m) { eachVertex(m, [](float* p) { p[0] *= 1.01f; }); }, "ball's radius"},
    {"bar lowered", "goal +x", 0,
     [](PackBytes& m) {
         eachVertex(m, [](float* p) {
             // Vertices more than 620 up belong to the bar, and lowering them by 3 leaves the
             // posts' feet where they are.
             if (p[1] < -620) p[1] += 3;
         });
     },
     "bar not at its height"},
    {"posts drawn in", "goal -x", 0,
     [](PackBytes& m) {
         eachVertex(m, [](float* p) {
             // The posts are picked by their distance from the middle of the goal, between 930 and
             // 1000 along z, and the height limit leaves the bar out. One percent draws them in by
             // nine or ten units.
             if (std::fabs(p[2]) < 1000 && std::fabs(p[2]) > 930 && p[1] > -620) p[2] *= 0.99f;
         });
     },
     "posts not at the mouth's width"},
    {"goal off its line", "goal +x", 0, [](PackBytes& m) { eachVertex(m, [](float* p) { p[0] += 10; }); },
     "not on the goal line"},
    {"goal sunk", "goal -x", 0, [](PackBytes& m) { eachVertex(m, [](float* p) { p[1] += 20; }); }, "below the ground"},
    {"markings moved", "pitch", 0,
     [](PackBytes& m) {
         eachVertex(m, [](float* p) {
             if (p[1] < -1) p[0] += 100;  // the lifted markings only
         });
     },
     "goal line not marked"},
    {"stand turned round", "stands", 0,
     [](PackBytes& m) {
         // Indices begin after a 16-bit count. Swapping the second and third of the first triangle
         // turns 0, 1, 2 into 0, 2, 1: the same face wound the other way, so its normal points
         // backwards.
         const uint32_t at = u32(m, 20) + 2;
         const uint16_t a = u16(m, at + 2);
         set16(m, at + 2, u16(m, at + 4));
         set16(m, at + 4, a);
     },
     "turned away from the pitch"},
    {"a draw's last face turned round", "stands", 0,
     [](PackBytes& m) {
         // The second triangle owns indices 3, 4 and 5, and this offset reaches index 4. The first
         // triangle stays right, so a checker that looked at one face per draw would miss the
         // fault.
         const uint32_t at = u32(m, 20) + 2 + 2 * 4;  // the seats' second triangle
         const uint16_t a = u16(m, at);
         set16(m, at, u16(m, at + 2));
         set16(m, at + 2, a);
     },
     "turned away from the pitch"},
    {"a head texture coordinate off its texture", "person", 1,
     [](PackBytes& m) {
         const uint32_t table = u32(m, 16), at = table + u32(m, table + 4);
         // A skinned vertex has its texture coordinates at bytes 32 and 36, after position,
         // weights, bones and normal. A negative value lies outside the texture.
         const float v = -0.25f;
         std::memcpy(m.data() + at + 8 + 36, &v, 4);  // the second coordinate of the first vertex
     },
     "texture coordinate outside"},
    {"centre circle opened", "pitch", 0,
     [](PackBytes& m) {
         eachVertex(m, [](float* p) {
             const float r = std::sqrt(p[0] * p[0] + p[2] * p[2]);
             // Vertices of the lifted markings within 40 of the circle's radius are taken, and of
             // those just the quarter with positive x and z. Three quarters remain, so the checker
             // must look all the way round.
             if (p[1] < -1 && std::fabs(r - C3D_CIRCLE_R) < 40 && p[0] > 0 && p[2] > 0) {
                 p[0] *= 1.1f;
                 p[2] *= 1.1f;
             }
         });
     },
     "centre circle not marked"},
    {"stand over the camera", "stands", 0,
     [](PackBytes& m) { eachVertex(m, [](float* p) { p[2] *= 1.2f; }); }, "scene camera point 0 inside"},
    {"an end stand over the touchline views", "stands", 0,
     [](PackBytes& m) {
         eachVertex(m, [](float* p) {
             // Points beyond 15200 along x come in by 3 percent, from 15200 to 14744 for instance.
             // The rest of the stands stays put, so the fault lies at the ends.
             if (std::fabs(p[0]) > 15200) p[0] *= 0.97f;
         });
     },
     "fixed camera point 14 inside"},
    {"a leg bound to the other hip", "person", 0,
     [](PackBytes& m) {
         // the first cluster's vertices on the right hip go to the left
         const uint32_t table = u32(m, 16), at = table + u32(m, table + 4);
         for (uint16_t v = 0; v < u16(m, at); v++) {
             // The first bone is the packed colour's x: byte 2.
             uint8_t* bones = m.data() + at + 8 + size_t(m[at + 2]) * v + 16;
             if (bones[2] == RIG_HIP_R) bones[2] = RIG_HIP_L;
         }
     },
     "bound to joint 2 lies on another"},
    {"head drawn off its point", "person", 0,
     [](PackBytes& m) {
         eachVertex(m, [](float* p) {
             // Up is negative y, so this takes what lies more than 700 above the ground and shifts
             // it sideways. Heights are unchanged, which keeps the crown's check out of it.
             if (p[1] < -700) p[0] += 20;  // above the neck's top: the head alone
         });
     },
     "head not drawn about the match's head point"},
    {"person shrunk", "person", 0, [](PackBytes& m) { eachVertex(m, [](float* p) { p[1] *= 0.98f; }); },
     "crown not at"},
    {"strip where lists go", "ball", 0,
     [](PackBytes& m) {
         for (uint32_t at = u32(m, 24);; at += 4)
             if (m[at] == MDLW_OP_LIST) {
                 // The opcode is replaced and its operands are kept, so the command still has its
                 // length and the checker can name what it found.
                 m[at] = 7;
                 return;
             }
     },
     "a strip"},
};

TEST(Content3dChecker, EachModelFaultIsNamedAgainstItsFile) {
    for (const Fault& f : kModelFaults) {
        const uint32_t id = idOf(f.file);
        // Every fault starts again from the generated files, so one row cannot hide or cause the
        // result of another.
        const C3dReport r = c3dCheckFiles(withBlock(id, f.level, f.change));
        bool named = false;
        // Other problems may be reported too, since one changed byte can break several rules. The
        // row passes if any line contains the expected words.
        for (const std::string& p : r.problems) named |= p.find(f.expected) != std::string::npos;
        EXPECT_TRUE(named) << f.name << ": wanted \"" << f.expected << "\" in:\n" << problemList(r);
    }
}

struct FileFault {
    const char* name;
    // The change receives the whole set, so it can remove a file or rebuild a pack with fewer
    // blocks, which a change to one block cannot do.
    std::function<void(Files&)> change;
    const char* expected;
};
const FileFault kFileFaults[] = {
    {"a missing ball", [](Files& f) { f.erase(idOf("ball")); }, "ball 12d00: missing"},
    {"two levels of a person",
     [](Files& f) {
         // Most rows follow this pattern: unpack the blocks, alter them, pack them again. Names
         // are looked up inside the lambda, so idOf() runs during the test and not while the table
         // is being initialised.
         std::vector<PackBytes> l;
         std::string e;
         c3dReadPack(f[idOf("person")], l, e);
         l.pop_back();
         f[idOf("person")] = packReloc(l);
     },
     "2 levels"},
    {"two clips in the highlight file",
     [](Files& f) {
         std::vector<PackBytes> l;
         std::string e;
         c3dReadPack(f[idOf("highlight camera clips")], l, e);
         l.pop_back();
         f[idOf("highlight camera clips")] = packReloc(l);
     },
     "not three clips"},
    {"fewer path groups",
     [](Files& f) {
         PackBytes& p = f[idOf("camera paths")];
         // The camera paths are edited in place, not unpacked as blocks. Header word 8 leads to
         // the group table, whose first word is the number of groups.
         set32(p, u32(p, 8), 31);
     },
     "31 path groups"},
    {"a group past the clips",
     [](Files& f) {
         PackBytes& p = f[idOf("camera paths")];
         // The word after the group count leads to the bytes that name the clips; 200 is more than
         // the clip table reaches.
         p[u32(p, u32(p, 8) + 4) + 2 * 4] = 200;
     },
     "group 5: clips past the table"},
    {"a camera eye in a stand",
     [](Files& f) {
         std::vector<PackBytes> l;
         std::string e;
         c3dReadPack(f[idOf("camera animations")], l, e);
         // Word 16 of a clip leads to its key times: a count, then one word per time. The key
         // records follow directly, and the eye sits 16 bytes into the first.
         const uint32_t records = u32(l[0], 16) + 4 + 4 * u32(l[0], u32(l[0], 16));
         // The point is 1000 above the ground and 12000 from the middle along z, which puts it
         // within a stand.
         const float eye[3] = {0, -1000, 12000};
         std::memcpy(l[0].data() + records + 16, eye, 12);
         f[idOf("camera animations")] = packReloc(l);
     },
     "an eye inside a stand"},
    {"a clip of wrong magic",
     [](Files& f) {
         std::vector<PackBytes> l;
         std::string e;
         c3dReadPack(f[idOf("highlight camera clips")], l, e);
         // The second clip is damaged and not the first, so a checker that stopped after one clip
         // would miss it.
         set32(l[1], 0, 0x20011208);
         f[idOf("highlight camera clips")] = packReloc(l);
     },
     "not a camera clip"},
    {"key times not ascending",
     [](Files& f) {
         std::vector<PackBytes> l;
         std::string e;
         c3dReadPack(f[idOf("camera animations")], l, e);
         // The word after the count is the first key time. Zero does not lie after the clip's
         // start, so the times no longer ascend.
         set32(l[2], u32(l[2], 16) + 4, 0);
         f[idOf("camera animations")] = packReloc(l);
     },
     "not ascending"},
    {"breath without its falloff",
     [](Files& f) {
         std::vector<PackBytes> l;
         std::string e;
         c3dReadPack(f[idOf("scene textures")], l, e);
         PackBytes& t = l.back();
         // The 16-bit value at byte 16 is where the texels begin, so this makes the first texel, a
         // corner, opaque white. Alpha here is full at 128, and a radial falloff has faded out at
         // its corners.
         set32(t, u16(t, 16), texwColour(255, 255, 255, 128));
         f[idOf("scene textures")] = packReloc(l);
     },
     "not a radial alpha"},
    {"kit texture missing",
     [](Files& f) {
         std::vector<PackBytes> l;
         std::string e;
         c3dReadPack(f[idOf("person textures")], l, e);
         // The last texture of this pack is number 4010, and the models still refer to it, so the
         // missing texture is found from their side.
         l.pop_back();
         f[idOf("person textures")] = packReloc(l);
     },
     "texture 4010 missing"},
    {"a texture of no width",
     [](Files& f) {
         std::vector<PackBytes> l;
         std::string e;
         c3dReadPack(f[idOf("scene textures")], l, e);
         set16(l[0], 20, 0);
         f[idOf("scene textures")] = packReloc(l);
     },
     "of no size"},
};

TEST(Content3dChecker, EachFileFaultIsNamed) {
    for (const FileFault& f : kFileFaults) {
        Files files = generated();
        f.change(files);
        const C3dReport r = c3dCheckFiles(files);
        bool named = false;
        for (const std::string& p : r.problems) named |= p.find(f.expected) != std::string::npos;
        EXPECT_TRUE(named) << f.name << ": wanted \"" << f.expected << "\" in:\n" << problemList(r);
    }
}

TEST(Content3dChecker, ArchiveOfStoredFilesReadsAsTheFiles) {
    std::vector<PackBytes> slots;
    for (const auto& [id, bytes] : generated()) {
        // An archive finds a file by its position, which is the low 16 bits of the id: 0x12d00
        // goes to slot 0x2d00. The list grows as needed, and slots between files stay empty.
        if (slots.size() <= (id & 0xffff)) slots.resize((id & 0xffff) + 1);
        slots[id & 0xffff] = packBlock(bytes, 1);
    }
    const C3dReport r = c3dCheckArchive(packAfs(slots));
    EXPECT_TRUE(r.problems.empty()) << problemList(r);
    // Equal model counts show that the archive's files were really unpacked and read; an empty
    // report alone could also mean that nothing was found.
    EXPECT_EQ(r.models, c3dCheckFiles(generated()).models);
    EXPECT_FALSE(c3dCheckArchive(PackBytes(16, 0)).problems.empty()) << "an archive that is not one";
}


// The text archive takes every file but the persons' (their ids keep the
// object generator's stand-ins), stored, under the id table's rows; a clash
// puts nothing; the check names a file missing from it or not the same.
TEST(Content3dChecker, TheTextArchiveHoldsTheFilesTheGameReadsThere) {
    Files put;
    // The writer is given two callbacks, one that stores a file and one that says whether an id is
    // already taken. An empty string back means success, anything else is the reason for stopping.
    const auto into = [&put](uint32_t id, const PackBytes& b) { put[id] = b; };
    ASSERT_EQ(c3dWriteInto(into, [](uint32_t) { return false; }), "");
    // Every file, the persons' model files of the model table among them.
    for (const C3dId& id : c3dIds()) {
        EXPECT_EQ(put.count(id.id), 1u) << id.name;
        EXPECT_TRUE(c3dInTextArchive(id.id)) << id.name;
    }
    // With the loop above showing each id present, equal sizes prove that nothing extra was put.
    EXPECT_EQ(put.size(), c3dIds().size());
    for (int row = 0; row < MDL_MODEL_ROWS; row++) EXPECT_EQ(put.count(mdlModelTable[row].fileId), 1u) << row;
    EXPECT_FALSE(c3dInTextArchive(0x12d05)) << "an id the generator does not write";
    std::vector<PackBytes> slots;
    for (const auto& [id, bytes] : put) {
        if (slots.size() <= (id & 0xffff)) slots.resize((id & 0xffff) + 1);
        slots[id & 0xffff] = bytes;
    }
    Files text;
    ASSERT_TRUE(c3dUnpackArchive(packAfs(slots), text));
    for (const auto& [id, bytes] : put) {
        // Indexing a missing id yields an empty file, which then fails the comparison, so a file
        // lost on the way is noticed as well.
        EXPECT_TRUE(text[id] == generated().at(id)) << std::hex << id;
        EXPECT_EQ(bytes[2], 1) << std::hex << id << ": stored deflated, as the game's archives hold files";
    }
    C3dReport clean;
    c3dCheckTextArchive(generated(), text, clean);
    EXPECT_TRUE(clean.problems.empty()) << problemList(clean);
    // One check is counted per file, so a clean report cannot come from a check that skipped some.
    EXPECT_EQ(clean.checks, int(put.size()));

    // A clash with a file already there: the line names it, nothing is put.
    Files none;
    const std::string clash = c3dWriteInto([&none](uint32_t id, const PackBytes& b) { none[id] = b; },
                                           [](uint32_t id) { return id == 0x12d03; });
    EXPECT_EQ(clash, "3D file 0x12d03 clashes with another file");
    // No file may be put before the clash is found, not even those with lower ids, so the ids have
    // to be tested ahead of the first write.
    EXPECT_TRUE(none.empty());

    struct Case {
        const char* what;
        std::function<void(Files&)> change;
        const char* expected;
    };
    const Case kCases[] = {
        {"the pitch missing", [](Files& f) { f.erase(0x12d03); }, "text archive's pitch 12d03: missing"},
        {"the highlight clips of another build",
         [](Files& f) { f[0x10206].back() ^= 1; }, "text archive's highlight camera clips 10206: not the 3D content's file"},
    };
    for (const Case& c : kCases) {
        Files t = text;
        c.change(t);
        C3dReport r;
        c3dCheckTextArchive(generated(), t, r);
        // Exactly one line is wanted: a fault in one file must not bring complaints about the
        // others. The assertion also guards the read of problems[0] below.
        ASSERT_EQ(r.problems.size(), 1u) << c.what << ":\n" << problemList(r);
        EXPECT_EQ(r.problems[0], c.expected) << c.what;
    }
}

// A stored file whose stated size runs past any generated file's is left
// out before anything is made for it; a store that does not unpack too.
TEST(Content3dChecker, AnArchiveFileOfAnImpossibleSizeIsLeftOut) {
    PackBytes good = packBlock(generated().at(0x12d00), 1), huge = good, broken = good;
    // The word at byte 8 states the unpacked size, here almost 4 GB. Trusting it would mean
    // allocating that much for a small file.
    set32(huge, 8, 0xFFFFFFF0u);
    // The flipped byte lies within the packed data, so the header still reads well and the failure
    // comes during unpacking.
    broken[40] ^= 0xFF;
    Files files;
    ASSERT_TRUE(c3dUnpackArchive(packAfs({good, huge, broken, packBlock(generated().at(0x12d01), 0)}), files));
    // The second and third slots are dropped while the archive as a whole is accepted. The others
    // keep the ids of their slots, 0x10000 and 0x10003, and do not move up.
    EXPECT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0x10000] == generated().at(0x12d00));
    EXPECT_TRUE(files[0x10003] == generated().at(0x12d01)) << "a file stored plain";
    EXPECT_FALSE(c3dUnpackArchive(PackBytes(16, 0), files));
}
// A file cut short anywhere is refused whole (under the sanitizers, no
// read leaves the bytes it was given).
TEST(Content3dChecker, ReadersRefuseEveryCutShortFile) {
    std::vector<PackBytes> ball, tex, clips;
    std::string e;
    ASSERT_TRUE(c3dReadPack(generated().at(idOf("ball")), ball, e));
    ASSERT_TRUE(c3dReadPack(generated().at(idOf("person textures")), tex, e));
    ASSERT_TRUE(c3dReadPack(generated().at(idOf("highlight camera clips")), clips, e));
    const PackBytes& model = ball[0];
    C3dReadModel m;
    // The uncut model has to read first, otherwise the refusals below would prove nothing.
    ASSERT_TRUE(c3dReadModel(model, m, e)) << e;
    // Steps of 5 bytes move the cut through all four positions within a 32-bit word, so lengths
    // off a word boundary are tried without testing every length.
    for (size_t cut = 0; cut < model.size(); cut += 5) {
        // The copy is exactly as long as the cut, so a read beyond it leaves the buffer, where a
        // sanitizer can see it. A shorter length over the full buffer would hide that.
        const PackBytes part(model.begin(), model.begin() + long(cut));
        C3dReadModel r;
        EXPECT_FALSE(c3dReadModel(part, r, e)) << "model cut at " << cut;
    }
    const PackBytes& kit = tex.back();
    for (size_t cut = 0; cut < kit.size(); cut += 3) {
        const PackBytes part(kit.begin(), kit.begin() + long(cut));
        C3dReadTexture r;
        EXPECT_FALSE(c3dReadTexture(part.data(), part.size(), r, e)) << "texture cut at " << cut;
    }
    const PackBytes& clip = clips[0];
    // the clip's own bytes end at its last key record; the pack pads it
    C3dReadClip whole;
    ASSERT_TRUE(c3dReadClip(clip.data(), clip.size(), whole, e)) << e;
    // The end is the key-time table's offset, its 4-byte count, 4 bytes per time, and the records,
    // whose size byte 14 gives in 16-bit units. Cuts beyond it would remove padding alone and
    // leave a whole clip.
    const size_t end = u32(clip, 16) + 4 + 4 * u32(clip, u32(clip, 16)) + 2 * size_t(u16(clip, 14));
    for (size_t cut = 0; cut < end; cut++) {
        const PackBytes part(clip.begin(), clip.begin() + long(cut));
        C3dReadClip r;
        EXPECT_FALSE(c3dReadClip(part.data(), part.size(), r, e)) << "clip cut at " << cut;
    }
    const PackBytes& pack = generated().at(idOf("camera animations"));
    // Cuts stay within the pack's header, 8 bytes and then a 4-byte offset per block. With four
    // blocks, for example, lengths 0 to 23 must be refused.
    for (size_t cut = 0; cut < 8 + 4 * u32(pack, 0); cut++) {
        std::vector<PackBytes> blocks;
        EXPECT_FALSE(c3dReadPack(PackBytes(pack.begin(), pack.begin() + long(cut)), blocks, e)) << "pack cut at " << cut;
    }
}

// ---- writers ----------------------------------------------------------

MdlwModel smallModel() {
    // This is the smallest model that uses the tables the tests alter: one node, one material, two
    // textures and one triangle. Tests change a copy, so a refusal can be traced to that one
    // change.
    MdlwModel m;
    m.nodes = {MdlwNode{{0, 0, 0}, {0, 0, 0}}};
    // 0xFFFF marks a node without a parent. There must be as many parents as nodes, which is why
    // the cases below resize both lists together.
    m.parents = {0xFFFF};
    m.materials = {MdlwMaterial{MDLW_LIT, {}, {}, {}, 0}};
    m.textures = {5, 9};
    MdlwPart p;
    p.vertices.resize(3);
    // The corners are (0,0,0), (1,0,0) and (0,0,1), so the bound has no height, and the layout
    // test can tell x from z.
    p.vertices[1].pos[0] = 1;
    p.vertices[2].pos[2] = 1;
    p.triangles = {0, 1, 2};
    m.parts = {p};
    return m;
}

struct Refusal {
    const char* name;
    std::function<void(MdlwModel&)> change;
    const char* error;
};
const Refusal kRefusals[] = {
    {"129 nodes",
     [](MdlwModel& m) {
         m.nodes.resize(129);
         m.parents.assign(129, 0xFFFF);
     },
     "more than 128 nodes"},
    {"textures not ascending", [](MdlwModel& m) { m.textures = {9, 5}; }, "not ascending"},
    {"equal texture numbers", [](MdlwModel& m) { m.textures = {5, 5}; }, "not ascending"},
    {"index past its part", [](MdlwModel& m) { m.parts[0].triangles[2] = 3; }, "past its part"},
    {"part of no whole triangle", [](MdlwModel& m) { m.parts[0].triangles.pop_back(); }, "whole triangles"},
    {"material past the table", [](MdlwModel& m) { m.parts[0].material = 1; }, "material"},
    {"texture past the table", [](MdlwModel& m) { m.parts[0].texture = 2; }, "texture"},
    {"parent after child",
     [](MdlwModel& m) {
         m.nodes.resize(2);
         // Node 0 names node 1 as its parent, but a parent has to come before its children.
         m.parents = {1, 0xFFFF};
     },
     "parent after"},
    {"20 palette bones",
     [](MdlwModel& m) {
         m.nodes.resize(20);
         m.parents.assign(20, 0xFFFF);
         m.parts[0].palette.assign(20, 0);
     },
     "more than 19"},
    {"bone past the palette",
     [](MdlwModel& m) {
         m.format = MDLW_SKINNED_LIT;
         m.bonesPerVertex = 2;
         // The palette has one entry, so the valid bone index is 0. Two bones per vertex are set
         // so that the second, index 1, is looked at.
         m.parts[0].palette = {0};
         m.parts[0].vertices[1].bone[1] = 1;
     },
     "past its palette"},
};

TEST(ModelWriter, RefusesWhatDoesNotFit) {
    std::string error;
    // The unchanged model must build, or the refusals would say nothing about the changes.
    ASSERT_FALSE(mdlwBuild(smallModel(), &error).empty()) << error;
    for (const Refusal& r : kRefusals) {
        MdlwModel m = smallModel();
        r.change(m);
        // The message is cleared for each case, so text left by the one before cannot satisfy the
        // search.
        error.clear();
        EXPECT_TRUE(mdlwBuild(m, &error).empty()) << r.name;
        EXPECT_NE(error.find(r.error), std::string::npos) << r.name << ": " << error;
    }
}

TEST(ModelWriter, LayoutReadsBack) {
    MdlwModel m = smallModel();
    m.culling = 1;
    m.groups = 2;
    const PackBytes b = mdlwBuild(m);
    // Even a table with nothing in it needs an offset, because the reader refuses a header word of
    // zero.
    for (int i = 1; i < 10; i++) EXPECT_NE(u32(b, 4 * i), 0u) << "offset " << i;
    EXPECT_EQ(u32(b, 0), MDLW_MAGIC);
    C3dReadModel r;
    std::string e;
    ASSERT_TRUE(c3dReadModel(b, r, e)) << e;
    EXPECT_EQ(r.textures, (std::vector<uint16_t>{5, 9}));
    EXPECT_EQ(r.culling, 1);
    EXPECT_EQ(r.groups, 2);
    EXPECT_EQ(r.triangles, 1);
    ASSERT_EQ(r.clusters.size(), 1u);
    EXPECT_EQ(r.clusters[0][1].pos[0], 1.0f);
    EXPECT_EQ(r.draws[0].indices, (std::vector<uint16_t>{0, 1, 2}));
    // the box bound from the vertices
    EXPECT_EQ(r.bound[0], 0.0f);
    // The bound holds the three lowest coordinates and then the three highest, so places 3 and 5
    // are the largest x and z. The model sets no bound of its own.
    EXPECT_EQ(r.bound[3], 1.0f);
    EXPECT_EQ(r.bound[5], 1.0f);
    // an empty morph table is a count of 0, every command a multiple of 4
    EXPECT_EQ(u16(b, u32(b, 28)), 0);
    EXPECT_EQ(r.morphs, 0);
    EXPECT_EQ((u32(b, 32) - u32(b, 24)) % 4, 0u);
}

// Weights and bone indices are packed colours: a program reads x (the first
// bone) from bits 16-23 and y (the second) from bits 8-15.
TEST(ModelWriter, SkinnedVerticesPackTheFirstBoneAsTheColoursX) {
    MdlwModel m = smallModel();
    m.format = MDLW_SKINNED_LIT;
    m.bonesPerVertex = 2;
    // The palette below names bones 0 to 2, so the model needs three nodes for them.
    m.nodes.resize(3);
    m.parents.assign(3, 0xFFFF);
    m.parts[0].palette = {0, 1, 2};
    for (MdlwVertex& v : m.parts[0].vertices) {
        v.bone[0] = 2;
        v.bone[1] = 1;
        v.weight[0] = 200;
        v.weight[1] = 55;
    }
    std::string error;
    const PackBytes b = mdlwBuild(m, &error);
    ASSERT_FALSE(b.empty()) << error;
    const uint32_t table = u32(b, 16), at = table + u32(b, table + 4);
    // The weights 200 and 55 add up to 255, the full weight. Stored little-endian, the first one
    // lands in byte 2, which is also where the leg fault above looks for the first bone.
    EXPECT_EQ(u32(b, at + 8 + 12), 200u << 16 | 55u << 8);  // weights
    EXPECT_EQ(u32(b, at + 8 + 16), 2u << 16 | 1u << 8);     // bones
    C3dReadModel r;
    std::string e;
    ASSERT_TRUE(c3dReadModel(b, r, e)) << e;
    EXPECT_EQ(r.clusters[0][0].bone[0], 2);
    EXPECT_EQ(r.clusters[0][0].bone[1], 1);
    EXPECT_EQ(r.clusters[0][0].weight[0], 200);
}

TEST(ModelWriter, PaletteCommandLengths) {
    struct Case {
        int bones, length;
    };
    // The command has 3 bytes before its bones and is rounded up to a multiple of 4: one bone
    // gives 4, two give 5 and so 8, five give exactly 8, and 19 give 22 and so 24.
    const Case cases[] = {{1, 4}, {2, 8}, {5, 8}, {6, 12}, {19, 24}};
    for (const Case& c : cases) {
        MdlwModel m = smallModel();
        m.nodes.resize(size_t(c.bones));
        m.parents.assign(size_t(c.bones), 0xFFFF);
        for (int k = 0; k < c.bones; k++) m.parts[0].palette.push_back(uint8_t(k));
        const PackBytes b = mdlwBuild(m);
        uint32_t at = u32(b, 24);
        while (b[at] != MDLW_OP_PALETTE) at += 4;
        EXPECT_EQ(b[at + 2], c.bones);
        // The next command must start right at that length; a wrong length would make a reader
        // take padding or bone numbers for a command.
        EXPECT_EQ(b[at + uint32_t(c.length)], MDLW_OP_CLUSTER) << c.bones << " bones";
    }
}

TEST(ModelWriter, StrideOfEachFormat) {
    struct Case {
        uint8_t format;
        int bones, stride;
    };
    // The lit skinned vertex takes 40 bytes: 12 of position, 4 of weights, 4 of bones, 12 of
    // normal and 8 of texture coordinates. Without weights and bones the rigid one takes 32.
    const Case cases[] = {{MDLW_SKINNED_LIT, 2, 40}, {MDLW_RIGID_LIT, 1, 32}, {MDLW_UNLIT, 1, 24}, {0x01, 1, 24},
                          {0x08, 1, 28},             {0x10, 1, 24},           {0x0D, 1, 48}};
    for (const Case& c : cases) EXPECT_EQ(mdlwStride(c.format, c.bones), c.stride) << int(c.format);
}

// One texture per texel converter: formats 0, 2, 19 (palette stored
// swizzled), 20 (stored as itself), and the Direct3D-layout codes.
TEST(TextureWriter, EachFormatReadsBack) {
    struct Case {
        uint8_t format;
        int w, h;
    };
    const Case cases[] = {{TEXW_RGBA32, 5, 3}, {TEXW_RGBA16, 4, 4}, {TEXW_INDEX8, 16, 4}, {TEXW_INDEX4, 7, 2}};
    for (const Case& c : cases) {
        TexwImage t;
        t.number = 77;
        t.width = c.w;
        t.height = c.h;
        t.format = c.format;
        std::vector<uint32_t> want;
        // The three colour channels vary differently with the index, so a wrong palette entry or
        // swapped channels change the result.
        for (int i = 0; i < 256; i++) t.palette.push_back(texwColour(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 128));
        for (int i = 0; i < c.w * c.h; i++) {
            switch (c.format) {
            case TEXW_RGBA32:
                t.texels.push_back(texwColour(uint8_t(i * 9), uint8_t(i), 3, uint8_t(i * 8)));
                want.push_back(t.texels.back());
                break;
            case TEXW_RGBA16:
                // Five bits per channel start with red at the bottom, and bit 15 is the alpha. A
                // full 31 must read back as 255, and the single alpha bit as 128 or 0.
                t.texels.push_back(uint32_t(i % 2 ? 0x801F : 0x03E0));  // opaque red, clear green
                want.push_back(i % 2 ? texwColour(255, 0, 0, 128) : texwColour(0, 255, 0, 0));
                break;
            default:
                t.texels.push_back(uint32_t(i * 5 % (c.format == TEXW_INDEX8 ? 256 : 16)));
                // The expected colour uses the palette in its plain order. The 8-bit format stores
                // its palette rearranged, so the reader has to undo that to match.
                want.push_back(t.palette[t.texels.back()]);
            }
        }
        const PackBytes b = texwBuild(t);
        EXPECT_EQ(b[25], c.format);
        EXPECT_EQ(b[45], c.format) << "stored as itself";
        EXPECT_EQ(u32(b, 8), b.size());
        EXPECT_EQ(u16(b, 40), c.w);
        EXPECT_EQ(u16(b, 42), c.h);
        EXPECT_EQ(b[24], 1) << "one 64-texel buffer unit";
        C3dReadTexture r;
        std::string e;
        ASSERT_TRUE(c3dReadTexture(b.data(), b.size(), r, e)) << e;
        EXPECT_EQ(r.rgba, want) << "format " << int(c.format);
    }
    // Sizes rounded up to powers of two; the palette layouts; sizes in
    // 16-byte units.
    struct Head {
        int w, h;
        uint8_t format, log2w, log2h;
        std::array<uint8_t, 4> layout;
        uint32_t texelUnits, paletteUnits;
    };
    // Sizes in units round up: 5 by 3 at 4 bytes is 60 bytes, 4 units, and 65 texels of 4 bits are
    // 33 bytes, 3 units. Logarithms round up too, so 65 gives 7 for 128 and 3 gives 2 for 4.
    const Head heads[] = {{5, 3, TEXW_RGBA32, 3, 2, {0, 0, 0, 0}, 4, 0},
                          {64, 64, TEXW_INDEX8, 6, 6, {1, 0, 16, 16}, 256, 64},
                          {65, 1, TEXW_INDEX4, 7, 0, {1, 0, 8, 2}, 3, 4},
                          {1, 1, TEXW_RGBA16, 0, 0, {0, 0, 0, 0}, 1, 0}};
    for (const Head& hd : heads) {
        TexwImage t;
        t.width = hd.w;
        t.height = hd.h;
        t.format = hd.format;
        // Neither texels nor a palette are given, so these header fields are worked out from the
        // width, height and format alone.
        const PackBytes b = texwBuild(t);
        EXPECT_EQ(b[26], hd.log2w) << hd.w;
        EXPECT_EQ(b[27], hd.log2h) << hd.h;
        EXPECT_EQ((std::array<uint8_t, 4>{b[28], b[29], b[30], b[31]}), hd.layout) << hd.w;
        EXPECT_EQ(u32(b, 32), hd.texelUnits) << hd.w;
        EXPECT_EQ(u32(b, 36), hd.paletteUnits) << hd.w;
        EXPECT_EQ(b[24], (hd.w + 63) / 64);
        EXPECT_EQ(b[44], b[24]);
    }
    // The 256-colour palette: index 8 at stored place 16 and back, 24 stays.
    EXPECT_EQ(texwPaletteSlot(8), 16);
    // Within each 32 entries, places 8 to 15 trade with 16 to 23. Doing it twice restores the
    // order, so one function serves for writing and reading; 40 is 32 + 8 and goes to 32 + 16.
    EXPECT_EQ(texwPaletteSlot(16), 8);
    EXPECT_EQ(texwPaletteSlot(24), 24);
    EXPECT_EQ(texwPaletteSlot(40), 48);
    // 4-bit texels: the low nibble is the left one.
    TexwImage four;
    four.width = 2;
    four.height = 1;
    four.format = TEXW_INDEX4;
    four.palette.assign(16, 0);
    four.texels = {3, 10};
    const PackBytes b = texwBuild(four);
    EXPECT_EQ(b[u16(b, 16)], 0xA3);
}

TEST(TextureWriter, DirectLayoutCodesKeepTheirTexels) {
    for (uint8_t code : {1, 3, 5, 6, 8, 9, 10}) {
        TexwImage t;
        t.number = 5;
        t.width = t.height = 8;
        t.deviceCode = code;
        // The bytes are handed over as they are to be stored. Filling them with the code itself
        // makes each format's file differ and lets the first stored byte be checked.
        t.raw.assign(64, code);
        const PackBytes b = texwBuild(t);
        EXPECT_EQ(b[60], code);
        EXPECT_EQ(u16(b, 18), 0) << "no palette";
        EXPECT_EQ(b[u16(b, 16)], code);
        EXPECT_EQ(u32(b, 32), 4u) << "64 bytes in 16-byte units";
    }
}

TEST(ClipWriter, EyesAndViewsReadBack) {
    struct Shot {
        float eye[3], at[3];
    };
    const Shot shots[] = {{{0, -3584, 16640}, {0, 0, 0}},
                          {{-14000, -300, -3000}, {-13465, -250, 0}},
                          {{100, -2000, 50}, {-900, -100, 400}},
                          {{5000, -10, 0}, {-5000, -10, 0}}};
    for (const Shot& s : shots) {
        ClipwClip c;
        c.endTimes = {90, 120};
        // There is one key more than there are end times, because the first key stands at the
        // start of the clip. The keys here are at 0, 90 and 120.
        c.keys.resize(3);
        for (ClipwKey& k : c.keys) {
            clipwLookAt(s.eye, s.at, k.orient);
            std::memcpy(k.pos, s.eye, 12);
        }
        // The last eye is lifted by 100, so the position changes over the clip. A reader that gave
        // back the first key for all three would fail below.
        c.keys[2].pos[1] -= 100;
        const PackBytes b = clipwBuild(c);
        C3dReadClip r;
        std::string e;
        ASSERT_TRUE(c3dReadClip(b.data(), b.size(), r, e)) << e;
        EXPECT_EQ(r.duration, 120.0f);
        ASSERT_EQ(r.eyes.size(), 3u);
        EXPECT_EQ(r.eyes[2][1], s.eye[1] - 100);
        // The expected view is the direction from the eye to the target, scaled to length 1. The
        // reader gets its own from the stored quaternion, so the two are worked out independently.
        float f[3] = {s.at[0] - s.eye[0], s.at[1] - s.eye[1], s.at[2] - s.eye[2]};
        const float l = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        const float q2 = c.keys[0].orient[0] * c.keys[0].orient[0] + c.keys[0].orient[1] * c.keys[0].orient[1] +
                         c.keys[0].orient[2] * c.keys[0].orient[2] + c.keys[0].orient[3] * c.keys[0].orient[3];
        EXPECT_NEAR(q2, 1.0f, 1e-4f) << "a unit quaternion";
        for (int k = 0; k < 3; k++) EXPECT_NEAR(r.forwards[0][size_t(k)], f[k] / l, 1e-4f) << "axis " << k;
    }
    // the static record holds every channel not animated, in order
    ClipwClip c;
    c.endTimes = {10};
    c.keys.resize(2);
    // The value is set on the first key alone and looked for in the static record, not in the key
    // records.
    c.keys[0].nearClip = 12.5f;
    const PackBytes b = clipwBuild(c);
    float nearClip;
    std::memcpy(&nearClip, b.data() + 24 + 12, 4);  // past the second vector
    EXPECT_EQ(nearClip, 12.5f);
    // The size is in 16-bit units, so 32 of them make 64 bytes for the two keys. The clip reader
    // test above uses the same field to find where a clip ends.
    EXPECT_EQ(u16(b, 14), 4 * (4 + 3 + 1));
    c.endTimes = {10, 10};
    c.keys.resize(3);
    // End times must rise strictly: two equal ones would leave a span of no length between keys. A
    // refusal is an empty result.
    EXPECT_TRUE(clipwBuild(c).empty()) << "equal end times";
}

}  // namespace
