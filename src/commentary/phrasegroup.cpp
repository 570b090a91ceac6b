// The phrase engine: node tests, the leaf and branch select modes, and the
// queueing of one line's clips in its order with its pauses.
#include "commentary/phrasegroup.h"

#include "commentary/phrases.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "database/database.h"
#include "match/core/match.h"
#include "sound/streams.h"

namespace {

uint32_t field(uint32_t word, uint32_t shift, uint32_t bits) { return word >> shift & ((1u << bits) - 1); }
uint32_t kindOf(const PhraseNodeRec* n) { return field(n->flags, PHRASE_KIND_SHIFT, 2); }
uint32_t modeOf(const PhraseNodeRec* n) { return field(n->flags, PHRASE_MODE_SHIFT, 4); }
bool spent(const PhraseNodeRec* n) { return (n->flags & PHRASE_SPENT) != 0; }
void markSpent(PhraseNodeRec* n) { n->flags |= PHRASE_SPENT; }

// Lines and children are both reached through items[], so k must be below count; the loader has
// checked what the entries point at. The child comes back writable because playing it changes its
// picks and its spent flag in the shared pool.
PhraseNodeRec* child(const PhraseNodeRec* n, uint32_t k) { return &cmtPhrases.nodes[cmtPhrases.items[n->firstItem + k]]; }
const PhraseLineRec* lineOf(const PhraseNodeRec* n, uint32_t k) { return &cmtPhrases.lines[cmtPhrases.items[n->firstItem + k]]; }

int playLine(PhraseNodeRec* n, uint32_t k) {
    // Set before the line plays: cmtPlayPhraseLine reads current to tell the first line of a
    // sequence from the later ones.
    n->current = uint8_t(k);
    return cmtPlayPhraseLine(lineOf(n, k), n);
}

// A random pick other than the last one (any pick when there is one item).
uint32_t pickOtherThanLast(const PhraseNodeRec* n) {
    uint32_t k = cmtRand(n->count);
    // A node whose last is 255 has a free first pick, as count is at most 255 and no index gets
    // that high. With one item the redraw could go on for ever, hence the count test.
    if (n->count > 1)
        while (k == n->last) k = cmtRand(n->count);
    return k;
}

int playLeaf(PhraseNodeRec* n) {
    int said = 0;
    switch (modeOf(n)) {
        case 1:
        case 5:
            for (uint32_t t = 0; t < n->count && !said; t++) {
                const uint32_t k = pickOtherThanLast(n);
                said = playLine(n, k);
                n->last = uint8_t(k);
            }
            return said;
        case 2:
        case 10:
            // The sequence stops at the first line that cannot be said, and the result is that of
            // the last line tried, not of the sequence as a whole.
            for (uint32_t k = 0; k < n->count; k++) {
                said = playLine(n, k);
                if (!said) break;
            }
            return said;
        case 7: {
            // The random tries leave current alone. Only when all of them fail is the line at
            // current played and current moved on, wrapping to 0 after the last line; the count
            // test before that also keeps the modulo from dividing by zero.
            const uint32_t keep = n->current;
            for (uint32_t t = 0; t < n->count && !said; t++) said = cmtPlayPhraseLine(lineOf(n, cmtRand(n->count)), n);
            n->current = uint8_t(keep);
            if (said || n->count == 0) return said;
            said = playLine(n, n->current);
            n->current = uint8_t((n->current + 1) % n->count);
            return said;
        }
        case 8:
            if (spent(n)) return 0;
            for (uint32_t t = 0; t < n->count && !said; t++) {
                const uint32_t k = n->current;
                said = cmtPlayPhraseLine(lineOf(n, k), n);
                n->current = uint8_t((k + 1) % n->count);
            }
            // last is a stop index here. With four lines, current 0 and last 0, four requests that
            // each say a line bring current round to 0 and the node is spent. With last 255
            // current never gets there, and the rotation has no end.
            if (n->current == n->last) markSpent(n);
            return said;
        case 9:
            if (spent(n)) return 0;
            for (uint32_t t = 0; t < n->count && !said; t++) said = playLine(n, cmtRand(n->count));
            // A leaf is spent by the visit itself, whether or not a line was said; a branch of the
            // same mode is spent only once a child has spoken.
            markSpent(n);
            return said;
        default: return 0;
    }
}

int playBranch(PhraseNodeRec* n, const CmtVariantSet* c) {
    int said = 0;
    switch (modeOf(n)) {
        case 2:
            for (uint32_t k = 0; k < n->count; k++) said |= cmtPlayPhraseNode(child(n, k), c);
            return said;
        case 4:
            for (uint32_t k = 0; k < n->count; k++)
                if (cmtPhraseNodeAllowed(child(n, k), c) && cmtPlayPhraseNode(child(n, k), c)) return 1;
            return 0;
        case 5:
            for (uint32_t t = 0; t < n->count && !said; t++) {
                const uint32_t k = pickOtherThanLast(n);
                said = cmtPlayPhraseNode(child(n, k), c);
                n->last = uint8_t(k);
            }
            return said;
        case 6: {
            // count is a uint8_t, so 255 places are enough. The child picked is tested again
            // inside cmtPlayPhraseNode, with a new chance roll, so the branch can return 0 even
            // when m is not 0.
            uint8_t allowed[255];
            uint32_t m = 0;
            for (uint32_t k = 0; k < n->count; k++)
                if (cmtPhraseNodeAllowed(child(n, k), c)) allowed[m++] = uint8_t(k);
            if (m == 0) return 0;
            return cmtPlayPhraseNode(child(n, allowed[cmtRand(m)]), c);
        }
        case 7:
            return n->count ? cmtPlayPhraseNode(child(n, cmtRand(n->count)), c) : 0;
        case 9:
            if (spent(n)) return 0;
            for (uint32_t t = 0; t < n->count && !said; t++) {
                const uint32_t k = n->count == 1 ? 0 : pickOtherThanLast(n);
                n->last = uint8_t(k);
                said = cmtPlayPhraseNode(child(n, k), c);
            }
            if (said) markSpent(n);
            return said;
        case 10: {
            // The first child decides the result: a later one that fails ends the run but does not
            // turn a spoken opening into a failure.
            int first = 0;
            for (uint32_t k = 0; k < n->count; k++) {
                const int r = cmtPlayPhraseNode(child(n, k), c);
                if (k == 0) first = r;
                if (!r) break;
            }
            return first;
        }
        default: return 0;
    }
}

// One slot's or element's result as queue arguments, pushed when present.
int push(int32_t result, int32_t lead, int32_t tail) {
    int32_t clip = 0;
    uint32_t command = 0;
    if (!cmtSpeechCommandOf(result, &clip, &command)) return 0;
    return cmtSpeechQueuePush(command, clip, lead, tail, 0);
}

}  // namespace

