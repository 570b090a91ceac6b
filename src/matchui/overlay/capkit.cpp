// The caption panel table, the caption resource loader and the behaviour
// every caption panel shares.
#include <cstring>

#include "match/core/hud.h"
#include "matchui/overlay/capsources.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "runtime/memory.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menuservices.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/textpack.h"

// --- the table ---

namespace {
const CaptionPanelSlot kNoPanel{};
// Numbers with no panel of their own, such as 0, give the empty slot. The paired panels share a
// case and index from the first of the pair, so 8 gives capLineupPanel[1].
CaptionPanelSlot ownSlot(int n) {
    switch (n) {
    case 1: return capMatchCardPanel;
    case 2: return capConditionsPanel;
    case 3: return capNoticePanel;
    case 4: return capRefereePanel;
    case 5: case 6: return capSquadListPanel[n - 5];
    case 7: case 8: return capLineupPanel[n - 7];
    case 9: return capGroupTablePanel;
    case 10: return capStandingsPanel;
    case 11: return capCarriedScorePanel;
    default: return kNoPanel;
    }
}
struct TableFill {
    TableFill() { capPanelsReset(); }
};
}  // namespace

CaptionPanelSlot CaptionPanelTable[CAP_PANELS];
namespace {
// The panels' records are constants of other files: the table is filled
// once they are built, at the first call or at start-up.
TableFill gTableFill;
}  // namespace

// Writes every slot again from ownSlot, so anything stored over a slot since the last fill is
// lost.
void capPanelsReset() {
    for (int n = 0; n < CAP_PANELS; n++) CaptionPanelTable[n] = ownSlot(n);
}

// Null only for a number outside the table; a number inside it that has no panel gives a pointer
// to an empty slot.
const CaptionPanelSlot* capPanelSlot(int n) { return n >= 0 && n < CAP_PANELS ? &CaptionPanelTable[n] : nullptr; }

// --- the loader ---

