/*
 * Finds the stored 16-bit value for a flag and returns a reference to it, so one lookup serves
 * both reading and writing.
 */
#include "engine/game_state.h"

namespace vaskar {

std::int16_t& GameState::operator[](Flag flag) {
    switch (flag) {
        case Flag::GaelinSwitch: return gaelinSwitch;
        case Flag::CissarSwitch: return cissarSwitch;
        case Flag::TaigaSwitch: return taigaSwitch;
        case Flag::AlevSwitch: return alevSwitch;
        case Flag::HasKey: return hasKey;
        case Flag::FinalJournalRead: break;
    }
    return finalJournalRead;
}

}  // namespace vaskar
