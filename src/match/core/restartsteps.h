// The restarts' steps (level 2 of the sequence state) that code below the
// restart handlers reads: each state named once, its number in the name.
#pragma once
#include <cstdint>

// The throw-in's steps (level 2 of the sequence state); steps 4 to 7 are the
// restart chain's checks, each passing on to the next.
enum ThrowInStep : uint8_t {
    THROW_0_BEGIN = 0,               ///< the stoppage begun
    THROW_1_WAIT_PLACES = 1,         ///< the walk to places
    THROW_2_PLACEMENT = 2,           ///< the restart placement, the substitution need
    THROW_3_RESTART_HOOK = 3,        ///< the restart hook's wait
    THROW_4_SCENE_CHECK = 4,         ///< a scene asked for
    THROW_5_LEAVING_CHECK = 5,       ///< an injured player leaving
    THROW_6_SUBSTITUTION_CHECK = 6,  ///< a pending substitution
    THROW_7_INJURY_CHECK = 7,        ///< the injuries due
    THROW_8_LOAD_BANK = 8,           ///< the set-piece bank loaded
    THROW_9_PREPARE = 9,             ///< the wait for the thrower and the receivers
    THROW_10_REDRESS = 10,           ///< the re-dressing after a substitution
    THROW_11_REDRESS_WAIT = 11,      ///< the same wait
    THROW_12_START = 12,             ///< the ball in the thrower's hands
    THROW_13_RUN = 13,               ///< the throw played
};

// The free kick's steps (level 2 of the sequence state); steps 4 to 7 are the
// restart chain's checks, each passing on to the next.
enum FreeKickStep : uint8_t {
    FK_0_START = 0,               ///< the set-up after the foul, or the penalty
    FK_1_RUN = 1,                 ///< the kick played
    FK_2_RESTART_HOOK = 2,        ///< the restart hook's wait
    FK_4_SCENE_CHECK = 4,         ///< a scene asked for
    FK_5_LEAVING_CHECK = 5,       ///< an injured player leaving
    FK_6_SUBSTITUTION_CHECK = 6,  ///< a pending substitution
    FK_7_INJURY_CHECK = 7,        ///< the injuries due
    FK_8_CAMERA = 8,              ///< the taker's style, the bank and the camera
    FK_9_WAIT_TAKER = 9,          ///< the wait for the taker
    FK_10_REDRESS = 10,           ///< the re-dressing after a substitution
    FK_11_TOGGLE_MODE = 11,       ///< the aimed kick mode toggled
    FK_12_REDRESS_WAIT = 12,      ///< the same wait
};

// The kick-off's steps (level 2 of the sequence state); steps 3 to 6 are the
// restart chain's checks, each passing on to the next.
enum KickOffStep : uint8_t {
    KO_1_SUBSTITUTION_NEED = 1,   ///< the substitution need checked
    KO_2_RESTART_HOOK = 2,        ///< the restart hook's wait
    KO_3_SCENE_CHECK = 3,         ///< a scene asked for
    KO_4_LEAVING_CHECK = 4,       ///< an injured player leaving
    KO_5_SUBSTITUTION_CHECK = 5,  ///< a pending substitution
    KO_6_INJURY_CHECK = 6,        ///< the injuries due
    KO_7_BANK = 7,                ///< the kick-off bank asked for
    KO_8_REDRESS_ALL = 8,         ///< the frame steps and the re-dressing asked for
    KO_9_REDRESS_WAIT = 9,        ///< the re-dressing's wait
    KO_10_SETUP = 10,             ///< everybody placed for the kick-off
    KO_11_BANK_WAIT = 11,         ///< the bank's wait
    KO_12_FINISH_REDRESS = 12,    ///< the re-dressing after a substitution
    KO_13_FADE_IN = 13,           ///< the screen faded in
    KO_14_START = 14,             ///< the kick-off started
    KO_15_RUN = 15,               ///< the kick-off played
    KO_16_PLAY = 16,              ///< play under way
};
