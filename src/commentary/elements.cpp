// Phrase element resolution: fixed clips, the queue's stop markers, scores
// and the sides they are spoken from.
#include "commentary/elements.h"

#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/services.h"
#include "commentary/speechbank.h"
#include "commentary/speechclips.h"
#include "commentary/speechq.h"
#include "commentary/commentary.h"
#include "match/camera/records/queries.h"
#include "match/core/match.h"
#include "match/core/scenepersons.h"
#include "match/core/sidecfg.h"
#include "match/scenes/framework/subnote.h"
#include "modes/competition/competition.h"

namespace {

// Stands for "no clip". The clip resolvers below share one contract: 1 with a clip or queue marker
// in *out, or 0 with *out set to this value, so a caller may test either.
constexpr int32_t kNone = -1;
constexpr uint32_t kLanguagesWithScores = 5;
// Indexed by score form. Forms 1 and 2 carry a base that cmtScoreClip counts from; entries of -1
// and 0 are both refused there, and form 3 goes through speechScoreTableClip instead of this
// table. The language decides only whether there is a base, not which one.
constexpr int32_t kScoreBase[CMT_SCORE_FORMS] = {kNone, int32_t(SPEECH_SCORE_BASE1), int32_t(SPEECH_SCORE_TABLE), 0,
                                                 kNone, 0};
// Turns the first four sub-codes of a score element into score forms: sub 1 gives form 2, sub 3
// gives form 3. Later sub-codes are used as they are.
constexpr uint32_t kScoreArgOfSub[4] = {1, 2, 4, 3};
constexpr uint32_t kDiffLimit = 21, kDiffExtra = 3;
constexpr int32_t kRandomClipBase = 0x25587;
constexpr uint32_t kRandomClips = 5;
constexpr uint32_t kScoreArgRefused = 6;
// Clips that never stand alone under name rule 3.
constexpr int32_t kLoneA = 0x205AE, kLoneB = 0x205AF, kLoneFirst = 0x205C7, kLoneLast = 0x205E0;

// Side 0 or 1 in front, -1 for a level score. Callers must deal with the -1 before they use the
// result as a side or take 1 - lead.
int leader() {
    const int32_t a = cmtMvScoreOf(0), b = cmtMvScoreOf(1);
    return a == b ? -1 : (a > b ? 0 : 1);
}
int nothing(int32_t* out) {
    *out = kNone;
    return 0;
}
// Puts the favour rule's side in place of the -1 of a level comparison.
int levelOr(int side) { return side < 0 ? cmtFavourSide() : side; }
int kicker() {
    // Starts at 0, so person 0 is the answer if cmtMvSetPieceKicker writes nothing.
    int p = 0;
    cmtMvSetPieceKicker(&p);
    return p;
}
// The side with more (more = 1) or fewer team events of kind 0; a level count gives `level`.
int moreEvents(int more, int level) {
    const int32_t a = cmtMvTeamEvents(0, 0), b = cmtMvTeamEvents(1, 0);
    if (a == b) return level;
    // With counts 2 and 1 the first test is true, so more = 1 gives side 0 and more = 0 gives side
    // 1.
    return (a > b) == (more != 0) ? 0 : 1;
}

// The side with the higher of two team values; a level count gives `level`.
int higher(int32_t a, int32_t b, int level) { return a == b ? level : a > b ? 0 : 1; }
constexpr int kWholeMatch = 10;
int32_t statB(int side, uint32_t code) { return recCountTeamCards(side, code, kWholeMatch); }
constexpr uint32_t kStatB0 = 0x20000, kStatB1 = 0x20001;
constexpr uint32_t kNumberClips = 100;
// A name word of the person's slot; under name rules 2 and 3 a shirt
// number never stands in for a name.
int keepName(int32_t c, uint32_t nameRule, int32_t* out) {
    if (c == kNone) return nothing(out);
    if (nameRule == 2 || nameRule == 3)
        for (uint32_t f = 0; f < CMT_NUMBER_FORMS; f++) {
            // The clip is compared with the block of 100 clips of every number form, so a shirt
            // number is caught whichever form it came from. A form without a base is passed over.
            const int32_t base = cmtNumberClipBase(cmtSpeechSet, f);
            if (base != kNone && c >= base && c < base + int32_t(kNumberClips)) return nothing(out);
        }
    *out = c;
    return 1;
}
int nameClip(int person, uint32_t word, uint32_t form, uint32_t nameRule, int32_t* out) {
    return keepName(cmtNameWord(cmtMvSide(person), cmtMvSlot(person), word, form), nameRule, out);
}

// Clip numbers are positive. Refusing 0 and negatives here lets callers pass raw table entries,
// where 0 is unfilled and -1 is none.
int clip(int32_t* out, int32_t value) {
    if (value <= 0) return nothing(out);
    *out = value;
    return 1;
}

}  // namespace

