// The age builders: each fills the scene tables for its age and presents
// nothing; the caller presents the arrival node.
#pragma once

#include <array>
#include <string>

#include "engine/age_rules.h"

namespace vaskar {

class ResourceStore;
struct SceneTables;

void BuildVaskarAge(SceneTables& tables);
void BuildElanifAge(SceneTables& tables);
void BuildGaelinAge(SceneTables& tables);
void BuildGeairramAge(SceneTables& tables);
void BuildCissarAge(SceneTables& tables);
void BuildTaigaAge(SceneTables& tables);
void BuildAlevAge(SceneTables& tables);
void BuildStoreAge(SceneTables& tables);

// The words of the closing conversation's fifteen entries, as packed with the
// game (TEXT/CONVERSATION: "NUMBER TEXT" lines); an entry it lacks is empty.
using ConversationTexts = std::array<std::string, 15>;
ConversationTexts ReadConversationTexts(const ResourceStore& store);
void BuildNaraDoorScene(SceneTables& tables, const ConversationTexts& texts);

// What each age's own codes do (see engine/age_rules.h).
AgeRules GaelinRules();
AgeRules GeairramRules();
AgeRules CissarRules();
AgeRules TaigaRules();
AgeRules AlevRules();
AgeRules StoreRules();
AgeRules ElanifRules();
AgeRules NaraDoorRules();

// Every link between the ages of the game; the last scene's words come
// from `store`.
LinkTable AgeLinks(const ResourceStore& store);
// The links and every age's rules: all the engine is told of the game.
AgeRules GameRules(const ResourceStore& store);

}  // namespace vaskar
