// The Gaelin age: an island with a gilded sphere and a one-room study. The
// monitor on the desk opens and closes the sphere (the Gaelin flag, codes
// 908..912 pick each view that shows it); inside the open sphere lies the
// book home. The floor map of the arrival cave puts the small map under the
// scene for the rest of the visit. No node sounds, no sequences.
#include "ages/builders.h"
#include "engine/age_rows.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

void BuildGaelinAge(SceneTables& tables) {
    FillNodeTable(tables, "gaelin", {360, 270}, {
        // Arrival: the cave mouth and the island map.
        /*  0 */ {"start", {{907, 2760, 3120, 975, 855}}, 0, false, {360, 288}},  // 907: show the small map, then the island map
        /*  1 */ {"map", {{0, 1560, 2760, 975, 615},
                          {908, 1800, 120, 495, 495},  // 908: the sphere as the flag has it
                          {6, 3960, 1920, 495, 855}}, 0, false, {480, 360}},
        // The sphere, closed and open, and the book home inside it.
        /*  2 */ {"sphereclosed", {{1, 0, 0, 5415, 4095}}},
        /*  3 */ {"sphereopen", {{4, 2280, 1200, 1095, 1575}}, 0, false, {360, 288}},
        /*  4 */ {"linkbook", {{5, 1920, 720, 1695, 1935}}, 0, false, {360, 288}},
        /*  5 */ {"vaskarlinkimage", {{900, 1320, 480, 2775, 2055}}, 0, true, {360, 288}},  // 900: home to the library
        // The study: the house, its door, the room as the monitor shows the sphere.
        /*  6 */ {"house", {{7, 1440, 960, 3015, 1575}}, 0, false, {360, 288}},
        /*  7 */ {"door", {{8, 1680, 240, 2535, 3495}}, 0, false, {360, 288}},
        /*  8 */ {"room", {{909, 0, 0, 5415, 4095}}},  // 909: the room as the flag has it
        /*  9 */ {"room1", {{910, 0, 0, 1815, 4095}, {13, 1800, 0, 3615, 4095}}},  // 910: the desk
        /* 10 */ {"room2", {{910, 0, 0, 1815, 4095}, {13, 1800, 0, 3615, 4095}}},  // 910: the desk
        // The desk: whole picture back to the room, the lamp, the journal, the monitor.
        /* 11 */ {"desk1", {{909, 0, 0, 5415, 4095},  // 909: the room
                            {17, 240, 1560, 975, 1935},
                            {19, 1320, 2760, 1695, 975},
                            {911, 3240, 1560, 2175, 2175}}},  // 911: the monitor
        /* 12 */ {"desk2", {{909, 0, 0, 5415, 4095},  // 909: the room
                            {17, 240, 1560, 975, 1935},
                            {19, 1320, 2760, 1695, 975},
                            {911, 3240, 1560, 2175, 2175}}},  // 911: the monitor
        // The back wall: the wall map and the barrel; looking back at the desk.
        /* 13 */ {"backroom", {{16, 0, 0, 855, 4095}, {14, 840, 720, 3375, 2055}, {15, 3720, 3000, 1695, 1095}}},
        /* 14 */ {"bigmap", {{13, 0, 0, 5415, 4095}}},
        /* 15 */ {"barrel", {{13, 0, 0, 975, 4095}, {16, 4440, 0, 975, 4095}}},
        /* 16 */ {"lookback", {{910, 0, 0, 3855, 4095}, {13, 3840, 0, 1575, 4095}}},  // 910: the desk
        // The lamp and its knob.
        /* 17 */ {"lamp", {{910, 0, 0, 5415, 4095}, {18, 1680, 2760, 855, 735}}},  // 910: the desk
        /* 18 */ {"lampoff", {{17, 1680, 2760, 855, 735}}},
        // Journal 1.
        /* 19 */ {"journal", {{910, 0, 0, 5415, 4095},     // 910: the desk
                              {991, 1560, 120, 2775, 3855}}},  // 991: journal 1
        // The monitor and its button, which opens and closes the sphere.
        /* 20 */ {"monitor1", {{910, 0, 0, 4335, 4455},     // 910: the desk
                               {912, 1080, 3480, 2175, 735}}, 0, false, {288, 298}},  // 912: flip the sphere
        /* 21 */ {"monitor2", {{910, 0, 0, 4335, 4455},     // 910: the desk
                               {912, 1080, 3480, 2175, 735}}, 0, false, {288, 298}},  // 912: flip the sphere
    });
}

AgeRules GaelinRules() {
    constexpr Flag sphere = Flag::GaelinSphereOpen;
    AgeRules rules;
    rules.actions = {
        Row(907).Set(Flag::MapShown).Go(1),  // the floor map: the small map under the scene
        Row(908).Pick(sphere, 2, 3),
        Row(909).Pick(sphere, 9, 10),
        Row(910).Pick(sphere, 11, 12),
        Row(911).Pick(sphere, 20, 21),
        Row(912).Toggle(sphere).Pick(sphere, 20, 21),  // the monitor
    };
    rules.mapNode = 1;  // the small map leads to the map node
    return rules;
}

// clang-format on

}  // namespace vaskar
