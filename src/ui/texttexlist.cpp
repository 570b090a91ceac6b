// Text-texture lists from a fixed pool; each list's array of textures comes
// from the current heap.
#include "ui/texttexlist.h"

#include <cstring>

#include "runtime/memory.h"

namespace {
struct ListSlot {
    uint8_t used;
    TextTexList list;
};
ListSlot gLists[TEXTTEX_LISTS];
const float kWholeUv[4] = {0, 0, 1, 1};
constexpr uint16_t kAbsentSide = 16;

TextTexture* render(int font, int minWidth, int minHeight, const char* s, int step) {
    // The spacing is a setting outside the call, so it goes back to 0 afterwards and does not
    // carry over to text made elsewhere.
    sprTextTexSetExtraSpacing(int8_t(step));
    TextTexture* t = sprTextTexCreate(font, minWidth, minHeight, s);
    sprTextTexSetExtraSpacing(0);
    return t;
}

// The step a string is drawn at: the first from the start that fits, or the last.
int fittingStep(int font, int minWidth, int minHeight, const char* s, int step, uint16_t maxWidth) {
    // Each trial is a real text texture, destroyed once measured, so a free text slot is needed
    // even here. From -9, a string that stays too wide is tried at -9, -10 and -11, and -11 is
    // returned although it does not fit. A failed trial counts as width 0 and ends the search.
    for (;;) {
        TextTexture* trial = render(font, minWidth, minHeight, s, step);
        const int width = trial ? trial->width : 0;
        sprTextTexDestroy(trial);
        if (width <= maxWidth || step <= TEXTTEX_LIST_LAST_STEP) return step;
        step--;
    }
}
}  // namespace

TextTexList* lstTextTexListCreate(const char* const* strings, int count, int font, int minWidth, int minHeight,
                                  int8_t startStep, uint16_t maxWidth) {
    if (count < 0 || (count > 0 && !strings)) return nullptr;
    ListSlot* slot = nullptr;
    for (ListSlot& l : gLists)
        if (!l.used) {
            slot = &l;
            break;
        }
    if (!slot) return nullptr;
    TextTexture** textures = nullptr;
    if (count > 0) {
        // The array is allocated before the slot is marked used, so a failure leaves the pool as
        // it was.
        textures = static_cast<TextTexture**>(memAlloc(sizeof(TextTexture*) * size_t(count)));
        if (!textures) return nullptr;
    }
    for (int i = 0; i < count; i++) {
        const char* s = strings[i] && strings[i][0] ? strings[i] : " ";
        // With a start step of 0 or more the string is drawn at step 0 and maxWidth is not looked
        // at.
        const int step = startStep < 0 ? fittingStep(font, minWidth, minHeight, s, startStep, maxWidth) : 0;
        // A string that cannot be rendered leaves a null entry; the list is still made, and the
        // getters treat that index as absent.
        textures[i] = render(font, minWidth, minHeight, s, step);
    }
    slot->used = 1;
    slot->list = TextTexList{textures, count};
    return &slot->list;
}

void lstTextTexListDestroy(TextTexList* list) {
    for (ListSlot& l : gLists) {
        if (!l.used || &l.list != list) continue;
        for (int i = 0; i < list->count; i++) sprTextTexDestroy(list->textures[i]);
        if (list->textures) memFree(list->textures);
        // list points into this slot, so its count and array must be used up before the slot is
        // cleared.
        l = ListSlot{};
        return;
    }
}

TextTexture* lstTextTexListGet(const TextTexList* list, int index) {
    return list && index >= 0 && index < list->count ? list->textures[index] : nullptr;
}

float lstTextTexListGetWidth(const TextTexList* list, int index) {
    const TextTexture* t = lstTextTexListGet(list, index);
    return t ? float(t->width) : 0.0f;
}

int lstTextTexCount(const TextTexList* list) { return list ? list->count : 0; }

void* lstTextTexListGetImage(const TextTexList* list, int index, const float** uv, uint16_t* width, uint16_t* height) {
    const TextTexture* t = lstTextTexListGet(list, index);
    // The pointer handed out leads into the text texture itself, so it must not be used after the
    // list is destroyed.
    if (uv) *uv = t ? t->uv : kWholeUv;
    if (width) *width = t ? t->width : kAbsentSide;
    if (height) *height = t ? t->height : kAbsentSide;
    return t ? t->texture : nullptr;
}

void lstTextTexListReset() { std::memset(gLists, 0, sizeof gLists); }
