/*
 * Shows numbered page pictures from the resource store in a window of its own. Open checks the
 * page count and resets the state, Turn moves within that count, and both go through ShowPage to
 * load the picture and report it. The journal number, current page and page count are the shared
 * state, and the visibility of the two turning buttons follows from them. The leave button and a
 * close request both end in Leave.
 */
#include "frontend/journal_viewer.h"

#include <charconv>
#include <string>

#include "engine/sound_manager.h"
#include "engine/sound_table.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace vaskar {

namespace {

constexpr int kJournalWidth = 11760;  // 784 px
constexpr int kJournalHeight = 8100;  // 540 px
constexpr int kJournalOuterHeight = 8130;
constexpr int kJournals = 6;

Control& PageButton(Window& window, const ResourceStore& store, const char* name, const char* face, int left) {
    Control& button = window.Add(ControlKind::PictureButton, name);
    button.Move(left, 7560, 2235, 375);
    button.picture = FindPicture(store, face);
    button.handPointer = true;
    button.visible = true;
    return button;
}

// The whole number a page-count entry starts with; 0 when there is none.
int PageCount(const ResourceStore& store, int journal) {
    // Journal 3 reads entry 4. Parsing stops at the first character that is no digit, so "12
    // pages" gives 12; empty text, a leading space or a number too large for int gives 0.
    const auto text = store.String(journal + 1);
    int count = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), count).ec != std::errc()) return 0;
    return count;
}

}  // namespace

JournalViewer::JournalViewer(System& system, const ResourceStore& store, SoundManager& sound,
                             std::function<void()> onLeave, std::function<void(int, int)> pageShown)
    : window(system, "journal", "The Journals", kJournalWidth, kJournalHeight),
      pagePicture_(window.Add(ControlKind::Picture, "pagePicture")),
      previousButton_(PageButton(window, store, "previousButton", "JRNLAST", 240)),
      leaveButton_(PageButton(window, store, "leaveButton", "JRNLEAVE", 4800)),
      nextButton_(PageButton(window, store, "nextButton", "JRNNEXT", 9360)),
      system_(system),
      store_(store),
      sound_(sound),
      onLeave_(std::move(onLeave)),
      pageShown_(std::move(pageShown)) {
    window.outerHeight = kJournalOuterHeight;
    window.icon = FindPicture(store, "ICON");
    pagePicture_.Move(0, 0, 11760, 7410);
    pagePicture_.border = true;
    pagePicture_.visible = true;
    // PageButton makes every button visible, so this one is hidden again: no page comes before the
    // first.
    previousButton_.visible = false;

    window.onLoad = [this] { OnLoad(); };
    window.onKeyDown = [this](int vk, bool) {
        if (vk == vk::kS) sound_.ToggleSound();
    };
    window.onCloseRequest = [this] {
        Leave();
        return true;
    };
    previousButton_.onClick = [this] { Turn(-1); };
    nextButton_.onClick = [this] { Turn(+1); };
    leaveButton_.onClick = [this] { Leave(); };
}

void JournalViewer::OnLoad() {
    const ScreenSize screen = system_.Screen();
    // Uses the outer height set in the constructor: on a screen 11520 high, top is (11520 - 8130)
    // / 2 - 200 = 1495.
    window.top = (screen.height - window.outerHeight) / 2 - 200;
    window.left = (screen.width - window.outerWidth) / 2;
}

bool JournalViewer::Open(int journal) {
    const int count = journal >= 1 && journal <= kJournals ? PageCount(store_, journal) : 0;
    // Returns before any state changes, so a refused journal leaves the one opened earlier, with
    // its page and buttons, as it was.
    if (count < 1) return false;
    window.Show();
    previousButton_.visible = false;
    nextButton_.visible = false;
    journalNumber_ = journal;
    pageCount_ = count;
    currentPage_ = 1;
    if (pageCount_ > 1) nextButton_.visible = true;
    // The first page comes up without the page-turn effect; only Turn asks for it.
    ShowPage(false);
    return true;
}

void JournalViewer::Turn(int step) {
    const int page = currentPage_ + step;
    // Page numbers run from 1 to pageCount_. A step past either end changes nothing and plays no
    // sound, whatever the buttons show.
    if (page < 1 || page > pageCount_) return;
    currentPage_ = page;
    ShowPage(true);
    previousButton_.visible = currentPage_ > 1;
    nextButton_.visible = currentPage_ < pageCount_;
}

void JournalViewer::ShowPage(bool turning) {
    // Journal 2, page 13 gives "journal213". The journal is a single digit, 1 to 6, so two
    // different pages cannot share a name.
    const std::string name = "journal" + std::to_string(journalNumber_) + std::to_string(currentPage_);
    ImagePtr page = LoadResourcePicture(store_, system_, name);
    // Comes after the load, so time spent loading the picture does not fall between the effect and
    // the new page.
    if (turning) sound_.PlaySound(kSoundPageTurn);
    pagePicture_.SetPicture(std::move(page));
    if (pageShown_) pageShown_(journalNumber_, currentPage_);
}

void JournalViewer::Leave() {
    window.Hide();
    if (onLeave_) onLeave_();
}

}  // namespace vaskar