int32_t cmtScoreBase(uint32_t language, uint32_t form) {
    if (language >= kLanguagesWithScores || form >= CMT_SCORE_FORMS) return kNone;
    return kScoreBase[form];
}

// Modes 1 and 2 name a side outright; any other mode draws one at random on each call. Two calls
// can therefore differ, so keep the result where the same side is needed twice.
int cmtFavourSide() {
    switch (cmtMvFavourMode()) {
        case 1: return 0;
        case 2: return 1;
        default: return cmtRand(2) == 0 ? 1 : 0;
    }
}

int cmtSelectSide(uint32_t selector, int* out) {
    const int lead = leader();
    const int winner = cmtMvWinnerSide();
    // cmtMvWinnerSide answers 2 when nobody won. As -1 it lets selectors 2 and 3 fall back to the
    // favour rule just as 4 and 5 do for a level score.
    const int win = winner == 2 ? -1 : winner;
    switch (selector) {
        case 0: *out = 0; break;
        case 1: *out = 1; break;
        case 2: *out = levelOr(win); break;
        case 3: *out = win < 0 ? cmtFavourSide() : 1 - win; break;
        case 4: *out = levelOr(lead); break;
        case 5: *out = lead < 0 ? cmtFavourSide() : 1 - lead; break;
        // Selectors 8 and 9 are opposites that swap with the parity of mtPeriod: at 3, selector 8
        // gives side 0 and 9 gives side 1.
        case 8: *out = mtPeriod % 2 == 0 ? 1 : 0; break;
        case 9: *out = mtPeriod % 2; break;
        case 6: *out = cmtMvSide(cmtMvLastToucher(0)); break;
        case 7: *out = 1 - cmtMvSide(cmtMvLastToucher(0)); break;
        // On equal counts 11 falls to side 1 and 12 to side 0, so the pair still names two
        // different sides.
        case 11: *out = moreEvents(1, 1); break;
        case 12: *out = moreEvents(0, 0); break;
        case 18:
        case 24: *out = cmtMvSide(kicker()); break;
        case 25: *out = 1 - cmtMvSide(kicker()); break;
        case 19: *out = cmtMvSide(cmtBank.selectorPerson); break;
        case 20: {
            int p = 0;
            cmtMvRestartPartner(&p);
            *out = cmtMvSide(p);
            break;
        }
        case 10: *out = cmtMvSide(cmtMvOffsideOffender()); break;
        case 13:
        case 16: *out = 1 - cmtMvSide(cmtMvRestartByte()); break;
        case 17: *out = cmtMvSide(cmtMvRestartByte()); break;
        case 14: *out = cmtMvSide(mtPersonByteA); break;
        case 15: *out = 1 - cmtMvSide(mtPersonByteA); break;
        case 26: *out = mtSceneFlag & 1; break;
        case 27: *out = 1 - (mtSceneFlag & 1); break;
        case 21: *out = higher(cmtMvTeamStatA(0), cmtMvTeamStatA(1), 0); break;
        // Both card codes are added up for each side before the comparison; equal sums give side
        // 0.
        case 28: *out = higher(statB(0, kStatB0) + statB(0, kStatB1), statB(1, kStatB0) + statB(1, kStatB1), 0); break;
        case 22: *out = cmtMvScoringSide(); break;
        case 23: *out = 1 - cmtMvScoringSide(); break;
        case 29: *out = cmtFavourSide(); break;
        // The mask keeps the stored value within the two sides, whatever else it holds.
        case 30: *out = cmtBank.subjectSide & 1; break;
        case 31: *out = cmtBank.subjectSide2 & 1; break;
        // Side 0 is written even on failure, because the team branches of resolveKind and
        // cmtResolveSlot ignore the return value and use the side at once.
        default: *out = 0; return 0;  // no such selector
    }
    return 1;
}

