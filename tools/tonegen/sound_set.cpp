#include "sound_set.h"

#include "effects.h"
#include "music.h"

namespace vaskar::tonegen {

namespace {

struct NamedPiece {
    const char* file_name;
    MusicPiece piece;
};

// Each piece has its own key, scale, pace and tune. The tunes end on a few
// rests so the last notes die away before the loop starts again.
//                          tonic   scale                   timbre         step   melody                      bass
const NamedPiece pieces[] = {
    {"CreditsKey.mp3",    {130.81, Scale::MajorPentatonic, Timbre::Bell,  0.40, "4.5.7.5.4.2.0...",          "0.......3......."}},
    {"Vaskar.mp3",        {146.83, Scale::MinorPentatonic, Timbre::Flute, 0.45, "0..2.3..2.0.....",          "0.......4......."}},
    {"Gaelin.mp3",        {98.00,  Scale::MajorPentatonic, Timbre::Pluck, 0.30, "0.2.4.2.5.4.2.0.1.0.....", "0.......3.......0......."}},
    {"Geairram1.mp3",     {164.81, Scale::MinorPentatonic, Timbre::Bell,  0.50, "0.3.2...4.3.1...",          "0.......2......."}},
    {"Cissar.mp3",        {174.61, Scale::MajorPentatonic, Timbre::Flute, 0.35, "2.4.5...4.2.1.0.....",      "0.........3........."}},
    {"Tiaga.mp3",         {123.47, Scale::MinorPentatonic, Timbre::Bell,  0.42, "5.4...3.2...0...",          "0.......3......."}},
    {"Alev.mp3",          {110.00, Scale::MajorPentatonic, Timbre::Pluck, 0.28, "0.2.4.5.4.2.4.2.0.1.0...", "0.......4.......0......."}},
    {"Storeroom.mp3",     {138.59, Scale::MinorPentatonic, Timbre::Pluck, 0.33, "0..0.2..1..0....",          "0.......0......."}},
    {"Elanif.mp3",        {103.83, Scale::MajorPentatonic, Timbre::Flute, 0.50, "4..5.7..5.4.....",          "0.......3......."}},
    {"Kaastor.mp3",       {155.56, Scale::MinorPentatonic, Timbre::Bell,  0.38, "0.1.3.2.1.0.....",          "0.......1......."}},
    {"Geairram2.mp3",     {164.81, Scale::MajorPentatonic, Timbre::Bell,  0.45, "2.4.5.4.7.5.4...",          "0.......4......."}},
    {"CreditsNokey.mp3",  {110.00, Scale::MinorPentatonic, Timbre::Flute, 0.45, "4.3.2.1.0.......",          "0.......3......."}},
    {"FinalKey.mp3",      {98.00,  Scale::MajorPentatonic, Timbre::Bell,  0.45, "0.2.4.7.9.7.....",          "0.......3......."}},
    {"FinalNokey.mp3",    {92.50,  Scale::MinorPentatonic, Timbre::Flute, 0.50, "2.1.0...1.0.....",          "0.......2......."}},
    {"Amerak.mp3",        {116.54, Scale::MinorPentatonic, Timbre::Pluck, 0.30, "0.2.3.2.0.4.3.1.0.......", "0.......2.......0......."}},
    {"NoirasJournal.mp3", {146.83, Scale::MajorPentatonic, Timbre::Flute, 0.42, "0.4.3.2...1.0...",          "0.......3......."}},
    {"FinalJournal.mp3",  {130.81, Scale::MinorPentatonic, Timbre::Bell,  0.40, "7.5.4.3.2.0.....",          "0.......3......."}},
    {"Launcher.mp3",      {98.00,  Scale::MajorPentatonic, Timbre::Bell,  0.35, "0.4.7.5.4.2.0.......",      "0.........3........."}},
};

}  // namespace

std::vector<PlaceholderSound> placeholder_sounds() {
    std::vector<PlaceholderSound> sounds;
    for (const auto& [file_name, piece] : pieces) {
        sounds.push_back({file_name, [piece = piece] { return render_music(piece); }});
    }
    sounds.push_back({"LinkSound.wav", render_link_whoosh});
    sounds.push_back({"DoorClick.wav", render_door_click});
    sounds.push_back({"PageTurn.wav", render_page_turn});
    sounds.push_back({"DoorClose.wav", render_door_close});
    return sounds;
}

}  // namespace vaskar::tonegen
