// Making a text fit its box: a shorter variant of a text by id when it is too
// tall, vertical centring, undoing a horizontal shrink, and shrink-to-fit
// alignment when it is too wide.
#pragma once
#include <cstdint>

#include "ui/textpack.h"

struct Text2D;

constexpr uint8_t MN_ALIGN_FIT = 16;  ///< shrink to the box's width
constexpr int MN_TEXT_VARIANTS_MOST = 16;  ///< a variant chain longer than this is cut

void mnTextSetByIdFit(Text2D* text, TextId id);
void mnTextCentreVertically(Text2D* text);
int mnTextResetShrink(Text2D* text);
uint8_t mnTextSetAlignFit(Text2D* text, uint8_t alignment);
