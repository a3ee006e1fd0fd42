// Carrying out an action code: the move it stands for (see action.h), with
// the music, effects and small pictures that go with some of them.
#include "engine/action.h"
#include "engine/game_window.h"
#include "engine/sound_manager.h"
#include "engine/sound_table.h"

namespace vaskar {

// Works in three steps: resolve the code against the current state, apply the extras tied to
// certain codes, then store the new state and make the move. The switch looks at the code as
// given, not at the one a row leads to, so a row that leads to 995 does not trigger the case for
// 995.
void GameWindow::Dispatch(std::int16_t code) {
    const Action action = ResolveAction(code, state_, links_);

    switch (code) {
        case 907: presenter_.mapPicture.visible = true; break;
        case 925: presenter_.keyPicture.visible = true; break;
        case 927:  // the book that is no way home
            sound_.LoadSound(kSoundLink);
            sound_.LoadSound(kSoundAmerak);
            presenter_.keyPicture.visible = false;
            break;
        case 933: sound_.LoadSound(kSoundKaastor); break;
        case 934: sound_.LoadSound(kSoundGeairramOpen); break;
        // state_ is still the one from before this code, so the choice depends on the key as held
        // on arrival here, whatever the action changes.
        case 935: sound_.LoadSound(state_.hasKey == kTrue ? kSoundFinalKey : kSoundFinalNoKey); break;
        case 995: sound_.LoadSound(kSoundNoirasJournal); break;
        case 996: sound_.LoadSound(kSoundFinalJournal); break;
        default: break;
    }
    // Stored before the move, so whatever the move sets off finds the new state.
    state_ = action.state;

    using Kind = Action::Kind;
    switch (action.kind) {
        case Kind::Nothing: return;
        case Kind::Node: presenter_.ShowNode(action.index); return;
        case Kind::SilentNode: presenter_.ShowNode(action.index, NodeSound::Skip); return;
        case Kind::Sequence: sequences_.Start(action.index); return;
        case Kind::Dialogue: conversation_.Open(action.index); return;
        case Kind::Journal:
            // The game window goes before the journal hook is called; the hook is optional.
            form.Hide();
            if (hooks_.openJournal) hooks_.openJournal(action.index);
            return;
        case Kind::Link: FollowLink(*action.link); return;
        case Kind::GameOver:
            presenter_.ClearPicture();
            ShowEndPicture(gameOverPicture_, events_.gameOver);
            return;
        case Kind::TheEnd:
            presenter_.ClearPicture();
            ShowEndPicture(endPicture_, events_.theEnd);
            return;
        case Kind::Leave: form.Close(); return;
    }
}

// The order matters at the end: the builder replaces the tables first, because arrival is a node
// number in the new age. A link without a builder stays with the current tables.
void GameWindow::FollowLink(const LinkRow& link) {
    sound_.LoadSound(link.effect);
    if (link.music) sound_.LoadSound(*link.music);
    // Home again: the Gaelin map stays behind.
    if (link.code == kLinkHome) presenter_.mapPicture.visible = false;
    if (link.build) link.build(tables_);
    presenter_.ShowNode(link.arrival);
}

}  // namespace vaskar
