// The Taiga age: an icy shore where a wall of fire guards a hollow machine.
// The gauge panel by the fire is solved by setting both pointers to the
// middle mark (a one-frame sequence); the ladder down the machine starts the
// Kaastor music; the room below has a staff that flips taigaSwitch, which
// picks the room's picture (codes 916, 917), journal 4 on the bed and the
// book home on the shelf.
#include "ages/builders.h"
#include "engine/age_rows.h"
#include "engine/sound_table.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

void BuildTaigaAge(SceneTables& tables) {
    FillNodeTable(tables, "taiga", {360, 288}, {
        // The shore: the sea, the fire, the console and the cage.
        /*  0 */ {"start", {{1, 0, 0, 5415, 4335}}},
        /*  1 */ {"start1", {{2, 0, 0, 3375, 4335}, {0, 3360, 0, 2055, 4335}}},
        /*  2 */ {"start2", {{3, 0, 0, 2055, 4335}, {4, 2040, 0, 1335, 4335}, {1, 3360, 0, 2055, 4335}}},
        /*  3 */ {"fire", {{2, 0, 0, 5415, 4335}}},
        /*  4 */ {"start3", {{8, 0, 0, 2055, 4335}, {5, 2040, 0, 3375, 4335}}},
        // The cage and the sketch of the fire machine inside it.
        /*  5 */ {"cage1", {{8, 0, 0, 2055, 4335}, {6, 2040, 0, 3375, 4335}}},
        /*  6 */ {"cage2", {{5, 0, 0, 3975, 4335}, {7, 3960, 0, 1455, 4335}}},
        /*  7 */ {"sketch", {{6, 0, 0, 6015, 6375}}, 0, false, {400, 428}},
        // The console before the fire.
        /*  8 */ {"lookback", {{3, 0, 0, 1455, 4335}, {9, 1440, 0, 1215, 4335}, {4, 2640, 0, 2775, 4335}}},
        /*  9 */ {"console", {{4, 0, 0, 5415, 4335}, {3, 2520, 240, 2055, 3255}, {10, 1920, 2880, 1575, 1455}}},
        // The gauge panel, named by its left and right pointers' marks (a top,
        // b middle, c bottom); bb, the balance, is the frame of sequence 0.
        /* 10 */ {"ac", {{12, 0, 2760, 735, 615}, {11, 6720, 1320, 735, 615}}, 0, false, {498, 321}},
        /* 11 */ {"ab", {{950, 0, 2760, 735, 615},  // 950: balanced, the fire goes out
                         {13, 6720, 1320, 735, 615}, {10, 6720, 2760, 735, 615}}, 0, false, {498, 321}},
        /* 12 */ {"bc", {{10, 0, 1320, 735, 615}, {14, 0, 2760, 735, 615},
                         {950, 6720, 1320, 735, 615}}, 0, false, {498, 321}},  // 950: balanced, the fire goes out
        /* 13 */ {"aa", {{11, 6720, 2760, 735, 615}}, 0, false, {498, 321}},
        /* 14 */ {"cc", {{12, 0, 1320, 735, 615}}, 0, false, {498, 321}},
        // The fire out: the machine and the ladder down its shaft.
        /* 15 */ {"fireoff", {{16, 0, 0, 5415, 4335}}},
        /* 16 */ {"firemachine", {{17, 0, 0, 5415, 4335}}},
        /* 17 */ {"ladder", {{933, 0, 0, 5415, 4335}}},  // 933: down the ladder, Kaastor music
        /* 18 */ {"hole", {{916, 0, 0, 5415, 4335}}},    // 916: the room
        // The room in taigaSwitch's two states: shelf, bed, staff.
        /* 19 */ {"main1", {{25, 120, 960, 1575, 2295}, {23, 1800, 1560, 1695, 1575}, {21, 4200, 1320, 735, 2895}}},
        /* 20 */ {"main2", {{25, 120, 960, 1815, 2295}, {23, 2040, 1440, 1695, 1575}, {22, 4200, 1320, 735, 2895}}},
        // The staff, glowing or dark.
        /* 21 */ {"staff1", {{916, 0, 0, 5415, 4335},            // 916: the room
                             {917, 2160, 240, 1095, 4095}}},  // 917: flip taigaSwitch
        /* 22 */ {"staff2", {{916, 0, 0, 5415, 4335},            // 916: the room
                             {917, 2160, 240, 1095, 4095}}},  // 917: flip taigaSwitch
        // The bed and journal 4.
        /* 23 */ {"bed", {{916, 0, 0, 5415, 4335},  // 916: the room
                          {24, 2280, 2640, 1215, 735}}},
        /* 24 */ {"journal", {{23, 0, 0, 5415, 4335}, {994, 1080, 120, 3135, 4095}}},  // 994: journal 4
        // The shelf and its four close-ups; the green book links home.
        /* 25 */ {"shelf", {{916, 0, 0, 5415, 4335},  // 916: the room
                            {26, 0, 120, 2000, 1695}, {28, 4290, 120, 1100, 1695},
                            {30, 780, 2160, 1100, 1695}, {31, 2760, 2160, 2100, 1695}}},
        /* 26 */ {"shelf1", {{25, 0, 0, 5415, 4335}, {27, 1440, 360, 2415, 3735}}},
        /* 27 */ {"deadlink", {{26, 0, 0, 5415, 4335}}},
        /* 28 */ {"shelf2", {{25, 0, 0, 5415, 4335}, {29, 1440, 240, 2535, 3855}}},
        /* 29 */ {"vaskarlinkimage", {{28, 0, 0, 5415, 4335},
                                      {900, 1320, 360, 2895, 2055}},  // 900: home to the library
                  0, true},
        /* 30 */ {"shelf3", {{25, 0, 0, 5415, 4335}}},
        /* 31 */ {"shelf4", {{25, 0, 0, 5415, 4335}, {32, 1440, 360, 2415, 3735}}},
        /* 32 */ {"blankbook", {{31, 0, 0, 5415, 4335}}},
    });
    FillSequenceTable(tables, {
        /* 0 */ {{{"bb"}}, 15},  // the pointers balanced, then the fire out
    });
}

AgeRules TaigaRules() {
    constexpr Flag staff = Flag::TaigaStaffGlowing;
    AgeRules rules;
    rules.actions = {
        Row(916).Pick(staff, 19, 20),
        Row(917).Toggle(staff).Pick(staff, 19, 20),  // the staff
        Row(933).Go(18, {kSoundKaastor}),            // down the ladder, to the Kaastor music
    };
    return rules;
}

// clang-format on

}  // namespace vaskar
