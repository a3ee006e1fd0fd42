// The puzzle flags one game keeps across its ages. Flags hold 0 or -1 and
// are toggled by complement; a new game starts with all of them off.
#pragma once

#include <cstdint>

namespace vaskar {

enum class Flag { GaelinSwitch, CissarSwitch, TaigaSwitch, AlevSwitch, HasKey, FinalJournalRead };

struct GameState {
    std::int16_t gaelinSwitch = 0;
    std::int16_t cissarSwitch = 0;
    std::int16_t taigaSwitch = 0;
    std::int16_t alevSwitch = 0;
    std::int16_t hasKey = 0;
    std::int16_t finalJournalRead = 0;

    void Reset() { *this = GameState{}; }

    std::int16_t& operator[](Flag flag) { return Field(*this, flag); }
    std::int16_t operator[](Flag flag) const { return Field(*this, flag); }
    void Toggle(Flag flag) { (*this)[flag] = static_cast<std::int16_t>(~(*this)[flag]); }

private:
    template <class State>
    static auto Field(State& state, Flag flag) -> decltype((state.gaelinSwitch)) {
        switch (flag) {
            case Flag::GaelinSwitch: return state.gaelinSwitch;
            case Flag::CissarSwitch: return state.cissarSwitch;
            case Flag::TaigaSwitch: return state.taigaSwitch;
            case Flag::AlevSwitch: return state.alevSwitch;
            case Flag::HasKey: return state.hasKey;
            case Flag::FinalJournalRead: break;
        }
        return state.finalJournalRead;
    }
};

}  // namespace vaskar
