// The Elanif age: a stone house with two beds, passages between pillars and a
// main room with a circular table, a wooden door that stays shut, a stove
// corner and the nara door. The book on the table is the sixth journal; the
// nara door opens only once it has been read. No flags of its own, no node
// sounds, no sequences, no conversation.
#include "ages/builders.h"
#include "engine/age_rows.h"
#include "engine/sound_table.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

void BuildElanifAge(SceneTables& tables) {
    FillNodeTable(tables, "elanif", {360, 270}, {
        // The sleeping area: the first bed, the chest.
        /*  0 */ {"start", {{1, 15, 15, 645, 3990}, {4, 675, 555, 2355, 2490}, {2, 4620, 0, 765, 4035}}},
        /*  1 */ {"bed1lleft", {{2, 30, 30, 1095, 3975}, {0, 4605, 15, 765, 4020}}},
        /*  2 */ {"bed1back", {{0, 15, 15, 660, 4005}, {1, 4560, 15, 825, 4005}, {3, 1125, 1725, 2085, 1815}}},
        // The chest, close: only the regions around it lead back.
        /*  3 */ {"chest", {{2, 15, 15, 780, 4005}, {2, 810, 30, 4560, 660}, {2, 4755, 690, 615, 3330}}},
        /*  4 */ {"bed1", {{6, 30, 30, 1410, 4005}, {12, 1440, 15, 3300, 4005}, {5, 4740, 15, 630, 4005}}},
        /*  5 */ {"bed1behind", {{4, 15, 15, 1800, 4005}, {2, 1830, 15, 2220, 4005}, {6, 4050, 15, 1320, 4020}}},
        // The second bed and the candle.
        /*  6 */ {"bed2", {{5, 15, 30, 960, 3990}, {7, 975, 15, 3240, 4005}, {4, 4215, 0, 1140, 4035}}},
        /*  7 */ {"bed2behind", {{9, 15, 15, 1035, 4020}, {8, 1050, 1230, 3735, 2805}, {10, 4845, 45, 525, 3990}}},
        // The candle, close: only the regions around it lead back.
        /*  8 */ {"lamp", {{7, 0, 30, 2430, 4005}, {7, 2445, 15, 1200, 1410}, {7, 3645, 0, 1725, 4020}}},
        /*  9 */ {"bed2lright", {{10, 15, 15, 975, 3990}, {7, 3960, 15, 1410, 4020}}},
        /* 10 */ {"bed2back", {{7, 0, 0, 1365, 4020}, {9, 3075, 15, 2280, 4005}, {11, 1380, 15, 1695, 4005}}},
        // The passages between the pillars.
        /* 11 */ {"cor2", {{12, 420, 585, 2730, 3450}, {5, 3180, 1005, 2190, 3030}}},
        /* 12 */ {"corridor1", {{5, 4695, 30, 690, 4005}, {6, 15, 0, 555, 4035}, {13, 1515, 1545, 1275, 1515},
                                {31, 2790, 1545, 1350, 1455}}},
        // The main room: the circular table and the sixth journal.
        /* 13 */ {"midviewnd", {{24, 15, 15, 2430, 4020}, {16, 2445, 15, 2925, 4005}, {14, 4125, 3000, 1245, 645}}},
        /* 14 */ {"table1", {{15, 2040, 2955, 1275, 780}, {16, 15, 0, 1320, 4020}, {30, 4155, 30, 1230, 4005}}},
        /* 15 */ {"book", {{14, 15, 0, 5355, 4020},
                           {996, 765, 825, 2655, 2895}}},  // 996: open journal 6
        // The wooden door, which does not open.
        /* 16 */ {"tabledo1", {{14, 3780, 0, 1590, 4020}, {17, 1650, 15, 1965, 4020}, {23, 15, 15, 1605, 4005}}},
        /* 17 */ {"door", {{18, 15, 15, 1140, 4005}, {19, 4080, 15, 1290, 4005}}},
        /* 18 */ {"doorlleft", {{20, 15, 15, 780, 4020}, {25, 2820, 2115, 1455, 1920}, {17, 4335, 0, 1035, 4020}}},
        /* 19 */ {"doorright", {{17, 15, 15, 855, 4005}, {20, 4320, 15, 1050, 4005},
                                {930, 2430, 690, 1785, 2130}}},  // 930: the nara door
        /* 20 */ {"doorback", {{19, 0, 0, 840, 4020}, {18, 3480, 15, 1890, 4020}, {21, 870, 0, 2595, 4020},
                               {14, 480, 2745, 1260, 675}}},
        /* 21 */ {"corilook", {{30, 15, 0, 1035, 4035}, {22, 1050, 0, 2265, 4020}, {23, 3315, 0, 2070, 4035}}},
        /* 22 */ {"corridor2", {{5, 765, 1440, 1905, 2100}, {6, 2670, 1440, 2115, 2100}}},
        // The stove corner.
        /* 23 */ {"backtable", {{21, 15, 0, 885, 4035}, {25, 3285, 2010, 1620, 1590}, {16, 4920, 0, 465, 4035}}},
        /* 24 */ {"midroom", {{25, 2250, 1800, 1890, 1650}, {14, 4305, 15, 1080, 4020}}},
        /* 25 */ {"stove", {{26, 1995, 450, 2250, 1890}, {27, 765, 2535, 2025, 1260}, {28, 3030, 3090, 1005, 555},
                            {29, 4560, 15, 825, 4020}}},
        // The window, the pot and the hot plate, close: only the regions
        // around each lead back to the stove.
        /* 26 */ {"window", {{25, 0, 15, 690, 4020}, {25, 4815, 0, 555, 4020}, {25, 615, 0, 4260, 315},
                             {25, 750, 3750, 4080, 255}}},
        /* 27 */ {"pot", {{25, 15, 15, 1710, 4005}, {25, 4380, 30, 990, 4005}, {25, 1545, 0, 2700, 1305}}},
        /* 28 */ {"hotplate", {{25, 0, 15, 5370, 2160}, {25, 4275, 2175, 1110, 1860}, {25, 15, 2055, 1170, 1980},
                               {25, 1185, 3495, 3075, 525}}},
        /* 29 */ {"lkfrmstove", {{25, 15, 0, 600, 4020}, {19, 615, 1275, 2370, 2100}, {14, 3000, 2385, 2025, 975}}},
        // Right of the table, and the nara door.
        /* 30 */ {"tableright", {{14, 15, 15, 930, 4005}, {31, 945, 15, 3495, 4020}, {21, 4440, 0, 930, 4020}}},
        /* 31 */ {"tablenad", {{13, 15, 15, 435, 4005},
                               {930, 3000, 30, 2370, 3990},  // 930: the nara door
                               {33, 375, 0, 2265, 4020}}},
        // The nara door shut, close: nothing on the stone itself.
        /* 32 */ {"naradoor", {{33, 0, 0, 870, 4020}, {34, 4260, 15, 1110, 4020}}},
        /* 33 */ {"narabackright", {{34, 0, 0, 1410, 4035}, {18, 1410, 30, 2910, 4005}, {32, 4320, 0, 1050, 4035}}},
        /* 34 */ {"narabackleft", {{32, 0, 0, 825, 4020}, {33, 4425, 0, 945, 4035}, {13, 3060, 0, 1440, 4020},
                                   {22, 825, 1245, 2250, 2130}}},
    });
}

AgeRules ElanifRules() {
    AgeRules rules;
    rules.actions = {
        // The nara door shows its stone (node 32) until the last journal is
        // read; then it is the link of the same code.
        Row(930).Pick(Flag::FinalJournalRead, 32, 930),
        Row(996).Set(Flag::FinalJournalRead).Go(996, {kSoundFinalJournal}),  // journal 6, with its own music
    };
    return rules;
}

// clang-format on

}  // namespace vaskar