// Turns the score into a clip from one side's point of view: the selector chooses whose goals come
// first, arg is the score form. Selector 1 puts the leader first, 2 the side named by the favour
// mode, any other side 0.
int cmtScoreClip(uint32_t arg, uint32_t selector, int32_t* out) {
    if (arg == kScoreArgRefused || arg >= CMT_SCORE_FORMS) return nothing(out);
    const int lead = leader();
    int first = 0;
    switch (selector) {
        case 1: first = lead < 0 ? 0 : lead; break;
        case 2: {
            const int mode = cmtMvFavourMode();
            // When the mode names no side the leader goes first, and side 0 if the score is level.
            // Nothing is drawn at random here, unlike in cmtFavourSide, so the order stays the
            // same from call to call.
            first = mode == 1 ? 0 : mode == 2 ? 1 : (lead < 0 ? 0 : lead);
            break;
        }
        default: first = 0; break;
    }
    const int32_t ga = cmtMvScoreOf(first), gb = cmtMvScoreOf(1 - first);
    // Negative scores have to be refused before the conversion to unsigned, which would turn them
    // into huge numbers.
    if (ga < 0 || gb < 0) return nothing(out);
    const uint32_t a = uint32_t(ga), b = uint32_t(gb);
    const int32_t base = cmtScoreBase(cmtSpeechSet, arg);
    // Form 3 comes before the test on base: its entry in kScoreBase is 0 and that test would
    // refuse it. For this reason it checks the language and the score limit itself.
    if (arg == 3) {
        if (cmtSpeechSet >= kLanguagesWithScores || a >= CMT_SCORE_LIMIT || b >= CMT_SCORE_LIMIT) return nothing(out);
        return clip(out, int32_t(speechScoreTableClip(a, b)));
    }
    if (base <= 0) return nothing(out);
    if (arg == 4) {
        const int32_t d = ga - gb;
        return clip(out, d < int32_t(kDiffLimit) ? base + d : base + int32_t(kDiffLimit + cmtRand(kDiffExtra)));
    }
    if (a >= CMT_SCORE_LIMIT || b >= CMT_SCORE_LIMIT) return nothing(out);
    // Numbers the pairs with a >= b row by row: 0-0 is 0, 1-0 is 1, 1-1 is 2, 2-0 is 3, and 3-1
    // gives 3 * 4 / 2 + 1 = 7. With scores up to 10 the last is 10-10 at 65.
    return clip(out, base + int32_t(a * (a + 1) / 2 + b));
}

namespace {
constexpr uint32_t kCountLimit = 15;
constexpr int32_t kAltReplaced = 0x21E65, kAltA = 0x21E64, kAltB = 0x21E60;
constexpr uint32_t kKindCodeComma = ',';  // a kind code whose rounds count from 10
constexpr uint32_t kLegKindA = 40, kLegKindB = 41, kLegKindC = 42, kLegKindD = 43, kLegFinal = 5;
constexpr int32_t kLegFinalClip = 0x25697;
constexpr uint32_t kPhraseArgs = 25, kPhraseNoFavour = 26;
constexpr uint8_t kEventCodeA = 13, kEventCodeB = 12;

// Draws one clip from a block of consecutive clips. A missing base must be caught before the
// offset is added, or 0 or -1 plus an offset could pass for a real clip number.
int32_t ranged(int32_t base, uint32_t size) {
    if (base == kNone || base == 0) return kNone;
    return base + int32_t(cmtRand(size));
}
// 255 means that no side is favoured. Both this test and onOtherSide are false then, so neither
// can be replaced by the negation of the other.
bool onFavouredSide(int person) { return cmtFavouredSide != 255 && cmtMvSide(person) == cmtFavouredSide; }
bool onOtherSide(int person) { return cmtFavouredSide != 255 && cmtMvSide(person) != cmtFavouredSide; }

// The side of a team-side rule (level comparisons as the rules say).
int ruleSide(uint32_t rule) {
    const int lead = leader();
    const int w = cmtMvWinnerSide();
    // These numbers are not the selectors of cmtSelectSide: 2 is the side of mtPersonByteA here
    // and the match winner there.
    switch (rule) {
        case 4: return levelOr(lead);
        case 5: return lead < 0 ? cmtFavourSide() : 1 - lead;
        // Equal event counts give side 0 for rule 6 and side 1 for rule 7, so the two stay
        // opposite.
        case 6: return moreEvents(1, 0);
        case 7: return 1 - moreEvents(1, 0);
        case 8: return cmtMvScoringSide();
        case 9: return 1 - cmtMvScoringSide();
        case 10: return w == 2 ? cmtFavourSide() : w;
        case 11: return w == 2 ? cmtFavourSide() : 1 - w;
        case 12: return cmtMvSide(kicker());
        case 13: return 1 - cmtMvSide(kicker());
        case 2: return cmtMvSide(mtPersonByteA);
        case 3: return 1 - cmtMvSide(mtPersonByteA);
        // The comparison is strict, so equal counts give side 1.
        case 14: return statB(0, kStatB1) > statB(1, kStatB1) ? 0 : 1;
        case 15: return cmtBank.teamRuleSide & 1;
        case 16: return 1 - (cmtBank.teamRuleSide & 1);
        default: return cmtFavourSide();  // rule 1 and rules past 16
    }
}
}  // namespace