namespace {

constexpr int kLoaderSteps = 5;  ///< states 2..5: finishing steps, none of which waits
constexpr uint32_t kFirstArea = 1, kOtherArea = 15;
constexpr uint32_t kCaptionLangPack = 4, kCommonMenuPack = 2, kDigitFont = 24;

// Indexed by style and not sorted: styles 1 and 2 share a layout, and style 14 takes 0x100ee while
// 15 takes 0x100ed.
constexpr uint32_t kLayoutIds[HUD_STYLES] = {0x100b6, 0x100d4, 0x100d4, 0x100d5, 0x100d6, 0x100d7, 0x100d8, 0x100d9,
                                             0x100da, 0x100e8, 0x100e9, 0x100ea, 0x100eb, 0x100ec, 0x100ee, 0x100ed};
// 0: the competition type decides (the three competition styles).
constexpr uint32_t kMenuFiles[HUD_STYLES] = {86, 90, 89, 84, 100, 91, 88, 87, 99, 0, 0, 0, 93, 94, 92, 92};
struct TypeFile {
    int type;
    uint32_t file;
};
constexpr TypeFile kTypeFiles[] = {{1, 85}, {2, 81}, {3, 82}, {4, 83}, {29, 95}, {33, 97}, {32, 98}, {34, 98}, {35, 98}};
constexpr uint32_t kOtherTypeFile = 96;

// Styles 9, 10 and 11 hold 0 and go on to the type list: style 10 gives file 97 for competition
// type 33, and 96 for a type not listed, such as 5. A style past the table counts as style 0, so
// file 86.
uint32_t menuFileOf(uint32_t style) {
    const uint32_t f = kMenuFiles[style < HUD_STYLES ? style : 0];
    if (f) return f;
    const int type = cmpGetCompType();
    for (const TypeFile& t : kTypeFiles)
        if (t.type == type) return t.file;
    return kOtherTypeFile;
}

// One list entry: the loader kind, its value, or the routine that gives it.
struct LoadListEntry {
    uint32_t kind;
    uint32_t value;
    // When set, it wins over value, which then goes unread.
    uint32_t (*routine)();
    uint8_t area;
};
// The order counts for layouts: collectIds keeps their ids in list order and capPanelLayout builds
// from the first, so a layout entry put ahead of this one would change what the panels are made
// of.
constexpr LoadListEntry kList[CAP_LOAD_ENTRIES] = {
    {MN_RES_ENTRY_TEXT_PACK, kCaptionLangPack, nullptr, kFirstArea},
    {MN_RES_ENTRY_TEXPACK, 0, capLoaderMenuFileNumber, kOtherArea},
    {MN_RES_ENTRY_TEXPACK, kCommonMenuPack, nullptr, kOtherArea},
    {MN_RES_ENTRY_LAYOUT, 0, nullptr, kOtherArea},  // the style's caption layout
    {MN_RES_ENTRY_TEXT_FONT, kDigitFont, nullptr, kOtherArea},
};

CaptionLoaderWork gLoaderBlock;
// Points at gLoaderBlock while a load is under way or finished, and is null otherwise; the
// functions below take null to mean that there is no load.
CaptionLoaderWork* gLoader;
uint32_t gHolders;  ///< CAP_HOLD_* of the hosts that still use the load

MnResEntry* records() { return static_cast<MnResEntry*>(gLoader->records); }

// Needs gLoader and its style set, since both the menu file and the layout id are worked out from
// them here. If the allocation fails the count is 0 and an empty request goes out.
void buildAndStart() {
    auto* r = static_cast<MnResEntry*>(memCalloc(CAP_LOAD_ENTRIES, sizeof(MnResEntry)));
    gLoader->records = r;
    gLoader->recordCount = r ? CAP_LOAD_ENTRIES : 0;
    for (int i = 0; r && i < CAP_LOAD_ENTRIES; i++) {
        const LoadListEntry& e = kList[i];
        uint32_t value = e.routine ? e.routine() : e.value;
        // The list holds only a placeholder for the layout; the style's id replaces it here.
        if (e.kind == MN_RES_ENTRY_LAYOUT) value = capLoaderLayoutId(gLoader->style);
        r[i] = MnResEntry{e.kind, value, int8_t(e.area)};
    }
    mnResRequest(r, int(gLoader->recordCount));
}

// Counts the layout records first so that the id array has the exact size. If that allocation
// fails the count stays 0, and capLoaderPackId answers 0 for every n.
void collectIds() {
    uint32_t n = 0;
    for (uint32_t i = 0; i < gLoader->recordCount; i++) n += records()[i].kind == MN_RES_ENTRY_LAYOUT ? 1 : 0;
    gLoader->packIds = n ? static_cast<uint32_t*>(memCalloc(n, sizeof(uint32_t))) : nullptr;
    gLoader->packIdCount = 0;
    for (uint32_t i = 0; gLoader->packIds && i < gLoader->recordCount; i++)
        if (records()[i].kind == MN_RES_ENTRY_LAYOUT) gLoader->packIds[gLoader->packIdCount++] = records()[i].id;
}

}  // namespace

uint32_t capLoaderLayoutId(uint32_t style) { return kLayoutIds[style < HUD_STYLES ? style : 0]; }
// Before a load exists the current HUD style decides; during one, the style the load was started
// with, even if the HUD style has changed since.
uint32_t capLoaderMenuFileNumber() { return menuFileOf(gLoader ? gLoader->style : hudGetStyle()); }

// Does nothing while a load exists, even for another style: the old one has to be released first.
// The style is stored before the step, because that first step already builds the list and sends
// the request.
void capLoaderStartForStyle(uint32_t style) {
    if (gLoader) return;
    gLoader = &gLoaderBlock;
    gLoaderBlock = CaptionLoaderWork{};
    gLoader->style = style;
    capLoaderStep();
}

// The style is refreshed before it is read, and the hold comes last because capLoaderHold ignores
// a holder when there is no load. If a load already exists, this only adds the shell to its
// holders.
void capLoaderStart() {
    hudStyleRefresh();
    capLoaderStartForStyle(hudGetStyle());
    capLoaderHold(CAP_HOLD_SHELL);
}

