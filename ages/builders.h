// The age builders: each fills the scene tables for its age and presents
// nothing; the caller presents the arrival node.
#pragma once

#include "engine/links.h"

namespace vaskar {

struct SceneTables;

void BuildVaskarAge(SceneTables& tables);
void BuildAlevAge(SceneTables& tables);
void BuildStoreAge(SceneTables& tables);
void BuildElanifAge(SceneTables& tables);

// Every link between the ages of the game.
LinkTable AgeLinks();

}  // namespace vaskar
