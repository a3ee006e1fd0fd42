/*
 * Chains the pages through their hotspot codes: rows 0 to 2 each name the next row, and row 3
 * carries 932, an index this table lacks.
 */
#include "frontend/credits.h"

#include "engine/age_rows.h"

namespace vaskar {

void BuildCreditsScenes(SceneTables& tables) {
    FillNodeTable(tables, "data", {635, 420},
                  {
                      /* 0 */ {"cr1", {{1, 4440, 5040, 1020, 675}}},
                      /* 1 */ {"cr2", {{2, 4320, 4920, 900, 795}}},
                      /* 2 */ {"cr3", {{3, 4320, 4920, 1020, 795}}},
                      /* 3 */ {"cr4", {{932, 3600, 4800, 2820, 1155}}},
                  });
}

}  // namespace vaskar