// Holders are bits, not a count: a host that holds twice still lets go with one call.
void capLoaderHold(uint32_t holder) {
    if (gLoader) gHolders |= holder;
}

// With two hosts holding, the first to let go gets 0 and the load stays; the second frees it and
// gets 1. A load that nobody holds is released by any call.
int capLoaderLetGo(uint32_t holder) {
    gHolders &= ~holder;
    if (gHolders) return 0;
    capLoaderRelease();
    return 1;
}

uint32_t capLoaderHolders() { return gHolders; }

// To be called again until it answers 1. The first call sends the request, later ones ask whether
// it has arrived, and once done every call answers 1. Without a load the answer stays 0.
int capLoaderStep() {
    if (!gLoader) return 0;
    switch (gLoader->state) {
    case 0:
        buildAndStart();
        gLoader->state = 1;
        return 0;
    case 1:
        if (!mnResAreLoaded(records(), int(gLoader->recordCount))) return 0;
        // Ids are collected only after the load is in; until then capLoaderPackId answers 0.
        collectIds();
        hudDigitListCreate();
        gLoader->state = CAP_LOADER_DONE;
        return 1;
    default:
        // The finishing states run in the call that found the load done.
        if (gLoader->state <= uint32_t(kLoaderSteps)) gLoader->state = CAP_LOADER_DONE;
        gLoader->state = CAP_LOADER_DONE;
        return 1;
    }
}

uint32_t capLoaderPackId(int n) {
    if (!gLoader || !gLoader->packIds || n < 0 || uint32_t(n) >= gLoader->packIdCount) return 0;
    return gLoader->packIds[n];
}

// Drops the load whoever still holds it. The resources are released through the records, so this
// must come before the records themselves are freed. Without a load only the holders are cleared.
void capLoaderRelease() {
    gHolders = 0;
    if (!gLoader) return;
    if (gLoader->records) {
        mnResRelease(records(), int(gLoader->recordCount));
        memFree(gLoader->records);
    }
    if (gLoader->packIds) memFree(gLoader->packIds);
    gLoader->records = nullptr;
    gLoader->packIds = nullptr;
    // The work block is static and is not freed; clearing the pointer is what allows the next
    // start.
    gLoader = nullptr;
}

const CaptionLoaderWork* capLoaderWork() { return gLoader; }

// --- what every panel shares ---

namespace {
constexpr int32_t kFadesFrames = 2 * CAP_FADE_FRAMES;
constexpr uint8_t kCaptionLayer = 1;
constexpr float kCaptionZ = -65536.0f;
}  // namespace

// Turns a caption's whole time into the time between its fades: both fades plus 30 frames gives
// 30. A positive time too short for the fades still gives 1, while zero and negative values pass
// unchanged.
int32_t capDisplayFrames(int32_t d) {
    if (d <= 0) return d;
    return d <= kFadesFrames ? 1 : d - kFadesFrames;
}

// Negative times become 0 before the cast; -1 would otherwise turn into 4294967295 frames.
void capTimerStart(HudTimer* timer, int32_t frames) { hudTimerStart(timer, frames > 0 ? uint32_t(frames) : 0u); }

int capSkipQuery(int which) { return which == CAP_SKIP_FIRST ? mmCaptionTakeClose0() : mmCaptionTakeCloseAny(); }

// Slot 0 of the part array is the sprites' place; a part of another kind there gives null, which
// callers must check.
SpriteGroup* capPanelSprites(const CapPanel* p) {
    LayoutPart* part = hudPartArrayGet(p->parts, 0);
    return part && part->kind == LAYOUT_PART_SPRITE ? static_cast<SpriteGroup*>(part->object) : nullptr;
}

Text2D* capPanelText(const CapPanel* p, int slot) {
    LayoutPart* part = hudPartArrayGet(p->parts, slot);
    return part && part->kind == LAYOUT_PART_TEXT ? sprLayoutPartText(part) : nullptr;
}