int cmtMvLogicSpeed() { return mtDoubleStepByte; }
int cmtCommentaryLevel() {
    const uint8_t* o = dbGetSoundOptions();
    // Without options the level reads 0, which cmtPhraseNodeAllowed refuses, so no phrase is said.
    return o ? o[1] : 0;
}

int cmtPhraseNodeAllowed(const PhraseNodeRec* n, const CmtVariantSet* c) {
    if (!n || spent(n)) return 0;
    const uint32_t speed = field(n->flags, PHRASE_SPEED_SHIFT, 2);
    const int logic = cmtMvLogicSpeed();
    // Speed bit 0 admits the node at logic 0 and bit 1 at logic 1; with any other logic value no
    // node passes.
    if (!((logic == 0 && (speed & 1)) || (logic == 1 && (speed & 2)))) return 0;
    const int level = cmtCommentaryLevel();
    // Level L needs bit L-1 of the field: a field of 6 admits levels 2 and 3 and refuses level 1.
    if (level < 1 || level > 3 || !(field(n->flags, PHRASE_LEVEL_SHIFT, 3) >> (level - 1) & 1)) return 0;
    if (!cmtRandPercent(n->chance)) return 0;
    // A null condition set refuses the node whatever its condition number, PHRASE_COND_ALWAYS
    // included.
    if (!c || !cmtVarGet(c, field(n->flags, PHRASE_COND_SHIFT, 14))) return 0;
    // Side rule 1 refuses only when both sides are set and differ; 0xFF on either one lets the
    // node through.
    if (field(n->flags, PHRASE_SIDE_SHIFT, 2) == 1 && c->subjectSide != 0xFF && uint8_t(c->favouredSide) != 0xFF &&
        c->subjectSide != uint8_t(c->favouredSide))
        return 0;
    if (n->flags & PHRASE_OVERLAP) return 1;
    return sndSpeechCommand(0, 6) ? 0 : 1;
}

int cmtPlayPhraseNode(PhraseNodeRec* n, const CmtVariantSet* c) {
    if (!cmtPhraseNodeAllowed(n, c)) return 0;
    const uint32_t kind = kindOf(n);
    if (kind == PHRASE_KIND_LEAF) return playLeaf(n);
    if (kind == PHRASE_KIND_BRANCH) return playBranch(n, c);
    return 0;
}

