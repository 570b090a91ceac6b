/*
 * Registers small in-memory textures by number and checks what the registry then returns for that
 * number, and how many references it holds. Header supplies the texture bytes and refsOn reads the
 * count, so a leaked or missing reference shows up as a wrong number. The fixture shuts the
 * registry down and starts it again before each test, so registrations do not carry over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/texobj.h"
#include "runtime/texture.h"
#include "support/device.h"
#include "support/reset.h"

namespace {

// A 32-bit game texture with its texels, so that registering it builds a device texture.
struct Header {
    std::vector<uint8_t> bytes;
    // Lays out a 64-byte header followed by four bytes per texel. The default 64 by 32 gives 64 +
    // 8192 = 8256 bytes, stored at offset 8, and the texel offset 64 goes to offset 16.
    explicit Header(uint32_t number, uint16_t width = 64, uint16_t height = 32)
        : bytes(64 + size_t(width) * height * 4, 0) {
        const uint32_t total = uint32_t(bytes.size());
        const uint16_t texels = 64;
        std::memcpy(&bytes[8], &total, 4);
        std::memcpy(&bytes[TEX_HDR_NUMBER], &number, 4);
        std::memcpy(&bytes[16], &texels, 2);
        std::memcpy(&bytes[TEX_HDR_WIDTH], &width, 2);
        std::memcpy(&bytes[TEX_HDR_HEIGHT], &height, 2);
    }
    // The registry hands this same address back as the handle, so the Header must outlive the
    // look-ups that use it.
    void* ptr() { return bytes.data(); }
};

// References the registry holds on a number, not counting this look-up's own.
int refsOn(uint32_t number) {
    TexObject* o = texObjFind(number);
    const int refs = o->refs - 1;
    texObjRelease(o);
    return refs;
}

class TexRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        c9SmallDevice();
        texRegistryTerm();
        texRegistryInit();
    }
    void TearDown() override { texRegistryTerm(); }
};

// The values expose narrow or signed reads: 256 has a zero low byte, and 200 would turn negative
// as a signed byte.
TEST_F(TexRegistry, HeaderFields) {
    Header h(0x01020304u, 256, 128);
    h.bytes[25] = 19;
    h.bytes[26] = 7;
    h.bytes[27] = 200;
    EXPECT_EQ(sysGetWord12(h.ptr()), 0x01020304u);
    EXPECT_EQ(TexGetWidth(h.ptr()), 256);
    EXPECT_EQ(TexGetHeight(h.ptr()), 128);
    EXPECT_EQ(TexGetFormatA(h.ptr()), 19);
    EXPECT_EQ(TexGetFormatB(h.ptr()), 7);
    EXPECT_EQ(TexGetFormatC(h.ptr()), 200);
}

// TexRelease answers 0 when it unloaded a texture and 1 when there was nothing to unload.
TEST_F(TexRegistry, AddThenReleaseRoundTrip) {
    Header h(5);
    EXPECT_EQ(TexGetHandle(5), nullptr) << "unregistered";
    EXPECT_EQ(TexAdd(h.ptr()), 1);
    EXPECT_EQ(TexGetHandle(5), h.ptr());
    EXPECT_NE(TexGetDeviceTexture(5), nullptr);
    EXPECT_EQ(refsOn(5), 1) << "only the registration's reference stays";
    EXPECT_EQ(TexRelease(h.ptr()), 0) << "a loaded texture was unloaded";
    EXPECT_EQ(TexGetHandle(5), nullptr);
    EXPECT_EQ(TexGetDeviceTexture(5), nullptr);
    EXPECT_EQ(refsOn(5), 0) << "the object went with its last reference";
}

// TexAdd still answers 1 for number 0. The count is compared with an earlier reading because the
// null object may already be referenced.
TEST_F(TexRegistry, NumberZeroRegistersNothing) {
    Header h(0);
    const int before = refsOn(0);
    EXPECT_EQ(TexAdd(h.ptr()), 1);
    EXPECT_EQ(TexGetHandle(0), nullptr);
    EXPECT_EQ(refsOn(0), before);
    EXPECT_EQ(TexRelease(h.ptr()), 1);
    EXPECT_EQ(TexRelease(nullptr), 1);
}

TEST_F(TexRegistry, ReleaseOfUnregisteredLeavesNothing) {
    Header h(9);
    EXPECT_EQ(TexRelease(h.ptr()), 1);
    EXPECT_EQ(refsOn(9), 0);
    EXPECT_EQ(TexGetHandle(9), nullptr);
    EXPECT_EQ(refsOn(9), 0) << "a look-up of an unknown number leaves no object";
}

// Three rounds make a leak plain: one reference lost per round would leave 4 instead of 1.
TEST_F(TexRegistry, QueriesDropTheirReferences) {
    Header a(5), b(6);
    ASSERT_EQ(TexAdd(a.ptr()), 1);
    ASSERT_EQ(TexAdd(b.ptr()), 1);
    for (int i = 0; i < 3; ++i) {
        TexGetHandle(5);
        TexGetDeviceTexture(5);
        TexGetPaletteWord(5);
        TexBind(5, 5);
        TexBind(5, 6);
        TexBind(6, 0);
    }
    EXPECT_EQ(refsOn(5), 1);
    EXPECT_EQ(refsOn(6), 1);
}

// Release goes by the number in the header, not by its address, so releasing the second header
// unloads the first one's texture.
TEST_F(TexRegistry, SecondAddKeepsTheFirstHeaderAndOneReleaseUnloads) {
    Header first(7), second(7);
    ASSERT_EQ(TexAdd(first.ptr()), 1);
    EXPECT_EQ(TexAdd(second.ptr()), 0) << "already loaded";
    EXPECT_EQ(TexGetHandle(7), first.ptr());
    EXPECT_EQ(refsOn(7), 2) << "two registration references";
    EXPECT_EQ(TexRelease(second.ptr()), 0);
    EXPECT_EQ(TexGetHandle(7), nullptr);
    EXPECT_EQ(refsOn(7), 1) << "the other registration keeps the object, unloaded";
    EXPECT_EQ(TexRelease(first.ptr()), 1) << "nothing loaded to unload";
    EXPECT_EQ(TexAdd(first.ptr()), 1) << "the kept object loads again";
    EXPECT_EQ(TexGetHandle(7), first.ptr());
}

// The caller owns the reference placed in the handle and has to release it.
TEST_F(TexRegistry, NullHandlePointsAtTheNullObjectWithAReference) {
    const int before = refsOn(0);
    TexObject* handle = nullptr;
    TexNullHandle(&handle);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->number, 0u);
    EXPECT_EQ(refsOn(0), before + 1);
    texObjRelease(handle);
    TexNullHandle(nullptr);
}

TEST_F(TexRegistry, DeviceTextureLookupAppliesPendingChanges) {
    Header h(11);
    ASSERT_EQ(TexAdd(h.ptr()), 1);
    texMarkTexelsDirty(11);
    // Holding a reference across the look-up keeps the object valid while its flags are read
    // before and after.
    TexObject* o = texObjFind(11);
    ASSERT_NE(o->pendingFlags, 0);
    EXPECT_NE(TexGetDeviceTexture(11), nullptr);
    EXPECT_EQ(o->pendingFlags, 0);
    texObjRelease(o);
}

// The clear drops the registrations without a TexRelease for either header. The registry is
// started again before the number is reused.
TEST_F(TexRegistry, ShutdownClearReleasesEveryTexture) {
    Header a(20), b(21);
    ASSERT_EQ(TexAdd(a.ptr()), 1);
    ASSERT_EQ(TexAdd(b.ptr()), 1);
    grUnbindAndClearTextures();
    EXPECT_EQ(TexGetHandle(20), nullptr);
    EXPECT_EQ(TexGetHandle(21), nullptr);
    EXPECT_EQ(refsOn(20), 0);
    texRegistryInit();
    EXPECT_EQ(TexAdd(a.ptr()), 1) << "the number can be registered again";
}

}  // namespace