void capPanelVisibleAll(CapPanel* p, int on) {
    for (Layout2D* l : p->layouts)
        if (l) sprLayoutSetVisible(l, uint8_t(on ? 1 : 0));
    for (int n = 0; n < hudPartArrayCount(p->parts); n++) {
        LayoutPart* part = p->parts->parts[n];
        if (!part) continue;
        if (part->kind == LAYOUT_PART_SPRITE) sprGroupSetVisible(static_cast<SpriteGroup*>(part->object), on);
        else if (part->kind == LAYOUT_PART_TEXT) sprTextSetVisible(sprLayoutPartText(part), uint8_t(on ? 1 : 0));
    }
}

void capPanelAlphaAll(CapPanel* p, int alpha) {
    // Clamped before narrowing: 300 becomes 255, where a bare cast would give 44.
    const uint8_t a = uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    for (Layout2D* l : p->layouts)
        if (l) sprLayoutSetFade(l, a);
    for (int n = 0; n < hudPartArrayCount(p->parts); n++) {
        LayoutPart* part = p->parts->parts[n];
        if (!part) continue;
        if (part->kind == LAYOUT_PART_SPRITE) sprGroupSetAlpha(static_cast<SpriteGroup*>(part->object), a);
        else if (part->kind == LAYOUT_PART_TEXT) sprTextSetAlpha(sprLayoutPartText(part), a);
    }
}

// layoutZ moves only the layouts; the sprite and text parts take the fixed caption depth, whatever
// the caller passes.
void capPanelLayer(CapPanel* p, float layoutZ) {
    for (Layout2D* l : p->layouts) {
        if (!l) continue;
        sprLayoutSetZ(l, layoutZ);
        sprLayoutSetLayer(l, kCaptionLayer);
    }
    for (int n = 0; n < hudPartArrayCount(p->parts); n++) {
        LayoutPart* part = p->parts->parts[n];
        if (!part) continue;
        if (part->kind == LAYOUT_PART_SPRITE) {
            sprGroupSetZ(static_cast<SpriteGroup*>(part->object), kCaptionZ);
            sprGroupSetLayer(static_cast<SpriteGroup*>(part->object), kCaptionLayer);
        } else if (part->kind == LAYOUT_PART_TEXT) {
            sprTextSetZ(sprLayoutPartText(part), kCaptionZ);
            sprTextSetLayer(sprLayoutPartText(part), kCaptionLayer);
        }
    }
}

// The open pointer is the guard, so a second call does nothing. The parts go before the layouts
// they were added from.
void capPanelDestroy(CapPanel* p) {
    if (!p->open) return;
    hudPartArrayReleaseAll(p->parts);
    hudPartArrayDestroy(p->parts);
    p->parts = nullptr;
    // Taken by reference so that the panel's own pointer is cleared, not a copy.
    for (Layout2D*& l : p->layouts) {
        if (l) sprLayoutDestroy(l);
        l = nullptr;
    }
    p->created = 0;
    p->open = nullptr;
}

Layout2D* capPanelLayout(uint32_t sequence) { return hudLayoutCreate(capLoaderPackId(0), sequence); }

const char* capOwnText(const Layout2D* layout, uint32_t part) {
    // Held signed and wide so that a negative value can mean that the part has no text.
    const int64_t id = layout ? sprLayoutGetPartTextId(layout, part) : -1;
    const char* s = id >= 0 ? sprTextGet(TextId(id)) : nullptr;
    return s ? s : "";
}

const char* capTextOrBlank(uint32_t textId) {
    const char* s = sprTextGet(textId);
    return s && *s ? s : " ";
}

// A null text takes the layout's own text, while an empty one becomes a single blank. The new part
// goes into the panel's array, which releases it in capPanelDestroy. Without a layout the slot is
// left as it was.
LayoutPart* capPanelAddText(CapPanel* p, int slot, Layout2D* layout, uint32_t part, const char* text) {
    if (!layout) return nullptr;
    const char* s = text ? (*text ? text : " ") : capOwnText(layout, part);
    LayoutPart* lp = hudLayoutAddText(layout, part, s);
    hudPartArraySet(p->parts, uint32_t(slot), lp);
    return lp;
}

