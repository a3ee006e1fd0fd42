/*
 * Works out what a click does from a given game state, without changing that state. The
 * constructor builds the tables of the linked ages once. After that, Steps takes the hotspots or
 * answers of the current place and passes their codes to Follow, which returns the state or the
 * ending each one leads to. A search calls Steps again on the returned states and compares Key to
 * recognise those it has met. The const methods change nothing but the cache of picture sizes.
 */
#include "app/world.h"

#include <cctype>
#include <charconv>

#include "media/resource_picture.h"
#include "media/resource_store.h"

namespace vaskar {

std::uint64_t GameSnapshot::Key() const {
    // The flags that change what a player can click; the small key only shows.
    std::uint64_t bits = 0;
    for (const FlagInfo& flag : kFlags) {
        if (flag.clickable) bits = (bits << 1) | (flags[flag.flag] ? 1u : 0u);
    }
    // At most 16 flag bits fit between the journals (bits 0 to 7) and the place (bits 24 to 39).
    // More would run into the place, and two different states could share a key.
    static_assert(kFlags.size() <= 16);
    // Going through uint16 keeps the sign of a negative number out of the higher fields: age -1
    // becomes 0xFFFF in bits 48 to 63 and nothing else.
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(age)) << 48) |
           (static_cast<std::uint64_t>(inDialogue) << 47) |
           (static_cast<std::uint64_t>(static_cast<std::uint16_t>(place)) << 24) | (bits << 8) | journalsRead;
}

World::World(WorldSource source, const ResourceStore& store) : source_(std::move(source)), store_(store) {
    for (const LinkRow& link : source_.rules.links) {
        // Several links may share a code; the first one that has a builder fills the age's tables.
        if (!link.build || ages_.count(link.code)) continue;
        link.build(ages_[link.code]);
    }
    if (source_.credits) source_.credits(credits_);
}

const SceneTables* World::Tables(std::int16_t age) const {
    if (age == kCreditsAge) return &credits_;
    const auto it = ages_.find(age);
    return it == ages_.end() ? nullptr : &it->second;
}

std::vector<std::int16_t> World::Ages() const {
    std::vector<std::int16_t> ages;
    for (const auto& [code, tables] : ages_) ages.push_back(code);
    return ages;
}

GameSnapshot World::Start() const {
    GameSnapshot start;
    start.age = source_.startAge;
    start.place = static_cast<std::int16_t>(source_.startNode);
    return start;
}

int World::JournalPages(int journal) const {
    // The page count of journal 1 is string 2, and so on. Only the leading digits are read, so "12
    // x" gives 12, and text that does not begin with a number gives 0.
    const auto text = store_.String(journal + 1);
    int pages = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), pages).ec != std::errc()) return 0;
    return pages;
}

std::optional<std::pair<int, int>> World::PictureSize(const std::string& name, const char* type) const {
    std::string key = std::string(type) + "/" + name;
    // Spellings that differ only in case share one cache entry.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto cached = sizes_.find(key);
    if (cached != sizes_.end()) return cached->second;
    std::optional<std::pair<int, int>> size;
    if (const ImagePtr picture = FindPicture(store_, name, type)) size = std::pair{picture->width, picture->height};
    // A failure is stored as well, so a missing picture is looked for only once.
    sizes_.emplace(key, size);
    return size;
}

WorldStep World::Follow(const GameSnapshot& at, std::int16_t code, bool fromDialogue) const {
    using Kind = Action::Kind;
    WorldStep step;
    step.code = code;
    step.action = ResolveAction(code, at.flags, source_.rules);
    const Action& action = step.action;
    const SceneTables* here = Tables(at.age);
    // Start from a copy, so that whatever the action leaves alone, such as the journals read,
    // carries over.
    GameSnapshot to = at;
    to.flags = action.state;
    to.inDialogue = false;
    auto node = [&](const SceneTables* tables, int n) {
        if (!tables || !tables->HasNode(n)) return false;
        to.place = static_cast<std::int16_t>(n);
        return true;
    };
    bool leads = false;
    switch (action.kind) {
    case Kind::Nothing:
        break;
    case Kind::Node:
    case Kind::SilentNode:
        leads = node(here, action.index);
        break;
    case Kind::Sequence:
        leads = here && here->HasSequence(action.index) &&
                node(here, here->animationTable[static_cast<std::size_t>(action.index)].nextNode);
        break;
    case Kind::Dialogue:
        if (here && here->HasDialogue(action.index)) {
            to.inDialogue = true;
            to.place = static_cast<std::int16_t>(action.index);
            leads = true;
        }
        break;
    case Kind::Journal:
        if (JournalPages(action.index) > 0) {
            // A journal is read on the spot: the place and the conversation stay as they were.
            // Journal 3 sets bit 2, 0x04.
            to.inDialogue = at.inDialogue;
            to.journalsRead = static_cast<std::uint8_t>(at.journalsRead | (1u << (action.index - 1)));
            leads = true;
        }
        break;
    case Kind::Link:
        // The age has to change first, because the arrival node is looked up in the new age's
        // tables.
        to.age = action.link->code;
        leads = node(Tables(to.age), action.index);
        break;
    case Kind::GameOver:
        step.ending = fromDialogue ? Ending::GameOverInConversation : Ending::GameOverByBook;
        break;
    case Kind::TheEnd:
        step.ending = Ending::TheEnd;
        break;
    case Kind::Leave:
        step.ending = Ending::Leave;
        break;
    }
    // An ending leads to no place but still counts as a click that does something. For a click
    // turned into Nothing, `to` may be half changed, so look at the kind before using it.
    if (!leads && step.ending == Ending::None) step.action.kind = Kind::Nothing;
    step.to = to;
    return step;
}

std::vector<WorldStep> World::Steps(const GameSnapshot& at) const {
    std::vector<WorldStep> steps;
    const SceneTables* tables = Tables(at.age);
    if (!tables) return steps;
    if (at.inDialogue) {
        if (!tables->HasDialogue(at.place)) return steps;
        const DialogueEntry& entry = tables->dialogueTable[static_cast<std::size_t>(at.place)];
        // lastAnswer is an index and not a count: 2 means answers 0, 1 and 2. lastHotspot below
        // works the same way.
        for (std::size_t i = 0; i <= entry.lastAnswer; ++i) {
            WorldStep step = Follow(at, AnswerCode(entry.answerTarget[i], at.flags, source_.rules), true);
            step.answer = true;
            step.index = static_cast<int>(i);
            if (step.action.kind != Action::Kind::Nothing) steps.push_back(step);
        }
        return steps;
    }
    if (!tables->HasNode(at.place)) return steps;
    const SceneNode& node = tables->nodeTable[static_cast<std::size_t>(at.place)];
    for (std::size_t i = 0; i <= node.lastHotspot; ++i) {
        WorldStep step = Follow(at, node.target[i], false);
        step.index = static_cast<int>(i);
        if (step.action.kind != Action::Kind::Nothing) steps.push_back(step);
    }
    const int mapNode = source_.rules.mapNode;
    if (at.flags[Flag::MapShown] && tables->HasNode(mapNode)) {
        WorldStep step;
        step.map = true;
        // The map has no code to resolve, so the step is made by hand and its code stays 0.
        step.action = Action{Action::Kind::Node, mapNode, {}, nullptr, at.flags};
        step.to = at;
        step.to.place = static_cast<std::int16_t>(mapNode);
        steps.push_back(step);
    }
    return steps;
}

}  // namespace vaskar
