// 2D layout and text-part operations of the interface library.
#pragma once
#include <cstdint>

struct SprLayout;
struct SprTextPart;

void sprLayoutSetAlpha(SprLayout* layout, int32_t alpha);
void sprLayoutSetFade(SprLayout* layout, int32_t level);
void sprLayoutDestroy(SprLayout* layout);
void sprLayoutDestroyTextPart(SprTextPart* part);
void sprTextSetAlpha(SprTextPart* text, int32_t alpha);