int32_t cmtCountOf(uint32_t selector) {
    int side = 0;
    switch (selector) {
        case 1: return cmtMvTeamEvents(cmtMvSide(cmtMvRestartByte()), 0);
        case 2:
        case 3:
        // Stored counts are handed on less one. A stored 0 becomes -1, the same answer as for an
        // unknown count, and cmtCountClip then finds no clip.
        case 4: return cmtBankTables.countWords[selector - 2] - 1;
        case 5: cmtPickSide(&side, 0); return mtCfgGetSideFlag(side) & 0xFF;
        case 6: cmtPickSide(&side, 0); return mtCfgGetSideByteA(side) - 1;
        case 7: return cmtBankTables.countWord7 - 1;
        default: return -1;
    }
}

int cmtCountClip(uint32_t selector, uint32_t arg, int32_t* out) {
    const int32_t n = cmtCountOf(selector);
    if (n < 0 || n > int32_t(kCountLimit) || arg < 1 || arg > uint32_t(CMT_COUNT_FORMS)) return nothing(out);
    const int32_t base = cmtBankTables.countBase[arg - 1];
    if (base == kNone) return nothing(out);
    // Form 1 has one clip for each count, the other forms advance by two: a count of 3 gives base
    // + 3 or base + 6.
    return clip(out, arg == 1 ? base + n : base + 2 * n);
}

int cmtRangeClip(uint32_t arg, int32_t* out) {
    if (arg < 1 || arg > uint32_t(CMT_RANGES)) return nothing(out);
    return clip(out, ranged(cmtBankTables.rangeBase[arg - 1], cmtBankTables.rangeSize[arg - 1]));
}
int cmtPickClip(uint32_t arg, int32_t* out) {
    if (arg < 1 || arg > uint32_t(CMT_PICKS)) return nothing(out);
    return clip(out, ranged(cmtBankTables.pickBase[arg - 1], cmtBankTables.pickSize[arg - 1]));
}
int cmtAltClip(uint32_t arg, int32_t* out) {
    if (arg < 1 || arg > uint32_t(CMT_ALTS)) return nothing(out);
    int32_t c = ranged(cmtBankTables.altBase[arg - 1], cmtBankTables.altSize[arg - 1]);
    // One number of the blocks is not spoken from here. When the draw lands on it, one of two
    // other clips takes its place at even odds.
    if (c == kAltReplaced) c = cmtRand(2) == 0 ? kAltA : kAltB;
    return clip(out, c);
}

int cmtFavourClip(uint32_t arg, int32_t* out) {
    if (arg < 1 || arg > uint32_t(CMT_FAVOUR_CLIPS)) return nothing(out);
    const int toucher = cmtMvLastToucher(0);
    // Argument 2 wants the last toucher, and 4 the restart's person, on the side that is not
    // favoured; the others want the last toucher on the favoured side. With no favoured side no
    // argument gives a clip.
    const bool ok = arg == 2 ? onOtherSide(toucher) : arg == 4 ? onOtherSide(cmtMvRestartByte()) : onFavouredSide(toucher);
    return ok ? clip(out, cmtBankTables.favourClips[arg - 1]) : nothing(out);
}

