// The last scene: the nara door, the room where Agmis waits, and the
// conversation that ends the game, with the key (the end picture) or
// without it (game over). Its words are read from the conversation text
// packed with the game; the answer pictures carry the answers' words.
#include <charconv>
#include <string_view>

#include "ages/builders.h"
#include "engine/age_rows.h"
#include "engine/sound_table.h"
#include "media/resource_store.h"

namespace vaskar {

// The tables below are laid out by hand, a row each.
// clang-format off

namespace {
// The whole picture: any click on it.
constexpr HotspotRow Whole(std::int16_t target) { return {target, 0, 0, 5370, 4020}; }
}  // namespace

ConversationTexts ReadConversationTexts(const ResourceStore& store) {
    ConversationTexts texts;
    const auto bytes = store.Find("TEXT", "CONVERSATION");
    if (!bytes) return texts;
    const std::string_view all(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::size_t entry = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), entry);
        if (error != std::errc() || rest == line.data() + line.size() || *rest != ' ' || entry >= texts.size()) continue;
        texts[entry] = std::string(rest + 1, line.data() + line.size());
    }
    return texts;
}

void BuildNaraDoorScene(SceneTables& tables, const ConversationTexts& text) {
    FillNodeTable(tables, "elanif", {360, 270}, {
        /* 0 */ {"naradoor", {Whole(935)}},  // the closing music, chosen by the key
        /* 1 */ {"adoor1", {Whole(960)}},    // Agmis by the wooden door: the conversation
    });
    FillDialogueTable(tables, {
        // Who are you?
        /*  0 */ {"agmis1", text[0], {{"Talk1Friend", 961}, {"Talk1Vaskar", 962}, {"Talk1Confused", 963}}},
        // How did you find this age? (the key turns 964 and 965 into 967 and 968)
        /*  1 */ {"agmis2", text[1], {{"Talk2Lost", 965}, {"Talk2Exploring", 965}, {"Talk2Fissure", 964}}},
        /*  2 */ {"agmis2", text[2], {{"Talk2Lost", 965}, {"Talk2Exploring", 965}, {"Talk2Fissure", 964}}},
        /*  3 */ {"agmis2", text[3], {{"Talk2Lost", 965}, {"Talk2Exploring", 965}, {"Talk2Fissure", 964}}},
        // Without the key: did you bring it?, and game over.
        /*  4 */ {"agmis3", text[4], {{"Talk3Ummm", 966}, {"Talk3Trapped", 966}}},
        /*  5 */ {"agmis3", text[5], {{"Talk3Ummm", 966}, {"Talk3Trapped", 966}}},
        /*  6 */ {"agmis4", text[6], {{"Talk4Continue", 929}}},  // game over
        // With the key: the same words, other answers.
        /*  7 */ {"agmis3", text[7], {{"Talk3Sure", 970}, {"Talk3Ummm", 969}, {"Talk3Yeah", 970}}},
        /*  8 */ {"agmis3", text[8], {{"Talk3Sure", 970}, {"Talk3Ummm", 969}, {"Talk3Yeah", 970}}},
        /*  9 */ {"agmis5", text[9], {{"Talk4Continue", 971}}},
        /* 10 */ {"agmis5", text[10], {{"Talk4Continue", 971}}},
        /* 11 */ {"agmis6", text[11], {{"Talk4Continue", 972}}},
        /* 12 */ {"agmis7", text[12], {{"Talk4Join", 974}, {"Talk4Alone", 973}}},
        /* 13 */ {"agmis8", text[13], {{"Talk4Continue", 931}}},  // the end
        /* 14 */ {"agmis9", text[14], {{"Talk4Continue", 931}}},  // the end
    });
}

AgeRules NaraDoorRules() {
    AgeRules rules;
    rules.actions = {
        Row(935).Pick(Flag::HasKey, {1, {kSoundFinalNoKey}}, {1, {kSoundFinalKey}}),  // the closing music follows the key
    };
    // Entries 4 and 5 are for a player without the key, 7 and 8 for one with it.
    rules.answers = {{964, Flag::HasKey, 967}, {965, Flag::HasKey, 968}};
    return rules;
}

// clang-format on

}  // namespace vaskar
