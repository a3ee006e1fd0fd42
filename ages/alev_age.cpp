// The Alev age: a grassy island and a sailing ship moored below it. A wrench
// jams the gear of the machine at the bow; taking it out sets alevSwitch, the
// fan turns, the ship sails and the deck hatch opens onto the hold, where
// journal 5 lies. The flag picks the node of four pairs (918, 919, 921,
// 922). No node sounds, no sequences, no conversation.
#include "ages/builders.h"
#include "engine/age_rows.h"
#include "engine/sound_table.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

void BuildAlevAge(SceneTables& tables) {
    FillNodeTable(tables, "alev", {0, 270}, {
        // The island: the pedestal with the book home, the boulder, the ship.
        /*  0 */ {"start1", {{2, 0, 0, 2055, 4095}, {1, 2040, 0, 1335, 4095}, {3, 3360, 0, 2055, 4095}}},
        /*  1 */ {"vaskarlinkimage", {{0, 0, 0, 5415, 3495}, {900, 1080, 360, 3255, 2535}}, 0, true, {360, 288}},  // 900 home
        /*  2 */ {"start2", {{3, 0, 0, 3375, 4095}, {0, 3360, 0, 2055, 4095}}},
        /*  3 */ {"start3", {{0, 0, 0, 735, 4095}, {918, 720, 0, 3735, 4095}, {2, 4440, 0, 975, 4095}}},  // 918 dock
        // On board: the deck, the stern, the steering post, over the side.
        /*  4 */ {"ondock1", {{6, 0, 0, 5415, 4095}}},
        /*  5 */ {"ondock2", {{7, 0, 0, 5415, 4095}}},
        /*  6 */ {"onship1", {{921, 0, 0, 2895, 4095}, {8, 2880, 0, 2415, 4095}}},  // 921 hatch
        /*  7 */ {"onship2", {{921, 0, 0, 2895, 4095}, {8, 2880, 0, 2415, 4095}}},  // 921 hatch
        /*  8 */ {"backship", {{9, 0, 0, 1575, 4095}, {919, 1560, 0, 3855, 4095}}},  // 919 bow
        /*  9 */ {"steer", {{10, 0, 0, 2175, 4095}, {919, 3600, 0, 1815, 4095}}},  // 919 bow
        /* 10 */ {"steerside", {{8, 0, 0, 2055, 4095}, {11, 2040, 0, 1935, 4095}, {9, 3960, 0, 1455, 4095}}},
        // 918 dock, both sides
        /* 11 */ {"outdock", {{918, 0, 0, 1695, 4095}, {0, 1680, 0, 2295, 4095}, {918, 3960, 0, 1455, 4095}}},
        // The bow and its machine: the wrench in the gear.
        /* 12 */ {"bow1", {{921, 0, 0, 1815, 4095}, {14, 1800, 0, 3615, 4095}}},  // 921 hatch
        /* 13 */ {"bow2", {{921, 0, 0, 1815, 4095}, {15, 1800, 0, 3615, 4095}}},  // 921 hatch
        /* 14 */ {"machine1", {{21, 0, 0, 5415, 4095}, {16, 360, 2040, 3975, 1695}}},
        /* 15 */ {"machine2", {{21, 0, 0, 5415, 4095}}},
        /* 16 */ {"wrench", {{17, 0, 0, 5415, 4095}}},
        /* 17 */ {"wrenchout", {{920, 0, 0, 5415, 4095}}},  // 920 wrench out: the ship sails
        // The hatch in the deck, shut and open.
        /* 18 */ {"doorside", {{11, 0, 0, 3375, 4095}, {921, 3360, 0, 1935, 4095}}},  // 921 hatch
        /* 19 */ {"door1", {{18, 0, 0, 1095, 4095}, {12, 4200, 0, 1215, 4095}}},
        /* 20 */ {"door2", {{18, 0, 0, 1095, 4095}, {22, 1080, 0, 3135, 4095}, {13, 4200, 0, 1215, 4095}}},
        // 922 machine, 921 hatch
        /* 21 */ {"bowback", {{922, 0, 0, 1095, 4095}, {8, 1080, 0, 3135, 4095}, {921, 4200, 0, 1215, 4095}}},
        /* 22 */ {"dooropen", {{23, 0, 0, 5415, 4095}}},
        // The hold below deck, the way back up, the platform with journal 5.
        /* 23 */ {"under1", {{24, 0, 0, 5415, 1215}, {25, 0, 1560, 5415, 2535}}},
        /* 24 */ {"out", {{919, 0, 0, 1815, 4095}, {8, 1800, 10, 2055, 4095}, {18, 3840, 0, 1575, 4095}}},  // 919 bow
        /* 25 */ {"under2", {{23, 0, 0, 3255, 4095}, {26, 3240, 0, 2175, 4095}}},
        /* 26 */ {"platform", {{27, 0, 0, 1695, 4095}, {28, 1680, 0, 2175, 4095}, {29, 3840, 0, 1575, 4095}}},
        /* 27 */ {"lamp", {{26, 0, 0, 5415, 4095}}},
        /* 28 */ {"book", {{26, 0, 0, 5415, 4095}, {995, 1440, 240, 2295, 3735}}},  // 995 journal 5
        /* 29 */ {"under3", {{26, 0, 0, 1455, 4095}, {23, 1440, 0, 3975, 4095}}},
    });
}

AgeRules AlevRules() {
    constexpr Flag wrench = Flag::AlevWrenchOut;
    AgeRules rules;
    rules.actions = {
        Row(918).Pick(wrench, 4, 5),
        Row(919).Pick(wrench, 12, 13),
        Row(920).Toggle(wrench).Pick(wrench, 15, 15),  // the wrench
        Row(921).Pick(wrench, 19, 20),
        Row(922).Pick(wrench, 14, 15),
        Row(995).Go(995, {kSoundNoirasJournal}),  // journal 5, with its own music
    };
    return rules;
}

// clang-format on

}  // namespace vaskar