// Finds a person by the selector and takes the phrase from the table row of that person's slot. It
// speaks only of the favoured side, and refuses the argument that was spoken last. The name rule
// is accepted but has no effect.
int cmtPersonPhraseClip(uint32_t selector, uint32_t, uint32_t arg, int32_t* out) {
    int person = -1;
    switch (selector) {
        case 1: person = cmtMvLastToucher(0); break;
        case 2: person = cmtMvLastToucher(1); break;
        case 3: person = cmtMvSideFirst(cmtMvLastToucher(0)); break;
        case 4: person = mtPersonByteC; break;
        case 5: person = cmtBank.phrasePerson; break;
        default: return nothing(out);
    }
    if (person == 255 || arg < 1 || arg > kPhraseArgs || arg == kPhraseNoFavour) return nothing(out);
    if (arg == cmtBank.lastPersonPhrase || !onFavouredSide(person)) return nothing(out);
    CmtBallEvent e;
    // These two phrases depend on the moment as well: the newest ball event must carry code 13 for
    // argument 20 and code 12 for 21. Without any event they are dropped.
    if (arg == 20 || arg == 21) {
        // The newest ball event of another person than the one before it.
        if (!cmtMvBallEvent(0, &e) || e.code != (arg == 20 ? kEventCodeA : kEventCodeB)) return nothing(out);
    }
    if (cmtNameOption() != 0 || !clip(out, cmtBankTables.personPhrases[cmtMvSlot(person)][arg - 1])) return nothing(out);
    // Stored only once a clip was found, so a failed attempt neither blocks this phrase next time
    // nor frees the previous one.
    cmtBank.lastPersonPhrase = uint8_t(arg);
    return 1;
}

int cmtRuleTeamClip(uint32_t selector, int32_t* out) {
    constexpr uint32_t kRuleEntry = 8;
    return clip(out, cmtTeamClip(ruleSide(selector), kRuleEntry));
}

int cmtCompetitionClip(uint32_t sub, int32_t* out) {
    const CmtBankTables& t = cmtBankTables;
    const int32_t r = cmpGetCurrentRound();
    const int32_t k = cmpGetKindCode();
    auto round = [&](const int32_t* clips) {
        // For the comma kind, round 12 reads entry 2, and a round below 10 gives a negative index
        // that finds no clip. For other kinds the round is the index.
        const int32_t i = uint32_t(k) == kKindCodeComma ? r - 10 : r;
        return i >= 0 && i < CMT_ROUND_CLIPS ? clip(out, clips[i]) : nothing(out);
    };
    auto based = [&](int32_t base) { return base == kNone || r < 0 ? nothing(out) : clip(out, base + r); };
    auto final = [&](const int32_t* clips) {
        // Rounds count from 1 here, so round 1 reads entry 0, whereas the round lists above are
        // read from 0.
        return r >= 1 && r <= CMT_FINAL_CLIPS ? clip(out, clips[r - 1]) : nothing(out);
    };
    switch (sub) {
        case 0: return round(t.roundClipsA);
        case 1: return round(t.roundClipsB);
        case 2: return based(t.stageBaseA);
        case 3: return based(t.stageBaseB);
        case 4: return based(t.groupBaseA);
        case 5: return based(t.groupBaseB);
        case 6: return final(t.finalClipsA);
        case 7: return final(t.finalClipsB);
        case 8: {
            if (t.legBase == kNone) return nothing(out);
            const int32_t leg = cmpGetLegNumber();
            const uint32_t kind = uint32_t(k);
            // How the leg is spoken depends on the kind code. Kinds 40 and 41 count the legs and
            // swap leg 5 for a fixed clip; 42 and 43 alternate two clips by round, so round 3
            // gives legBase and round 4 legBase + 1; the rest use the fixed clip at round stage 1.
            if (kind == kLegKindA || kind == kLegKindB)
                return clip(out, leg == kLegFinal ? kLegFinalClip : t.legBase + leg);
            if (kind == kLegKindC || kind == kLegKindD) return clip(out, t.legBase + (r - 1) % 2);
            return clip(out, cmpGetRoundStage() == 1 ? kLegFinalClip : t.legBase + leg);
        }
        case 9: return clip(out, cmtScoreBase(cmtSpeechSet, 0));
        default: return nothing(out);
    }
}

