// The action codes: what a hotspot (or an answer) asks for. Codes 0..799 and
// every code without a row of its own present a node of the current age.
#include "ages/builders.h"
#include "engine/game.h"
#include "engine/game_window.h"
#include "engine/sound_table.h"

namespace vaskar {

namespace {
// Shows `ifOff` while the flag is off, `ifOn` once it is on.
std::int16_t Pick(std::int16_t flag, std::int16_t ifOff, std::int16_t ifOn) { return flag == 0 ? ifOff : ifOn; }
}  // namespace

void GameWindow::SCase() {
    DataModule& data = game_.data();
    const std::int16_t code = actionCode;

    if (code >= 800 && code <= 899) {  // present a node without its sound
        data.nodeSoundEnabled = kFalse;
        ShowNode(static_cast<std::int16_t>(code - 800));
        data.nodeSoundEnabled = kTrue;
        return;
    }

    switch (code) {
        case 900:  // link back to the library of the starting age
            LoadSound(kSoundLink);
            LoadSound(kSoundVaskar);
            imgGaelinMap.visible = false;
            cissarSwitch = 0;
            BuildVaskarAge(data);
            ShowNode(17);
            return;
        case 907:
            imgGaelinMap.visible = true;
            ShowNode(1);
            return;
        case 908: ShowNode(Pick(gaelinSwitch, 2, 3)); return;
        case 909: ShowNode(Pick(gaelinSwitch, 9, 10)); return;
        case 910: ShowNode(Pick(gaelinSwitch, 11, 12)); return;
        case 911: ShowNode(Pick(gaelinSwitch, 20, 21)); return;
        case 912:
            gaelinSwitch = static_cast<std::int16_t>(~gaelinSwitch);
            ShowNode(Pick(gaelinSwitch, 20, 21));
            return;
        case 913: ShowNode(Pick(cissarSwitch, 7, 8)); return;
        case 914: ShowNode(Pick(cissarSwitch, 11, 12)); return;
        case 915:
            cissarSwitch = static_cast<std::int16_t>(~cissarSwitch);
            ShowNode(Pick(cissarSwitch, 11, 12));
            return;
        case 916: ShowNode(Pick(taigaSwitch, 19, 20)); return;
        case 917:
            taigaSwitch = static_cast<std::int16_t>(~taigaSwitch);
            ShowNode(Pick(taigaSwitch, 19, 20));
            return;
        case 918: ShowNode(Pick(alevSwitch, 4, 5)); return;
        case 919: ShowNode(Pick(alevSwitch, 12, 13)); return;
        case 920:
            alevSwitch = static_cast<std::int16_t>(~alevSwitch);
            ShowNode(15);
            return;
        case 921: ShowNode(Pick(alevSwitch, 19, 20)); return;
        case 922: ShowNode(Pick(alevSwitch, 14, 15)); return;
        case 923: ShowNode(Pick(hasKey, 22, 36)); return;
        case 924: ShowNode(Pick(hasKey, 18, 37)); return;
        case 925:
            hasKey = kTrue;
            imgKey.visible = true;
            ShowNode(38);
            return;
        case 926: ShowNode(Pick(hasKey, 16, 35)); return;
        case 927:
            LoadSound(kSoundLink);
            LoadSound(17);
            imgKey.visible = false;
            ShowNode(39);
            return;
        case 929:
            imgWereld.SetPicture(nullptr);
            GameOver();
            return;
        case 930:
            // Behind the nara door lies the last scene, built with the
            // conversation; until then the door stays shut.
            if (finalJournalRead == 0) ShowNode(32);
            return;
        case 931:
            imgWereld.SetPicture(nullptr);
            TheEnd();
            return;
        case 932:
            form.Close();
            return;
        case 933:
            LoadSound(11);
            ShowNode(18);
            return;
        case 935:
            LoadSound(hasKey == kTrue ? 15 : 16);
            ShowNode(1);
            return;
        default:
            break;
    }

    // Codes that link to the other ages (901..906, 928), play sequences (934,
    // 950..959), open conversations (960..979) or journals (991..996) arrive
    // with those parts of the game; until then the click does nothing.
    if ((code >= 901 && code <= 906) || code == 928 || code == 934 || (code >= 950 && code <= 979) ||
        (code >= 991 && code <= 996)) {
        return;
    }
    ShowNode(code);
}

}  // namespace vaskar