int cmtPlayPhraseLine(const PhraseLineRec* line, PhraseNodeRec* node) {
    if (cmtRepeatGuard && cmtLastPlayedNode == node) return 0;
    if ((line->layout & PHRASE_LINE_ON) != PHRASE_LINE_ON) return 0;
    const uint32_t nameRule = line->layout & 3, order = field(line->layout, PHRASE_ORDER_SHIFT, 2);
    const uint32_t selector = field(line->layout, PHRASE_SELECTOR_SHIFT, 5);
    int32_t prefix = -1, suffix = -1, main = -1;
    // The slots come first because the main element is resolved with their clips as input. A slot
    // that yields nothing leaves its -1.
    cmtResolveSlot(selector, field(line->layout, PHRASE_PREKIND_SHIFT, 4), nameRule, &prefix, field(line->layout, PHRASE_PREARG_SHIFT, 5));
    cmtResolveSlot(field(line->extras, PHRASE_SUFSEL_SHIFT, 5), field(line->layout, PHRASE_SUFKIND_SHIFT, 4), nameRule, &suffix,
                   field(line->layout, PHRASE_SUFARG_SHIFT, 5));
    if (!cmtResolveElement(selector, suffix, &main, nameRule, line->element, prefix, field(line->extras, PHRASE_FILTER_SHIFT, 2)))
        return 0;
    const uint32_t mode = modeOf(node);
    // Later lines of a sequence leaf drop the node's lead delay, so they follow on the previous
    // line's tail pause.
    const bool sequenceOn = kindOf(node) == PHRASE_KIND_LEAF && (mode == 2 || mode == 10) && node->current != 0;
    const int32_t d1 = sequenceOn ? 0 : node->leadBaseMs + int32_t(cmtRand(uint32_t(node->leadRandMs)));
    const int32_t d2 = node->tailBaseMs + int32_t(cmtRand(uint32_t(node->tailRandMs)));
    const uint32_t preChance = field(line->extras, PHRASE_PRECHANCE_SHIFT, 7), sufChance = field(line->extras, PHRASE_SUFCHANCE_SHIFT, 7);
    int said = 0;
    if (order == 1) {
        const bool pre = prefix != -1 && cmtRandPercent(preChance);
        if (pre) said |= push(prefix, d1, 0);
        bool mainOn = main != -1;
        // With no prefix clip, the prefix chance falls on the main clip instead. A prefix that
        // exists but loses its roll does not hold the main clip back.
        if (mainOn && prefix == -1 && preChance < 100) mainOn = cmtRandPercent(preChance);
        // The lead delay goes to whichever clip opens the line. With d1 250 and gap1Ms 100, a
        // chosen prefix waits 250 and the main clip 100; without the prefix the main clip waits
        // 350. The tail pause sits here only if no suffix clip was resolved.
        if (mainOn) said |= push(main, line->gap1Ms + (pre ? 0 : d1), suffix != -1 ? 0 : d2);
        if (suffix != -1 && cmtRandPercent(sufChance)) said |= push(suffix, line->gap2Ms, d2);
    } else if (order == 2) {
        // One roll decides for prefix and suffix together, unlike order 1, where each has its own.
        const bool extras = cmtRandPercent(preChance);
        if (extras && prefix != -1) said |= push(prefix, d1, 0);
        if (extras && suffix != -1) said |= push(suffix, line->gap1Ms, 0);
        if (main != -1) said |= push(main, line->gap2Ms, d2);
    } else if (order == 3) {
        const bool extras = cmtRandPercent(sufChance);
        if (main != -1) said |= push(main, d1, 0);
        if (extras && prefix != -1) said |= push(prefix, line->gap1Ms, 0);
        if (extras && suffix != -1) said |= push(suffix, line->gap2Ms, d2);
    }
    if (said && cmtRepeatGuard) cmtLastPlayedNode = node;
    return said;
}

void (*cmtRequestTrace)(uint32_t group, int said);

int cmtRequestGroup(uint32_t group, const CmtVariantSet* conditions) {
    constexpr uint32_t kNothing = 128;
    // One past the last group number: the request counts as said, though nothing is queued or
    // traced.
    if (group == kNothing) return 1;
    PhraseNodeRec* root = cmtGroupLookup(cmtSpeechSet, group);
    if (!root || cmtRequestsLocked()) return 0;
    // Taken before the first push, so it is the queue count this request started from.
    cmtSpeechQueue.requestMark = cmtSpeechQueue.count;
    // For these four groups the node that spoke last is refused, until another node replaces it in
    // cmtLastPlayedNode or a group outside the four speaks and clears it.
    cmtRepeatGuard = group == 2 || group == 21 || group == 25 || group == 118 ? 1 : 0;
    const int said = cmtPlayPhraseNode(root, conditions);
    if (said && !cmtRepeatGuard) cmtLastPlayedNode = nullptr;
    if (cmtRequestTrace) cmtRequestTrace(group, said);
    return said;
}

namespace {
int requestWithFlag(uint32_t group, int flag) {
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &word);
    // The flag is condition 0, the only one in the set. Set and word can live on the stack because
    // the tree walk is over when the request returns.
    cmtVarPut(&set, 0, flag);
    return cmtRequestGroup(group, &set);
}
}  // namespace

int cmtSaySilence(int flag) { return requestWithFlag(0, flag); }
int cmtRequestGroup22(int flag) { return requestWithFlag(22, flag); }