namespace {
int resolveKind(uint32_t selector, int32_t suffixClip, int32_t* out, uint32_t nameRule, uint32_t element,
                int32_t prefixClip) {
    // The top byte is the kind and the low 24 bits the sub-code: 0x06000001 is a score element
    // with sub 1. Kind 0 takes the whole word as its clip, so a plain clip number is already a
    // valid element.
    const uint32_t kind = element >> 24, sub = element & 0xFFFFFF;
    if (nameRule == 3 && kind == CMT_ELEM_FIXED) {
        const int32_t e = int32_t(element);
        // Name rule 3 wants a neighbour for a fixed clip. With neither prefix nor suffix it is
        // dropped; the kLone clips need the suffix, and a prefix alone does not save them.
        if (prefixClip < 0 && suffixClip < 0) return nothing(out);
        if (suffixClip < 0 && (e == kLoneA || e == kLoneB || (e >= kLoneFirst && e <= kLoneLast))) return nothing(out);
    }
    switch (kind) {
        case CMT_ELEM_FIXED: *out = int32_t(element); return 1;
        case CMT_ELEM_NAME: {
            // Four fixed (person, word, form) pairs; the fourth word has no number form.
            static constexpr uint32_t kWord[4] = {0, 2, 2, 3}, kForm[4] = {0, 2, 2, CMT_NUMBER_FORMS};
            if (sub >= 4) return nothing(out);
            // Sub-codes 0 and 1 name the last toucher, 2 and 3 the set-piece kicker.
            const int person = sub < 2 ? cmtMvLastToucher(0) : kicker();
            return nameClip(person, kWord[sub], kForm[sub], nameRule, out);
        }
        case CMT_ELEM_STOP: *out = int32_t(CMT_MARK_STOP); return 1;
        case CMT_ELEM_HARD_STOP: *out = int32_t(CMT_MARK_HARD_STOP); return 1;
        case CMT_ELEM_TEAM: {
            int side = 0;
            cmtSelectSide(selector, &side);
            // Sub-codes 0 and 3 share entry 5, 1 gives 6, 2 gives 7 and 4 gives 0; from 5 on the
            // sub-code is the entry. Team slots use arg - 1 instead, so the same number means
            // different entries on the two paths.
            const uint32_t entry = sub == 0 || sub == 3 ? 5 : sub == 1 ? 6 : sub == 2 ? 7 : sub == 4 ? 0 : sub;
            return clip(out, cmtTeamClip(side, entry));
        }
        case CMT_ELEM_SCORE: return cmtScoreClip(sub < 4 ? kScoreArgOfSub[sub] : sub, selector, out);
        // Sub-codes count from 0 and phrase arguments from 1, so sub 2 gives argument 3; 26 to 29
        // are folded onto argument 3 as well.
        case CMT_ELEM_PERSON_PHRASE: return cmtPersonPhraseClip(selector, nameRule, sub >= 26 && sub <= 29 ? 3 : sub + 1, out);
        case CMT_ELEM_PICK: {
            static constexpr uint32_t kArg[4] = {1, 2, 6, 4};
            return cmtPickClip(sub < 4 ? kArg[sub] : sub, out);
        }
        case CMT_ELEM_ALT: return cmtAltClip(sub == 0 ? 1 : sub == 1 ? 2 : sub, out);
        // Only 0 to 7 are moved up by one, so sub-codes 7 and 8 both ask for argument 8.
        case CMT_ELEM_RANGE: return cmtRangeClip(sub <= 7 ? sub + 1 : sub, out);
        case CMT_ELEM_FAVOUR: return cmtFavourClip(sub <= 3 ? sub + 1 : sub, out);
        case CMT_ELEM_COMPETITION: return cmtCompetitionClip(sub, out);
        default: return nothing(out);
    }
}
}  // namespace

// Entry point for a line's main element; its slots go through cmtResolveSlot. The element is
// resolved first because the side filter needs the clip number to decide whom the clip is about. A
// negative prefix or suffix clip means there is no neighbour.
int cmtResolveElement(uint32_t selector, int32_t suffixClip, int32_t* out, uint32_t nameRule, uint32_t element,
                      int32_t prefixClip, uint32_t sideFilter) {
    if (!resolveKind(selector, suffixClip, out, nameRule, element, prefixClip)) return 0;
    // The favoured side's filter: whom the clip is about, on which side.
    if (cmtFavouredSide == 255 || sideFilter == 0) return 1;
    constexpr int32_t kNameRangeFirst = 0x2004D, kNameRangeLast = 0x20583;
    // Clips in this number range are judged by cmtBank.filterSide and not by who touched the ball
    // last. The same fallback serves when the last toucher is negative.
    const int subject = *out >= kNameRangeFirst && *out <= kNameRangeLast ? -1 : cmtMvLastToucher(0);
    const int side = subject < 0 ? (cmtBank.filterSide & 1) : cmtMvSide(subject);
    const bool favoured = side == cmtFavouredSide;
    // Filter 1 keeps clips about the favoured side, 2 those about the other side, 3 none. With
    // side 0 favoured and a toucher of side 1, filter 1 drops the clip and 2 keeps it.
    if (sideFilter == 3 || (sideFilter == 1 && !favoured) || (sideFilter == 2 && favoured)) return nothing(out);
    return 1;
}

