// The controlled players' plates (element 0): a plate above every player a
// pad controls, in the pad's colour, labelled with the pad owner's name, the
// player's name or the pad's icon. A plate whose player is off the screen
// sticks to its edge with an arrow and fades with the distance. Arrows in
// sprite slots 48..55, labels in 56..63.
#pragma once
#include <cstdint>

struct TextTexture;

constexpr int HUD_SLOT_PLATES = 0;
constexpr int HUD_PLATES = 8;
constexpr int HUD_PLATE_ARROW_SPRITE = 48;
constexpr int HUD_PLATE_LABEL_SPRITE = 56;
constexpr uint8_t HUD_PLATE_NO_PAD = 255;
constexpr int HUD_PAD_NAME_COPY = 46;

enum : uint8_t {
    PLATE_SRC_ACTIVE = 1u << 0,   ///< the controlled person is active
    PLATE_SRC_SPECIAL = 1u << 1,  ///< shown in the special modes too
    PLATE_SRC_BLINK_SHIFT = 2,    ///< bits 2..3 the blink kind
};
enum : uint8_t { PLATE_ARROW_BELOW, PLATE_ARROW_TOP, PLATE_ARROW_BOTTOM, PLATE_ARROW_LEFT, PLATE_ARROW_RIGHT };
enum : uint8_t { PLATE_LABEL_ICON, PLATE_LABEL_OWNER, PLATE_LABEL_PLAYER };
enum : uint8_t { PLATE_SHOWN_A = 1u << 0, PLATE_SHOWN_B = 1u << 1 };

struct PlateSource {
    uint8_t pad;  ///< 255 no plate
    uint8_t flags;
    float x, y;         ///< the person's screen point, screen centre 0, y down
    uint8_t labelKind;  ///< 10, or 11 while blinking
    uint8_t padNumber;
    uint8_t plateKind;  ///< PLATE_LABEL_*
    uint8_t side, slot;
};
struct Plate {
    uint8_t mode;        ///< PLATE_LABEL_* the label was made for
    uint32_t source[2];  ///< what the label shows: the pad, or the player's side and slot
    const TextTexture* label;
    float labelW, labelH;
    float anchor[2];
    uint8_t arrow;  ///< PLATE_ARROW_*, 255 before the first update
    float arrowRect[4], labelRect[4];
    uint8_t colour, alpha;
    uint8_t blink, blinking;
    uint8_t visible;  ///< PLATE_SHOWN_A and _B, both needed
    uint8_t shown;    ///< the plate itself is drawn this update
};
struct PlateState {
    uint8_t requested;
    PlateSource source[HUD_PLATES];
    Plate plate[HUD_PLATES];
};
extern PlateState hudPlates;

void hudNamePlatesInstall();
void hudPlatesMain();
void hudPlatesEnd();
void hudNamePlatesRequest();
void hudNamePlatesEnable(int flag);
// The pad owners' names around a screen that may change them.
void hudPadNamesTake();
int hudPadNamesChanged();
void hudPadNamesApply();
// The edge clamp of a screen point: the point kept on the screen, its
// alpha and the arrow kind answered.
int hudPlateClamp(float x, float y, float out[2], uint8_t* alpha);
