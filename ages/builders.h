// The age builders: each fills the scene tables for its age and presents
// nothing; the caller presents the arrival node.
#pragma once

#include "engine/links.h"

namespace vaskar {

struct SceneTables;

void BuildVaskarAge(SceneTables& tables);
void BuildCissarAge(SceneTables& tables);
void BuildTaigaAge(SceneTables& tables);

// Every link between the ages of the game.
LinkTable AgeLinks();

}  // namespace vaskar
