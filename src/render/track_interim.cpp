// Least bodies of the skeleton track player until motion playback is built:
// the record is set up and holds its track; advancing poses nothing.
#include <cstring>

#include "render/track.h"

void sysInitTrackRecord(TrackPlayer* t) {
    if (!t) return;
    std::memset(t, 0, sizeof *t);
    t->one = 1.0f;
}

void sysSetNodeListVisibility(SklNode** head, SklNode* first) {
    if (head) *head = first;
    for (SklNode* n = first; n; n = n->next) n->alpha = n->hidden ? 0 : 128;
}

void sysTrackInit(TrackPlayer* t, const void* data, float arg) {
    if (!t) return;
    t->data = data;
    t->arg = arg;
    t->length = 0.0f;
    std::memset(t->play, 0, sizeof t->play);
}

void grTrackAdvance(TrackPlayer*) {}
