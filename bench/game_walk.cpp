/*
 * Lists the nodes of a world that have a picture in the store and shows them one after another in
 * the real game window. EveryNode makes the list, OpenGameWindow must bring up the window before
 * PresentAll walks it.
 */
#include "bench/game_walk.h"

#include "app/program.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "platform/sdl/sdl_system.h"

namespace vaskar {

std::vector<NodeVisit> EveryNode(const World& world, const ResourceStore& store) {
    std::vector<NodeVisit> visits;
    for (std::int16_t age : world.Ages()) {
        const SceneTables* tables = world.Tables(age);
        if (!tables) continue;
        for (std::size_t n = 0; n < tables->nodeTable.size(); ++n) {
            const std::string& picture = tables->nodeTable[n].pictureName;
            // Nodes without a stored picture are left out.
            if (!store.Find(kPictureType, picture)) continue;
            visits.push_back(NodeVisit{age, static_cast<int>(n), picture});
        }
    }
    return visits;
}

void OpenGameWindow(Program& program) {
    program.Start();
    program.launcher.window.Hide();
    program.game.window.Show();
}

void PresentAll(Program& program, SdlSystem& system, const World& world, const std::vector<NodeVisit>& visits) {
    std::int16_t age = 0;
    for (const NodeVisit& visit : visits) {
        if (visit.age != age) {
            // The tables are copied on each change of age, so a list grouped by age, as EveryNode
            // gives it, copies them once per age. The visits must come from this same world, or
            // Tables could return null.
            program.game.tables() = *world.Tables(visit.age);
            age = visit.age;
        }
        program.game.ShowNode(visit.node);
        system.RunPendingEvents();
    }
}

}  // namespace vaskar