namespace {
const CapPanelLook kCommonLook{capPanelVisibleAll, capPanelAlphaAll};
}

// Moves at most one state per call: 0 to 2 show the panel and fade it in, 3 and 4 hold it until
// the timer ends, 5 and 6 fade it out, 7 hides it. Answers 1 from state 8 on, or at once when
// updateQuery reports a skip. With closedFinishes 0 a closed panel still runs its states.
int capStandardUpdate(CapPanel* p, const CapPanelLook* look, int updateQuery, int closedFinishes) {
    if (!p->open && closedFinishes) return 1;
    const CapPanelLook& l = look ? *look : kCommonLook;
    switch (p->state) {
    case 0: p->state = 1; break;
    case 1:
        l.visible(p, 1);
        l.alpha(p, 0);
        ovlTweenSetTarget(&p->fade, 255);
        ovlTweenSetSteps(&p->fade, CAP_FADE_FRAMES);
        p->state = 2;
        break;
    case 2:
        if (!ovlTweenIsMoving(&p->fade)) p->state = 3;
        break;
    case 3:
        l.visible(p, 1);
        l.alpha(p, 255);
        p->state = 4;
        break;
    case 4:
        // A skip here still goes through the fade-out, unlike the query at the end, which finishes
        // the panel whatever its state.
        if (hudTimerTick(&p->timer) == 1 || capSkipQuery(CAP_SKIP_ANY)) p->state = 5;
        break;
    case 5:
        ovlTweenSetTarget(&p->fade, 0);
        ovlTweenSetSteps(&p->fade, CAP_FADE_FRAMES);
        p->state = 6;
        break;
    case 6:
        if (!ovlTweenIsMoving(&p->fade)) p->state = 7;
        break;
    case 7:
        l.visible(p, 0);
        p->state = 8;
        break;
    default: break;
    }
    // Comes after the switch, so a fade set up in state 1 or 5 can take its first step in the same
    // call.
    if (ovlTweenIsMoving(&p->fade)) l.alpha(p, ovlTweenStep(&p->fade));
    const int skipped = capSkipQuery(updateQuery);
    return p->state >= 8 || skipped ? 1 : 0;
}

// Forgets the load without releasing it: unlike capLoaderRelease, it hands back neither the
// resources nor the two arrays.
void capPanelsResetAll() {
    capCardsForget();
    capTablesForget();
    capSquadsForget();
    capPanelsReset();
    gLoader = nullptr;
    gLoaderBlock = CaptionLoaderWork{};
    gHolders = 0;
}

TexEntry* capLayoutTexture(const Layout2D* layout) {
    if (!layout || !layout->def) return nullptr;
    const char* name = sprLayoutDefTextureName(layout->def, 0);
    return name ? sprTexFind(sprTexIdByName(name)) : nullptr;
}

void capPanelPinSprites(CapPanel* p, uint32_t anchor) {
    LayoutPart* part = hudPartArrayGet(p->parts, 0);
    SpriteGroup* g = capPanelSprites(p);
    // A sprite group here also means that part is not null, since both come from slot 0; the lines
    // after the loop rely on it.
    if (!g || !p->layouts[0]) return;
    float a[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(p->layouts[0], anchor, a);
    // The sprites are placed relative to the anchor part: each is moved there
    // and the layout's own placing (every sprite at the part, again at every
    // change of its state) is not wanted.
    for (int i = 0; i < sprGroupCount(g); i++)
        if (Sprite2D* s = sprGroupGetSprite(g, i)) {
            float at[4];
            // Reads all four values first, so that only the first two change and the others are
            // written back as they were.
            sprGetPosition(s, at);
            at[0] = a[0];
            at[1] = a[1];
            sprSetPosition(s, at);
        }
    sprLayoutPartSetFlags(part, LAYOUT_PART_OWN_PLACES);
    part->dirty = 0;
}
