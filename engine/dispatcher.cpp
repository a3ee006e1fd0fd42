// The action codes: what a hotspot (or an answer) asks for.
//
//   0..799        present that node of the current age
//   800..899      present node code - 800 without its sound
//   900..935      links and the special actions below
//   950..959      play sequence code - 950
//   960..979      open dialogue entry code - 960
//   991..996      open journal code - 990
//   anything else is taken as a node number
#include <algorithm>
#include <array>

#include "engine/game_window.h"
#include "engine/sound_manager.h"
#include "engine/sound_table.h"

namespace vaskar {

namespace {

// The codes where a flag picks one of two nodes; a toggle flips the flag
// before the choice, so the node shown follows its new value.
struct FlagChoice {
    std::int16_t code;
    Flag flag;
    bool toggles;
    std::int16_t whenOff, whenOn;
};

constexpr std::array<FlagChoice, 18> kFlagChoices{{
    {908, Flag::GaelinSwitch, false, 2, 3},
    {909, Flag::GaelinSwitch, false, 9, 10},
    {910, Flag::GaelinSwitch, false, 11, 12},
    {911, Flag::GaelinSwitch, false, 20, 21},
    {912, Flag::GaelinSwitch, true, 20, 21},
    {913, Flag::CissarSwitch, false, 7, 8},
    {914, Flag::CissarSwitch, false, 11, 12},
    {915, Flag::CissarSwitch, true, 11, 12},
    {916, Flag::TaigaSwitch, false, 19, 20},
    {917, Flag::TaigaSwitch, true, 19, 20},
    {918, Flag::AlevSwitch, false, 4, 5},
    {919, Flag::AlevSwitch, false, 12, 13},
    {920, Flag::AlevSwitch, true, 15, 15},
    {921, Flag::AlevSwitch, false, 19, 20},
    {922, Flag::AlevSwitch, false, 14, 15},
    {923, Flag::HasKey, false, 22, 36},
    {924, Flag::HasKey, false, 18, 37},
    {926, Flag::HasKey, false, 16, 35},
}};

constexpr std::int16_t kLinkHome = 900;
constexpr std::int16_t kNaraDoor = 930;
constexpr std::int16_t kMusicAmerak = 17;
constexpr std::int16_t kMusicKaastor = 11;
constexpr std::int16_t kMusicGeairramOpen = 13;
constexpr std::int16_t kMusicFinalKey = 15;
constexpr std::int16_t kMusicFinalNoKey = 16;
constexpr std::int16_t kMusicNoirasJournal = 18;
constexpr std::int16_t kMusicFinalJournal = 19;

bool Within(int code, int first, int last) { return code >= first && code <= last; }

}  // namespace

void GameWindow::Dispatch(std::int16_t code) {
    if (Within(code, 800, 899)) {
        presenter_.ShowNode(code - 800, NodeSound::Skip);
        return;
    }
    const auto choice = std::find_if(kFlagChoices.begin(), kFlagChoices.end(),
                                     [code](const FlagChoice& c) { return c.code == code; });
    if (choice != kFlagChoices.end()) {
        if (choice->toggles) state_.Toggle(choice->flag);
        presenter_.ShowNode(state_[choice->flag] == 0 ? choice->whenOff : choice->whenOn);
        return;
    }
    if (code == kNaraDoor && state_.finalJournalRead == 0) {
        presenter_.ShowNode(32);  // the door stays shut until the last journal is read
        return;
    }
    const auto link = std::find_if(links_.begin(), links_.end(), [code](const LinkRow& l) { return l.code == code; });
    if (link != links_.end()) {
        FollowLink(*link);
        return;
    }
    // Links whose ages are not part of the game do nothing.
    if (Within(code, 900, 906) || code == 928 || code == kNaraDoor) return;
    if (Within(code, 950, 959)) {
        sequences_.Start(code - 950);
        return;
    }
    if (Within(code, 960, 979)) {
        conversation_.Open(code - 960);
        return;
    }
    if (Within(code, 991, 996)) {
        OpenJournal(code - 990);
        return;
    }

    switch (code) {
        case 907:
            presenter_.mapPicture.visible = true;
            presenter_.ShowNode(1);
            return;
        case 925:
            state_.hasKey = kTrue;
            presenter_.keyPicture.visible = true;
            presenter_.ShowNode(38);
            return;
        case 927:  // the book that is no way home
            sound_.LoadSound(kSoundLink);
            sound_.LoadSound(kMusicAmerak);
            presenter_.keyPicture.visible = false;
            presenter_.ShowNode(39);
            return;
        case 929:
            presenter_.ClearPicture();
            ShowEndPicture(gameOverPicture_, events_.gameOver);
            return;
        case 931:
            presenter_.ClearPicture();
            ShowEndPicture(endPicture_, events_.theEnd);
            return;
        case 932:
            form.Close();
            return;
        case 933:
            sound_.LoadSound(kMusicKaastor);
            presenter_.ShowNode(18);
            return;
        case 934:
            sound_.LoadSound(kMusicGeairramOpen);
            sequences_.Start(0);
            return;
        case 935:
            sound_.LoadSound(state_.hasKey == kTrue ? kMusicFinalKey : kMusicFinalNoKey);
            presenter_.ShowNode(1);
            return;
        default:
            presenter_.ShowNode(code);
            return;
    }
}

void GameWindow::FollowLink(const LinkRow& link) {
    sound_.LoadSound(link.effect);
    if (link.music) sound_.LoadSound(*link.music);
    if (link.code == kLinkHome) {
        // Home again: the Gaelin map stays behind and the Cissar lift resets.
        presenter_.mapPicture.visible = false;
        state_.cissarSwitch = 0;
    }
    if (link.build) link.build(tables_);
    presenter_.ShowNode(link.arrival);
}

void GameWindow::OpenJournal(int journal) {
    if (journal == 6) state_.finalJournalRead = kTrue;
    if (journal == 5) sound_.LoadSound(kMusicNoirasJournal);
    if (journal == 6) sound_.LoadSound(kMusicFinalJournal);
    form.Hide();
    if (hooks_.openJournal) hooks_.openJournal(journal);
}

}  // namespace vaskar
