// The Geairram age: an observatory under the night sky. The chair panel
// teaches the door code in three stages (circle, rectangle, rectangle;
// triangle, circle; rectangle, triangle, circle), each ending on a
// constellation for the next star window; the door panel wants all eight
// presses in one run, clicking at each, and then opens the door (sequence 0)
// into the star room with journal 2 and the book home. The position in
// either code is the node on show; no flag.
#include "ages/builders.h"
#include "engine/age_rows.h"
#include "engine/sound_table.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

void BuildGeairramAge(SceneTables& tables) {
    FillNodeTable(tables, "geairram", {360, 288}, {
        // The walk: the door in the rock, the cave, the hall.
        /*  0 */ {"start", {{1, 0, 0, 5535, 4335}}, 0, false, {371, 288}},
        /*  1 */ {"doorclosed", {{2, 0, 0, 5415, 4335}}},
        /*  2 */ {"dooropen", {{3, 0, 0, 5415, 4335}}},
        /*  3 */ {"cave1", {{4, 0, 0, 5415, 4335}}},
        /*  4 */ {"cave2", {{5, 0, 0, 5415, 4335}}},
        /*  5 */ {"obs1", {{6, 0, 0, 5415, 4335}}},
        /*  6 */ {"obs2", {{8, 2520, 1680, 1095, 975}, {9, 1200, 2640, 4215, 1695}}},
        /*  7 */ {"obs3", {{6, 0, 0, 4095, 4335}, {8, 4080, 0, 1335, 4335}}},
        /*  8 */ {"maindoor1", {{7, 0, 0, 3735, 4335}, {822, 3720, 2160, 1695, 855}}},  // 822: the door panel, silent
        /*  9 */ {"chair", {{6, 0, 0, 5415, 4335}, {10, 1680, 2640, 495, 375}}},
        // The chair panel: red button back to the chair, then rectangle,
        // circle, triangle, or one star window.
        // Stage 1: circle, rectangle, rectangle.
        /* 10 */ {"chair0", {{9, 120, 3960, 735, 495}, {10, 1320, 1920, 1215, 615}, {11, 3120, 1920, 1215, 615},
                             {10, 4920, 1920, 1215, 615}}, 0, false, {500, 400}},
        /* 11 */ {"chair1", {{9, 120, 3960, 735, 495}, {12, 1320, 1920, 1215, 615}, {10, 3120, 1920, 1215, 615},
                             {10, 4920, 1920, 1215, 615}}, 0, false, {500, 400}},
        /* 12 */ {"chair2", {{9, 120, 3960, 735, 495}, {13, 1320, 1920, 1215, 615}, {10, 3120, 1920, 1215, 615},
                             {10, 4920, 1920, 1215, 615}}, 0, false, {500, 400}},
        /* 13 */ {"chair3", {{9, 120, 3960, 735, 495}, {14, 2040, 2640, 1095, 735}}, 0, false, {500, 400}},  // the first star window
        // Stage 2: triangle, circle.
        /* 14 */ {"chair4", {{9, 120, 3960, 735, 495}, {14, 1320, 1920, 1215, 615}, {14, 3120, 1920, 1215, 615},
                             {15, 4920, 1920, 1215, 615}}, 0, false, {500, 400}},
        /* 15 */ {"chair5", {{9, 120, 3960, 735, 495}, {14, 1320, 1920, 1215, 615}, {16, 3120, 1920, 1215, 615},
                             {14, 4920, 1920, 1215, 615}}, 0, false, {500, 400}},
        /* 16 */ {"chair6", {{9, 120, 3960, 735, 495}, {17, 3240, 2640, 1095, 735}}, 0, false, {500, 400}},  // the second star window
        // Stage 3: rectangle, triangle, circle.
        /* 17 */ {"chair7", {{9, 120, 3960, 735, 495}, {18, 1320, 1920, 1215, 615}, {17, 3120, 1920, 1215, 615},
                             {17, 4920, 1920, 1215, 615}}, 0, false, {500, 400}},
        /* 18 */ {"chair8", {{9, 120, 3960, 735, 495}, {17, 1320, 1920, 1215, 615}, {17, 3120, 1920, 1215, 615},
                             {19, 4920, 1920, 1215, 615}}, 0, false, {500, 400}},
        /* 19 */ {"chair9", {{9, 120, 3960, 735, 495}, {17, 1320, 1920, 1215, 615}, {20, 3120, 1920, 1215, 615},
                             {17, 4920, 1920, 1215, 615}}, 0, false, {500, 400}},
        /* 20 */ {"chair10", {{9, 120, 3960, 735, 495}, {21, 4440, 2640, 1095, 735}}, 0, false, {500, 400}},  // the third star window
        /* 21 */ {"chair11", {{9, 120, 3960, 735, 495}}, 0, false, {500, 400}},  // all three constellations in place
        // The door panel: whole picture back to the main door, then rectangle,
        // circle, triangle; all eight presses in one run, each with a click.
        /* 22 */ {"doorpuzzle", {{8, 0, 0, 7455, 3855}, {22, 480, 720, 1575, 975}, {23, 3000, 720, 1215, 975},
                                 {22, 4800, 720, 1935, 975}}, kSoundDoorClick, false, {496, 255}},
        /* 23 */ {"doorpuzzle", {{8, 0, 0, 7455, 3855}, {24, 480, 720, 1575, 975}, {22, 3000, 720, 1215, 975},
                                 {22, 4800, 720, 1935, 975}}, kSoundDoorClick, false, {496, 255}},
        /* 24 */ {"doorpuzzle", {{8, 0, 0, 7455, 3855}, {25, 480, 720, 1575, 975}, {22, 3000, 720, 1215, 975},
                                 {22, 4800, 720, 1935, 975}}, kSoundDoorClick, false, {496, 255}},
        /* 25 */ {"doorpuzzle1", {{8, 0, 0, 7455, 3855}, {22, 480, 720, 1575, 975}, {22, 3000, 720, 1215, 975},
                                  {26, 4800, 720, 1935, 975}}, kSoundDoorClick, false, {496, 255}},
        /* 26 */ {"doorpuzzle1", {{8, 0, 0, 7455, 3855}, {22, 480, 720, 1575, 975}, {27, 3000, 720, 1215, 975},
                                  {22, 4800, 720, 1935, 975}}, kSoundDoorClick, false, {496, 255}},
        /* 27 */ {"doorpuzzle2", {{8, 0, 0, 7455, 3855}, {28, 480, 720, 1575, 975}, {22, 3000, 720, 1215, 975},
                                  {22, 4800, 720, 1935, 975}}, kSoundDoorClick, false, {496, 255}},
        /* 28 */ {"doorpuzzle2", {{8, 0, 0, 7455, 3855}, {22, 480, 720, 1575, 975}, {22, 3000, 720, 1215, 975},
                                  {29, 4800, 720, 1935, 975}}, kSoundDoorClick, false, {496, 255}},
        /* 29 */ {"doorpuzzle2", {{8, 0, 0, 7455, 3855}, {22, 480, 720, 1575, 975},
                                  {934, 3000, 720, 1215, 975},  // 934: the door opens (sequence 0)
                                  {22, 4800, 720, 1935, 975}}, kSoundDoorClick, false, {496, 255}},
        // The star room, reached only through the opening door.
        /* 30 */ {"starroom2", {{31, 2640, 2760, 1695, 1095}, {32, 6240, 2760, 1695, 1095}}, 0, false, {710, 676}},
        /* 31 */ {"journal", {{30, 0, 0, 11535, 10095}, {992, 3840, 1320, 3495, 3135}}, 0, false, {772, 473}},  // 992: journal 2
        /* 32 */ {"linkbook", {{30, 0, 0, 11535, 10095}, {33, 4080, 1560, 2895, 2295}}, 0, false, {772, 473}},
        /* 33 */ {"vaskarlinkimage", {{32, 0, 0, 5415, 3495}, {900, 1080, 360, 3255, 2415}}, 0, true},  // 900: home
    });
    FillSequenceTable(tables, {
        // The main door opening onto the star room.
        /* 0 */ {{{"doorpuzzle3", kSoundDoorClick}, {"maindoor2"}, {"starroom1"}}, 30},
    });
}

AgeRules GeairramRules() {
    AgeRules rules;
    rules.actions = {
        Row(934).Go(950, {kSoundGeairramOpen}),  // sequence 0, to its own music
    };
    return rules;
}

// clang-format on

}  // namespace vaskar