// Answers a side and slot instead of a person number, since selectors 16 to 18 get these directly
// and have no person to convert. When it returns 0, both outputs are left untouched.
int cmtPickPerson(uint32_t selector, int* side, int* slot) {
    int person = -1;
    switch (selector) {
        case 1: person = cmtMvLastToucher(0); break;
        case 2:
        case 7:
        case 10:
        case 14: person = kicker(); break;
        case 3:
        case 9: cmtMvRestartPartner(&person); break;
        case 4: person = cmtMvBallHolder(); break;
        case 5: person = cmtMvOppActive(cmtMvLastToucher(0)); break;
        case 6: person = mtPersonByteA; break;
        case 8: person = cmtMvRestartByte(); break;
        case 11: person = mtScenePersonA; break;
        case 12: person = mtScenePersonB; break;
        case 13: person = mtPersonByteB; break;
        case 19: person = mtPersonByteC; break;
        case 17:
        case 18: {
            // The scene's side and its first or second slot; no scene, no person.
            const int sceneSide = scrSubNoteChosenSide();
            if (sceneSide != 0 && sceneSide != 1) return 0;
            *side = sceneSide;
            *slot = (selector == 17 ? scrSubNoteSlotOff() : scrSubNoteSlotOn()) % CMT_SQUAD_SLOTS;
            return 1;
        }
        case 15: person = cmtBank.pickedPerson; break;
        case 16:
            *side = cmtBank.pickedSide & 1;
            *slot = cmtBank.pickedSlot % CMT_SQUAD_SLOTS;
            return 1;
        default: return 0;  // no such pick
    }
    *side = cmtMvSide(person);
    *slot = cmtMvSlot(person);
    return 1;
}

// The name word arg - 1 (number form arg - 1) of the person the selector
// picks; argument 5 names nobody.
int cmtPlayerNameClip(uint32_t selector, uint32_t nameRule, uint32_t arg, int32_t* out) {
    constexpr uint32_t kNoName = 5;
    int side = 0, slot = 0;
    // The range test stands first because arg is unsigned: for 0, the arg - 1 below would wrap
    // round. The pick must succeed too, otherwise side and slot would still be the zeros set
    // above.
    if (arg < 1 || arg >= kNoName || !cmtPickPerson(selector, &side, &slot)) return nothing(out);
    return keepName(cmtNameWord(side, slot, arg - 1, arg - 1), nameRule, out);
}

// Slot arguments mostly count from 1 and reach the clip functions unchanged, without the remapping
// resolveKind does for sub-codes. The favoured side's filter is not applied here either.
int cmtResolveSlot(uint32_t selector, uint32_t kind, uint32_t nameRule, int32_t* out, uint32_t arg) {
    switch (kind) {
        case CMT_SLOT_NAME: return cmtPlayerNameClip(selector, nameRule, arg, out);
        case CMT_SLOT_TEAM: {
            if (arg < 1 || arg > uint32_t(CMT_TEAM_CLIPS)) return nothing(out);
            int side = 0;
            cmtSelectSide(selector, &side);
            return clip(out, cmtTeamClip(side, arg - 1));
        }
        case CMT_SLOT_SCORE: return cmtScoreClip(arg, selector, out);
        case CMT_SLOT_COUNT: return cmtCountClip(selector, arg, out);
        case CMT_SLOT_RANGE: return cmtRangeClip(arg, out);
        case CMT_SLOT_PICK: return cmtPickClip(arg, out);
        case CMT_SLOT_ALT: return cmtAltClip(arg, out);
        case CMT_SLOT_RULE_TEAM: return cmtRuleTeamClip(selector, out);
        case CMT_SLOT_FAVOUR: return cmtFavourClip(arg, out);
        case CMT_SLOT_PERSON_PHRASE: return cmtPersonPhraseClip(selector, nameRule, arg, out);
        // Needs neither selector nor argument: one of five neighbouring clips at random.
        case CMT_SLOT_RANDOM: return clip(out, kRandomClipBase + int32_t(cmtRand(kRandomClips)));
        default: return nothing(out);
    }
}
