// Written by c9kerning from the fonts' own kerning (tools/kerngen.cpp); do not edit.
#include "ui/font.h"

static const SprKernPair kFont10Slot5[] = {{0x2E, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot10[] = {{0x2D, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot11[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x57, -2.0f}, {0x59, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot15[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot19[] = {{0x63, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x2D, -2.0f}, {0x2E, -2.0f}, {0x3A, -2.0f}, {0x61, -2.0f}, {0x72, -2.0f}, {0x73, -2.0f}, {0x75, -2.0f}, {0x77, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot21[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot22[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot24[] = {{0x2E, -3.0f}, {0x2D, -2.0f}, {0x3A, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot43[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot48[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont10Slot50[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont10[58] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont10Slot5,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont10Slot10,
    kFont10Slot11,
    nullptr,
    nullptr,
    nullptr,
    kFont10Slot15,
    nullptr,
    nullptr,
    nullptr,
    kFont10Slot19,
    nullptr,
    kFont10Slot21,
    kFont10Slot22,
    nullptr,
    kFont10Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont10Slot43,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont10Slot48,
    nullptr,
    kFont10Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

static const SprKernPair kFont11Slot0[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x59, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot5[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x69, -2.0f}, {0x72, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot10[] = {{0x2D, -2.0f}, {0x54, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot11[] = {{0x54, -3.0f}, {0x59, -3.0f}, {0x56, -2.0f}, {0x57, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot14[] = {{0x58, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot15[] = {{0x2E, -3.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot17[] = {{0x54, -2.0f}, {0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot19[] = {{0x61, -3.0f}, {0x63, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x72, -3.0f}, {0x73, -3.0f}, {0x75, -3.0f}, {0x77, -3.0f}, {0x79, -3.0f}, {0x2D, -2.0f}, {0x2E, -2.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot21[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot22[] = {{0x2E, -2.0f}, {0x61, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot23[] = {{0x43, -2.0f}, {0x4F, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot24[] = {{0x2E, -4.0f}, {0x3A, -3.0f}, {0x61, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x2D, -2.0f}, {0x41, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot31[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot43[] = {{0x2D, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot47[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot48[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont11Slot50[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont11[58] = {
    kFont11Slot0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont11Slot5,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont11Slot10,
    kFont11Slot11,
    nullptr,
    nullptr,
    kFont11Slot14,
    kFont11Slot15,
    nullptr,
    kFont11Slot17,
    nullptr,
    kFont11Slot19,
    nullptr,
    kFont11Slot21,
    kFont11Slot22,
    kFont11Slot23,
    kFont11Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont11Slot31,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont11Slot43,
    nullptr,
    nullptr,
    nullptr,
    kFont11Slot47,
    kFont11Slot48,
    nullptr,
    kFont11Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

static const SprKernPair kFont12Slot0[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x57, -2.0f}, {0x59, -2.0f}, {0x76, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot1[] = {{0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot3[] = {{0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot5[] = {{0x2E, -4.0f}, {0x41, -3.0f}, {0x61, -3.0f}, {0x79, -3.0f}, {0x3A, -2.0f}, {0x65, -2.0f}, {0x69, -2.0f}, {0x72, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot6[] = {{0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot10[] = {{0x2D, -3.0f}, {0x43, -2.0f}, {0x4F, -2.0f}, {0x54, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot11[] = {{0x54, -4.0f}, {0x59, -4.0f}, {0x56, -3.0f}, {0x57, -3.0f}, {0x79, -3.0f}, {0x55, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot14[] = {{0x58, -2.0f}, {0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot15[] = {{0x2E, -4.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot17[] = {{0x43, -2.0f}, {0x54, -2.0f}, {0x56, -2.0f}, {0x59, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot19[] = {{0x63, -5.0f}, {0x65, -5.0f}, {0x6F, -5.0f}, {0x61, -4.0f}, {0x72, -4.0f}, {0x73, -4.0f}, {0x75, -4.0f}, {0x77, -4.0f}, {0x79, -4.0f}, {0x2D, -3.0f}, {0x2E, -3.0f}, {0x3A, -3.0f}, {0x41, -2.0f}, {0x43, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot21[] = {{0x2E, -4.0f}, {0x2D, -2.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot22[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x72, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot23[] = {{0x2D, -2.0f}, {0x43, -2.0f}, {0x4F, -2.0f}, {0x65, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot24[] = {{0x2E, -5.0f}, {0x3A, -4.0f}, {0x61, -4.0f}, {0x65, -4.0f}, {0x6F, -4.0f}, {0x2D, -3.0f}, {0x75, -3.0f}, {0x41, -2.0f}, {0x43, -2.0f}, {0x4F, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot31[] = {{0x2D, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot43[] = {{0x2E, -3.0f}, {0x2D, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot47[] = {{0x2E, -2.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot48[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont12Slot50[] = {{0x2E, -4.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont12[58] = {
    kFont12Slot0,
    kFont12Slot1,
    nullptr,
    kFont12Slot3,
    nullptr,
    kFont12Slot5,
    kFont12Slot6,
    nullptr,
    nullptr,
    nullptr,
    kFont12Slot10,
    kFont12Slot11,
    nullptr,
    nullptr,
    kFont12Slot14,
    kFont12Slot15,
    nullptr,
    kFont12Slot17,
    nullptr,
    kFont12Slot19,
    nullptr,
    kFont12Slot21,
    kFont12Slot22,
    kFont12Slot23,
    kFont12Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont12Slot31,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont12Slot43,
    nullptr,
    nullptr,
    nullptr,
    kFont12Slot47,
    kFont12Slot48,
    nullptr,
    kFont12Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

static const SprKernPair kFont15Slot5[] = {{0x2E, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot10[] = {{0x2D, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot11[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x57, -2.0f}, {0x59, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot15[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot19[] = {{0x63, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x2D, -2.0f}, {0x2E, -2.0f}, {0x3A, -2.0f}, {0x61, -2.0f}, {0x72, -2.0f}, {0x73, -2.0f}, {0x75, -2.0f}, {0x77, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot21[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot22[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot24[] = {{0x2E, -3.0f}, {0x2D, -2.0f}, {0x3A, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot43[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot48[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont15Slot50[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont15[58] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont15Slot5,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont15Slot10,
    kFont15Slot11,
    nullptr,
    nullptr,
    nullptr,
    kFont15Slot15,
    nullptr,
    nullptr,
    nullptr,
    kFont15Slot19,
    nullptr,
    kFont15Slot21,
    kFont15Slot22,
    nullptr,
    kFont15Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont15Slot43,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont15Slot48,
    nullptr,
    kFont15Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

static const SprKernPair kFont16Slot0[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x59, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot5[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x69, -2.0f}, {0x72, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot10[] = {{0x2D, -2.0f}, {0x54, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot11[] = {{0x54, -3.0f}, {0x59, -3.0f}, {0x56, -2.0f}, {0x57, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot14[] = {{0x58, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot15[] = {{0x2E, -3.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot17[] = {{0x54, -2.0f}, {0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot19[] = {{0x61, -3.0f}, {0x63, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x72, -3.0f}, {0x73, -3.0f}, {0x75, -3.0f}, {0x77, -3.0f}, {0x79, -3.0f}, {0x2D, -2.0f}, {0x2E, -2.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot21[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot22[] = {{0x2E, -2.0f}, {0x61, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot23[] = {{0x43, -2.0f}, {0x4F, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot24[] = {{0x2E, -4.0f}, {0x3A, -3.0f}, {0x61, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x2D, -2.0f}, {0x41, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot31[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot43[] = {{0x2D, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot47[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot48[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont16Slot50[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont16[58] = {
    kFont16Slot0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont16Slot5,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont16Slot10,
    kFont16Slot11,
    nullptr,
    nullptr,
    kFont16Slot14,
    kFont16Slot15,
    nullptr,
    kFont16Slot17,
    nullptr,
    kFont16Slot19,
    nullptr,
    kFont16Slot21,
    kFont16Slot22,
    kFont16Slot23,
    kFont16Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont16Slot31,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont16Slot43,
    nullptr,
    nullptr,
    nullptr,
    kFont16Slot47,
    kFont16Slot48,
    nullptr,
    kFont16Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

static const SprKernPair kFont21Slot0[] = {{0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot5[] = {{0x2C, -2.0f}, {0x2E, -2.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot10[] = {{0x2D, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot11[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot15[] = {{0x2C, -3.0f}, {0x2E, -3.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot19[] = {{0x2C, -2.0f}, {0x2D, -2.0f}, {0x2E, -2.0f}, {0x61, -2.0f}, {0x63, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x72, -2.0f}, {0x73, -2.0f}, {0x75, -2.0f}, {0x77, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot21[] = {{0x2C, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot24[] = {{0x2C, -2.0f}, {0x2D, -2.0f}, {0x2E, -2.0f}, {0x3A, -2.0f}, {0x3B, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot43[] = {{0x2C, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont21Slot50[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont21[58] = {
    kFont21Slot0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont21Slot5,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont21Slot10,
    kFont21Slot11,
    nullptr,
    nullptr,
    nullptr,
    kFont21Slot15,
    nullptr,
    nullptr,
    nullptr,
    kFont21Slot19,
    nullptr,
    kFont21Slot21,
    nullptr,
    nullptr,
    kFont21Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont21Slot43,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont21Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

static const SprKernPair kFont22Slot0[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot3[] = {{0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot5[] = {{0x2C, -3.0f}, {0x2E, -3.0f}, {0x41, -2.0f}, {0x72, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot10[] = {{0x2D, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot11[] = {{0x54, -3.0f}, {0x56, -3.0f}, {0x59, -3.0f}, {0x57, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot15[] = {{0x2C, -3.0f}, {0x2E, -3.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot19[] = {{0x2C, -3.0f}, {0x2D, -3.0f}, {0x2E, -3.0f}, {0x61, -3.0f}, {0x63, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x73, -3.0f}, {0x41, -2.0f}, {0x72, -2.0f}, {0x75, -2.0f}, {0x77, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot21[] = {{0x2C, -3.0f}, {0x2E, -3.0f}, {0x2D, -2.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot22[] = {{0x2C, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot23[] = {{0x2D, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot24[] = {{0x2C, -3.0f}, {0x2D, -3.0f}, {0x2E, -3.0f}, {0x3A, -2.0f}, {0x3B, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot43[] = {{0x2C, -3.0f}, {0x2E, -3.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot47[] = {{0x2C, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot48[] = {{0x2C, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont22Slot50[] = {{0x2C, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont22[58] = {
    kFont22Slot0,
    nullptr,
    nullptr,
    kFont22Slot3,
    nullptr,
    kFont22Slot5,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont22Slot10,
    kFont22Slot11,
    nullptr,
    nullptr,
    nullptr,
    kFont22Slot15,
    nullptr,
    nullptr,
    nullptr,
    kFont22Slot19,
    nullptr,
    kFont22Slot21,
    kFont22Slot22,
    kFont22Slot23,
    kFont22Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont22Slot43,
    nullptr,
    nullptr,
    nullptr,
    kFont22Slot47,
    kFont22Slot48,
    nullptr,
    kFont22Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

static const SprKernPair kFont23Slot0[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x59, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot5[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x69, -2.0f}, {0x72, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot10[] = {{0x2D, -2.0f}, {0x54, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot11[] = {{0x54, -3.0f}, {0x59, -3.0f}, {0x56, -2.0f}, {0x57, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot14[] = {{0x58, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot15[] = {{0x2E, -3.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot17[] = {{0x54, -2.0f}, {0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot19[] = {{0x61, -3.0f}, {0x63, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x72, -3.0f}, {0x73, -3.0f}, {0x75, -3.0f}, {0x77, -3.0f}, {0x79, -3.0f}, {0x2D, -2.0f}, {0x2E, -2.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot21[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot22[] = {{0x2E, -2.0f}, {0x61, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot23[] = {{0x43, -2.0f}, {0x4F, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot24[] = {{0x2E, -4.0f}, {0x3A, -3.0f}, {0x61, -3.0f}, {0x65, -3.0f}, {0x6F, -3.0f}, {0x2D, -2.0f}, {0x41, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot31[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot43[] = {{0x2D, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot47[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot48[] = {{0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont23Slot50[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont23[58] = {
    kFont23Slot0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont23Slot5,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont23Slot10,
    kFont23Slot11,
    nullptr,
    nullptr,
    kFont23Slot14,
    kFont23Slot15,
    nullptr,
    kFont23Slot17,
    nullptr,
    kFont23Slot19,
    nullptr,
    kFont23Slot21,
    kFont23Slot22,
    kFont23Slot23,
    kFont23Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont23Slot31,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont23Slot43,
    nullptr,
    nullptr,
    nullptr,
    kFont23Slot47,
    kFont23Slot48,
    nullptr,
    kFont23Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

static const SprKernPair kFont24Slot0[] = {{0x54, -2.0f}, {0x56, -2.0f}, {0x57, -2.0f}, {0x59, -2.0f}, {0x76, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot1[] = {{0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot3[] = {{0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot5[] = {{0x2E, -4.0f}, {0x41, -3.0f}, {0x61, -3.0f}, {0x79, -3.0f}, {0x3A, -2.0f}, {0x65, -2.0f}, {0x69, -2.0f}, {0x72, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot6[] = {{0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot10[] = {{0x2D, -3.0f}, {0x43, -2.0f}, {0x4F, -2.0f}, {0x54, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot11[] = {{0x54, -4.0f}, {0x59, -4.0f}, {0x56, -3.0f}, {0x57, -3.0f}, {0x79, -3.0f}, {0x55, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot14[] = {{0x58, -2.0f}, {0x59, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot15[] = {{0x2E, -4.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot17[] = {{0x43, -2.0f}, {0x54, -2.0f}, {0x56, -2.0f}, {0x59, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0x79, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot19[] = {{0x63, -5.0f}, {0x65, -5.0f}, {0x6F, -5.0f}, {0x61, -4.0f}, {0x72, -4.0f}, {0x73, -4.0f}, {0x75, -4.0f}, {0x77, -4.0f}, {0x79, -4.0f}, {0x2D, -3.0f}, {0x2E, -3.0f}, {0x3A, -3.0f}, {0x41, -2.0f}, {0x43, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot21[] = {{0x2E, -4.0f}, {0x2D, -2.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x75, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot22[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0x41, -2.0f}, {0x61, -2.0f}, {0x65, -2.0f}, {0x6F, -2.0f}, {0x72, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot23[] = {{0x2D, -2.0f}, {0x43, -2.0f}, {0x4F, -2.0f}, {0x65, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot24[] = {{0x2E, -5.0f}, {0x3A, -4.0f}, {0x61, -4.0f}, {0x65, -4.0f}, {0x6F, -4.0f}, {0x2D, -3.0f}, {0x75, -3.0f}, {0x41, -2.0f}, {0x43, -2.0f}, {0x4F, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot31[] = {{0x2D, -2.0f}, {0x2E, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot43[] = {{0x2E, -3.0f}, {0x2D, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot47[] = {{0x2E, -2.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot48[] = {{0x2E, -3.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
static const SprKernPair kFont24Slot50[] = {{0x2E, -4.0f}, {0x3A, -2.0f}, {0xFFFFFFFE, 0.0f}};
extern const SprKernPair* const sprKernFont24[58] = {
    kFont24Slot0,
    kFont24Slot1,
    nullptr,
    kFont24Slot3,
    nullptr,
    kFont24Slot5,
    kFont24Slot6,
    nullptr,
    nullptr,
    nullptr,
    kFont24Slot10,
    kFont24Slot11,
    nullptr,
    nullptr,
    kFont24Slot14,
    kFont24Slot15,
    nullptr,
    kFont24Slot17,
    nullptr,
    kFont24Slot19,
    nullptr,
    kFont24Slot21,
    kFont24Slot22,
    kFont24Slot23,
    kFont24Slot24,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont24Slot31,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kFont24Slot43,
    nullptr,
    nullptr,
    nullptr,
    kFont24Slot47,
    kFont24Slot48,
    nullptr,
    kFont24Slot50,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// The code that selects each slot.
extern const uint32_t sprKernSlotCodes[58] = {
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C,
    0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5A, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A,
    0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76,
    0x77, 0x78, 0x79, 0x7A, 0x22, 0x27, 0x2C, 0x2E, 0x3F, 0xC2BF,
};
