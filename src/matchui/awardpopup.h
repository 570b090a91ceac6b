// The dialogs that show an award's points: a small one that slides up on
// the result screen for the match award, and a centred page with the
// award's title. Both are steps, called once a frame until they answer 1;
// one pop-up lives at a time.
#pragma once
#include <cstddef>
#include <cstdint>

struct MnDialog;

struct AwardPopupState {
    MnDialog* dialog;
    uint8_t step;     ///< 0 before the dialog is built, 1 while shown
    int16_t frames;
    float pos[2];     ///< the simple pop-up's place; its y slides up
    int32_t beforeSimple, beforeFull;
    int32_t kind;
};
extern AwardPopupState AwardPopup;

uint32_t mmAwardPopupSimple(int kind, const float rect[4]);
uint32_t mmAwardPopupFull(int kind, float x, float y);
void mmAwardPopupCancel();
// The title of an award kind without a composed one; 0 none.
uint32_t mmAwardTitle(int kind);
// The full pop-up's first line for an award kind.
void mmAwardTitleText(int kind, char* out, size_t size);
