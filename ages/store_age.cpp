// The Storeroom age: a sea cave with a stone door locked by a panel of four
// symbols (buttons 1, 1, 2, 3, 3, 4 open it; every press clicks), and the
// room behind it, where the key lies on the left shelf and two books lead on:
// one to Amerak and the end of the game, one to the Elanif age. hasKey picks
// the node of three pairs (923, 924, 926). No sequences, no conversation.
#include "ages/builders.h"
#include "engine/age_rows.h"
#include "engine/sound_table.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

void BuildStoreAge(SceneTables& tables) {
    FillNodeTable(tables, "store", {360, 270}, {
        // The cave: the small book home, the door, its panel and the note.
        /*  0 */ {"start", {{2, -85, 30, 5370, 3975}, {1, 2400, 3240, 1095, 615}}},
        /*  1 */ {"vaskarlinkimage", {{0, 0, 0, 5415, 4335}, {900, 1320, 360, 2895, 2055}}, 0, true, {360, 288}},  // 900 home
        /*  2 */ {"doorlook", {{0, -85, 15, 5370, 3990}, {3, 1490, 975, 3480, 2220}, {40, 3240, 3000, 1020, 675}}},
        /*  3 */ {"lock", {{2, -70, 30, 5340, 3990}, {804, 1010, 1455, 3645, 1215}}},  // 804 the panel, silent
        // The panel: surroundings back to the lock, then buttons 1 to 4 left to
        // right; the right button goes one node on, any other back to node 4.
        /*  4 */ {"solvelock", {{3, 0, 15, 7770, 3225}, {5, 690, 1050, 1455, 1500}, {4, 2370, 1050, 1365, 1500},
                               {4, 3915, 1065, 1620, 1515}, {4, 5625, 1080, 1410, 1500}}, kSoundDoorClick, false, {520, 218}},
        /*  5 */ {"solvelock", {{3, 0, 0, 7770, 3240}, {6, 705, 1170, 1470, 1440}, {4, 2430, 1155, 1260, 1440},
                               {4, 3900, 1140, 1605, 1455}, {4, 5625, 1170, 1395, 1335}}, kSoundDoorClick, false, {520, 218}},
        /*  6 */ {"solvelock", {{3, 0, 15, 7770, 3225}, {4, 735, 1140, 1365, 1395}, {7, 2415, 1110, 1245, 1410},
                               {4, 3990, 1125, 1485, 1410}, {4, 5670, 1230, 1305, 1350}}, kSoundDoorClick, false, {520, 218}},
        /*  7 */ {"solvelock", {{3, 0, 15, 7770, 3210}, {4, 765, 1140, 1320, 1365}, {4, 2445, 1140, 1230, 1290},
                               {8, 3930, 1110, 1500, 1395}, {4, 5610, 1185, 1410, 1335}}, kSoundDoorClick, false, {520, 218}},
        /*  8 */ {"solvelock", {{3, 0, 0, 7785, 3255}, {4, 690, 1035, 1425, 1455}, {4, 2385, 1050, 1260, 1530},
                               {9, 3915, 1140, 1545, 1380}, {4, 5625, 1230, 1380, 1260}}, kSoundDoorClick, false, {520, 218}},
        /*  9 */ {"solvelock", {{3, 0, 45, 7770, 3180}, {4, 765, 1140, 1320, 1335}, {4, 2385, 1155, 1260, 1320},
                               {4, 3885, 1140, 1575, 1380}, {10, 5595, 1110, 1380, 1425}}, kSoundDoorClick, false, {520, 218}},
        /* 10 */ {"open", {{11, 1020, 285, 2835, 3630}}, kSoundDoorClick},
        // The room: the island picture, the table, the shelves.
        /* 11 */ {"instore", {{12, 510, 1290, 1215, 1335}, {15, 2145, 1635, 3135, 2010}}},
        /* 12 */ {"window1", {{14, 30, 30, 5340, 3975}, {13, 1110, 765, 3285, 2385}}},
        /* 13 */ {"window2", {{14, 30, 30, 5325, 3975}}},
        /* 14 */ {"windback", {{17, 0, 15, 1665, 3990}, {15, 1710, 1455, 3030, 2475}}},
        /* 15 */ {"choicefront", {{926, 15, 15, 1140, 3990}, {30, 1185, 15, 3090, 4020},  // 926 turn, by the key
                                 {29, 4290, 15, 1080, 3990}}},
        /* 16 */ {"turnwkey", {{12, 15, 0, 3255, 4020}, {17, 3285, 30, 2085, 3990}}},
        /* 17 */ {"leftdesk", {{924, 30, 15, 2010, 3990}, {21, 3300, 585, 2055, 2550},  // 924 left shelf, by the key
                              {14, 3300, 3135, 2070, 900}}},
        /* 18 */ {"lefshelf2wk", {{19, 15, 15, 780, 3990}, {20, 1230, 2835, 840, 930}, {21, 4305, 15, 1065, 4005}}},
        /* 19 */ {"deskleft2", {{21, 15, 15, 1590, 3990}, {14, 1620, 15, 2850, 4005},
                               {924, 4500, 15, 870, 4005}}},  // 924 left shelf, by the key
        /* 20 */ {"key", {{18, 30, 15, 5340, 3990}, {925, 1890, 1365, 1695, 1635}}},  // 925 take the key
        /* 21 */ {"midstore2", {{923, 15, 15, 1230, 4005}, {23, 4350, 0, 1005, 4020},  // 923 back shelf, by the key
                               {25, 1530, 1215, 2835, 2265}}},
        /* 22 */ {"midstore1wk", {{23, 15, 15, 1035, 4005}, {924, 1080, 1080, 2805, 2430},  // 924 left shelf
                                 {21, 4335, 15, 1020, 3990}}},
        /* 23 */ {"midpoint", {{21, 15, 15, 900, 4005}, {923, 4245, 0, 1125, 4020},  // 923 back shelf, by the key
                              {24, 2460, 2385, 1185, 1515}}},
        /* 24 */ {"deadlamp", {{23, 15, 30, 5355, 3990}}},
        /* 25 */ {"rightshelf", {{923, 30, 15, 615, 4005}, {26, 1275, 1095, 915, 975},  // 923 back shelf, by the key
                                {27, 3315, 2715, 705, 1140}, {28, 4800, 15, 615, 4005}}},
        /* 26 */ {"ink", {{25, 15, 15, 5355, 4005}}},
        /* 27 */ {"pens", {{25, 15, 0, 5340, 3990}}},
        /* 28 */ {"rightdesk2", {{25, 15, 15, 1080, 4005}, {11, 1110, 0, 3135, 4005}, {29, 4260, 15, 1110, 4005}}},
        /* 29 */ {"deskright1", {{923, 0, 0, 3330, 4005}, {25, 3345, 15, 2010, 4005}}},  // 923 back shelf, by the key
        // The two books on the table: Amerak, and the picture of Elanif.
        /* 30 */ {"desk", {{15, 15, 0, 5355, 4035}, {31, 435, 2235, 2160, 1305}, {32, 3330, 2055, 1980, 1605}}},
        /* 31 */ {"amerak", {{30, 15, 15, 5370, 4020}, {927, 645, 645, 3855, 2205}}},  // 927 link to Amerak
        /* 32 */ {"blackbook", {{30, 15, 15, 5355, 3975}, {33, 2115, 960, 2070, 2535}}},
        /* 33 */ {"bookopen", {{32, 15, 0, 5325, 4020}, {34, 945, 1095, 3315, 2340}}},
        /* 34 */ {"elimage", {{33, 0, 0, 5355, 4020}, {928, 1020, 600, 3285, 2115}}},  // 928 link to Elanif
        // The same places once the key is taken.
        /* 35 */ {"turn", {{12, 15, 0, 3255, 4020}, {17, 3285, 30, 2085, 3990}}},
        /* 36 */ {"midstore1", {{23, 15, 15, 1035, 4005}, {924, 1080, 1080, 2805, 2430},  // 924 left shelf
                               {21, 4335, 15, 1020, 3990}}},
        /* 37 */ {"leftshelf", {{19, 15, 15, 780, 3990}, {38, 1230, 2835, 840, 930}, {21, 4305, 15, 1065, 4005}}},
        /* 38 */ {"nokey", {{37, 30, 15, 5340, 3990}}},
        // The end of the Amerak link, and the note by the door.
        /* 39 */ {"fatallink", {{929, 0, 0, kFullSize, kFullSize}}, 0, false, {615, 354}},  // 929 game over
        /* 40 */ {"doorlook2", {{2, 0, 0, kFullSize, kFullSize}}},
    });
}

AgeRules StoreRules() {
    constexpr Flag key = Flag::HasKey;
    AgeRules rules;
    rules.actions = {
        Row(923).Pick(key, 22, 36),
        Row(924).Pick(key, 18, 37),
        Row(925).Set(key).Set(Flag::KeyShown).Go(38),  // the key taken from the shelf
        Row(926).Pick(key, 16, 35),
        // The Amerak book, no way home: the small key goes, the key is kept.
        Row(927).Clear(Flag::KeyShown).Go(39, {kSoundLink, kSoundAmerak}),
    };
    return rules;
}

// clang-format on

}  // namespace vaskar
