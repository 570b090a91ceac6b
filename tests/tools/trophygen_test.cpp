// The trophy room's content read back with the 3D checker's readers: nineteen
// cups under a count word 19, each a closed low-poly lathe in front of the
// room's camera, textured with one of the metals, and ten metal textures
// under a first word 10; two builds give the same bytes.
#include "trophygen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "check3d.h"

namespace {

TEST(TrophyGen, NineteenCupsAndTenMetalsReadBackAsTheRoomReadsThem) {
    std::string error;
    const std::vector<TrophyFile> files = trophyBuild(&error);
    ASSERT_EQ(files.size(), 2u) << error;
    ASSERT_EQ(files[0].id, TROPHYGEN_MODELS);
    ASSERT_EQ(files[1].id, TROPHYGEN_TEXTURES);
    uint32_t count = 0;
    std::memcpy(&count, files[0].bytes.data(), 4);
    EXPECT_EQ(count, 19u) << "the room's count word";
    std::memcpy(&count, files[1].bytes.data(), 4);
    EXPECT_EQ(count, 10u) << "the texture block's first word";
    std::vector<PackBytes> models, textures;
    ASSERT_TRUE(c3dReadPack(files[0].bytes, models, error)) << error;
    ASSERT_TRUE(c3dReadPack(files[1].bytes, textures, error)) << error;
    ASSERT_EQ(models.size(), 19u);
    std::set<uint32_t> numbers;
    for (const PackBytes& t : textures) {
        C3dReadTexture tex;
        ASSERT_TRUE(c3dReadTexture(t.data(), t.size(), tex, error)) << error;
        numbers.insert(tex.number);
    }
    EXPECT_EQ(numbers.size(), 10u);
    for (size_t n = 0; n < models.size(); n++) {
        C3dReadModel m;
        ASSERT_TRUE(c3dReadModel(models[n], m, error)) << n << ": " << error;
        EXPECT_GT(m.triangles, 100) << n;
        EXPECT_LT(m.triangles, 400) << "low-poly " << n;
        ASSERT_EQ(m.textures.size(), 1u) << n;
        EXPECT_TRUE(numbers.count(m.textures[0])) << "its metal is in the block " << n;
        // Standing on y 0 and rising (up is -y) past the room's camera targets
        // (-180..-500 in pitch units, -36..-100 in the model units the view
        // scales its eye to) without outgrowing the room's close lens.
        float top = 0, bottom = -1e9f;
        for (const auto& cluster : m.clusters)
            for (const C3dReadVertex& v : cluster) {
                top = v.pos[1] < top ? v.pos[1] : top;
                bottom = v.pos[1] > bottom ? v.pos[1] : bottom;
            }
        EXPECT_FLOAT_EQ(bottom, 0.0f) << n;
        EXPECT_GT(top, -210.0f) << n;
        EXPECT_LT(top, -60.0f) << n;
    }
    const std::vector<TrophyFile> again = trophyBuild();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].bytes, files[0].bytes);
    EXPECT_EQ(again[1].bytes, files[1].bytes);
}

}  // namespace
