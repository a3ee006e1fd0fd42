// The Cissar age: a dome on a hill, a lift down to a stone room, and a wall
// safe whose keypad of eight symbols, pressed in the right order, flips
// cissarSwitch and opens the safe on the book home. Codes 913 and 914 pick
// the room and the safe by that flag; 915 flips it.
#include "ages/builders.h"
#include "engine/age_rows.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

void BuildCissarAge(SceneTables& tables) {
    FillNodeTable(tables, "cissar", {360, 270}, {
        // The dome and the lift at the top.
        /*  0 */ {"start", {{1, 0, 0, 6855, 3135}}, 0, false, {452, 207}},
        /*  1 */ {"elevator1", {{2, 0, 0, 5415, 4335}}, 0, false, {360, 288}},
        /*  2 */ {"elevator2", {{3, 840, 1800, 615, 975}}, 0, false, {360, 288}},
        // The lift's panel, close: the lit button rides down (950) or up (951).
        /*  3 */ {"controls1", {{950, 2640, 0, 2415, 4335}}, 0, false, {360, 288}},  // 950: down
        /*  4 */ {"controls2", {{951, 2640, 0, 2415, 4335}}, 0, false, {344, 288}},  // 951: up
        // The lift at the bottom: its panel, the doorway into the room.
        /*  5 */ {"elevator5", {{4, 840, 1800, 615, 975}, {6, 1800, 120, 1935, 4215}}, 0, false, {360, 288}},
        // The room, with the safe closed (7) or open (8): journal, window, safe.
        /*  6 */ {"enterroom", {{913, 0, 0, 5415, 4095}}},  // 913: the room
        /*  7 */ {"sideroom1", {{9, 3480, 3360, 1335, 615}, {10, 3240, 0, 2175, 3375},
                                {914, 120, 1320, 2655, 975}}},  // 914: the safe
        /*  8 */ {"sideroom2", {{9, 3480, 3360, 1335, 615}, {10, 3240, 0, 2175, 3375},
                                {914, 120, 1320, 2655, 975}}},  // 914: the safe
        /*  9 */ {"journal", {{913, 0, 0, 5415, 4095},          // 913: the room
                              {993, 1080, 1080, 3495, 2655}}},  // 993: journal 3
        /* 10 */ {"window", {{913, 0, 0, 8655, 4335}}, 0, false, {572, 288}},  // 913: the room
        // The safe, closed with its keypad, or open on the book home.
        /* 11 */ {"safe1", {{913, 0, 0, 3855, 4095},  // 913: the room
                            {14, 3840, 1560, 1455, 1695}}},
        /* 12 */ {"safeopen", {{913, 0, 0, 5415, 4095},  // 913: the room
                               {13, 1320, 2400, 2055, 975}}},
        /* 13 */ {"cissarlinkimage", {{914, 0, 0, 5415, 4095},        // 914: the safe
                                      {900, 1050, 735, 3480, 1800}},  // 900: home to the library
                  0, true},
        // The keypad: keys 0 to 7, left and right in four rows, then the bar.
        // Each right key takes one symbol away; any other starts over at 14.
        /* 14 */ {"puz1", {{14, 0, 0, 975, 615}, {15, 960, 0, 975, 615},
                           {14, 0, 720, 975, 615}, {14, 960, 720, 975, 615},
                           {14, 0, 1440, 975, 615}, {14, 960, 1440, 975, 615},
                           {14, 0, 2040, 975, 615}, {14, 960, 2040, 975, 615},
                           {914, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 914: the safe
        /* 15 */ {"puz2", {{16, 0, 0, 975, 615}, {14, 960, 0, 975, 615},
                           {14, 0, 720, 975, 615}, {14, 960, 720, 975, 615},
                           {14, 0, 1440, 975, 615}, {14, 960, 1440, 975, 615},
                           {14, 0, 2040, 975, 615}, {14, 960, 2040, 975, 615},
                           {914, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 914: the safe
        /* 16 */ {"puz3", {{14, 0, 0, 975, 615}, {14, 960, 0, 975, 615},
                           {14, 0, 720, 975, 615}, {14, 960, 720, 975, 615},
                           {17, 0, 1440, 975, 615}, {14, 960, 1440, 975, 615},
                           {14, 0, 2040, 975, 615}, {14, 960, 2040, 975, 615},
                           {914, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 914: the safe
        /* 17 */ {"puz4", {{14, 0, 0, 975, 615}, {14, 960, 0, 975, 615},
                           {18, 0, 720, 975, 615}, {14, 960, 720, 975, 615},
                           {14, 0, 1440, 975, 615}, {14, 960, 1440, 975, 615},
                           {14, 0, 2040, 975, 615}, {14, 960, 2040, 975, 615},
                           {914, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 914: the safe
        /* 18 */ {"puz5", {{14, 0, 0, 975, 615}, {14, 960, 0, 975, 615},
                           {14, 0, 720, 975, 615}, {14, 960, 720, 975, 615},
                           {14, 0, 1440, 975, 615}, {14, 960, 1440, 975, 615},
                           {19, 0, 2040, 975, 615}, {14, 960, 2040, 975, 615},
                           {914, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 914: the safe
        /* 19 */ {"puz6", {{14, 0, 0, 975, 615}, {14, 960, 0, 975, 615},
                           {14, 0, 720, 975, 615}, {14, 960, 720, 975, 615},
                           {14, 0, 1440, 975, 615}, {20, 960, 1440, 975, 615},
                           {14, 0, 2040, 975, 615}, {14, 960, 2040, 975, 615},
                           {914, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 914: the safe
        /* 20 */ {"puz7", {{14, 0, 0, 975, 615}, {14, 960, 0, 975, 615},
                           {14, 0, 720, 975, 615}, {21, 960, 720, 975, 615},
                           {14, 0, 1440, 975, 615}, {14, 960, 1440, 975, 615},
                           {14, 0, 2040, 975, 615}, {14, 960, 2040, 975, 615},
                           {914, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 914: the safe
        /* 21 */ {"puz8", {{14, 0, 0, 975, 615}, {14, 960, 0, 975, 615},
                           {14, 0, 720, 975, 615}, {14, 960, 720, 975, 615},
                           {14, 0, 1440, 975, 615}, {14, 960, 1440, 975, 615},
                           {14, 0, 2040, 975, 615}, {22, 960, 2040, 975, 615},
                           {914, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 914: the safe
        // Every symbol gone: the bar opens the safe.
        /* 22 */ {"puz9", {{915, 480, 2760, 975, 375}}, 0, false, {128, 209}},  // 915: flip cissarSwitch, to the safe
    });
    FillSequenceTable(tables, {
        /* 0 */ {{{"elevator2"}, {"elevator3"}, {"elevator4"}}, 5},  // down to the room
        /* 1 */ {{{"elevator5"}, {"elevator4"}, {"elevator3"}}, 2},  // up to the dome
    });
}

AgeRules CissarRules() {
    constexpr Flag safe = Flag::CissarSafeOpen;
    AgeRules rules;
    rules.actions = {
        Row(913).Pick(safe, 7, 8),
        Row(914).Pick(safe, 11, 12),
        Row(915).Toggle(safe).Pick(safe, 11, 12),  // the keypad
    };
    return rules;
}

// clang-format on

}  // namespace vaskar
