// The links between ages: the code, the effect, the music of the age linked
// to (if it brings its own), its builder and the node of arrival; and every
// age's rules put together.
#include "ages/builders.h"
#include "engine/sound_table.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

LinkTable AgeLinks(const ResourceStore& store) {
    const ConversationTexts texts = ReadConversationTexts(store);
    auto naraDoor = [texts](SceneTables& tables) { BuildNaraDoorScene(tables, texts); };
    return {
        // code effect       music         builder           arrival
        {900, kSoundLink, 2, BuildVaskarAge, 17},        // home: the library of the starting age
        {901, kSoundLink, 3, BuildGaelinAge, 0},         // book 2: the Gaelin island
        {902, kSoundLink, 4, BuildGeairramAge, 0},       // book 3: the Geairram observatory
        {903, kSoundLink, 5, BuildCissarAge, 0},         // book 4: the Cissar age
        {904, kSoundLink, 6, BuildTaigaAge, 0},          // book 1: the Taiga age
        {905, kSoundLink, 7, BuildAlevAge, 0},           // book 5: the Alev age
        {906, kSoundLink, 8, BuildStoreAge, 0},          // book 6: the Storeroom
        {928, kSoundLink, 9, BuildElanifAge, 0},         // the Storeroom's black book: the Elanif age
        {930, kSoundDoorClose, std::nullopt, naraDoor, 0},     // the nara door, once the last journal is read
    };
}

AgeRules GameRules(const ResourceStore& store) {
    AgeRules rules;
    rules.links = AgeLinks(store);
    rules.actions = {
        // Home: the Cissar safe shuts again and the Gaelin map stays behind.
        Row(900).Clear(Flag::CissarSafeOpen).Clear(Flag::MapShown).Go(900),
    };
    for (const AgeRules& age : {GaelinRules(), GeairramRules(), CissarRules(), TaigaRules(), AlevRules(),
                                StoreRules(), ElanifRules(), NaraDoorRules()}) {
        rules.actions.insert(rules.actions.end(), age.actions.begin(), age.actions.end());
        rules.answers.insert(rules.answers.end(), age.answers.begin(), age.answers.end());
        if (age.mapNode != 0) rules.mapNode = age.mapNode;
    }
    return rules;
}

// clang-format on

}  // namespace vaskar
