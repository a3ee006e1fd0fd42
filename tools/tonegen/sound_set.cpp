#include "sound_set.h"

#include "effects.h"
#include "music.h"
#include "sound_file.h"
#include "source_lines.h"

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

const std::map<std::string, SoundMaker, std::less<>>& sound_makers() {
    static const auto makers = [] {
        std::map<std::string, SoundMaker, std::less<>> all;
        for (const auto& [file_name, piece] : pieces) {
            all.emplace(file_name, SoundMaker{tools::SoundPlayer::Music, [piece = piece] { return render_music(piece); }});
        }
        all.emplace("LinkSound.wav", SoundMaker{tools::SoundPlayer::Effect, render_link_whoosh});
        all.emplace("DoorClick.wav", SoundMaker{tools::SoundPlayer::Effect, render_door_click});
        all.emplace("PageTurn.wav", SoundMaker{tools::SoundPlayer::Effect, render_page_turn});
        all.emplace("DoorClose.wav", SoundMaker{tools::SoundPlayer::Effect, render_door_close});
        return all;
    }();
    return makers;
}

std::vector<PlaceholderSound> placeholder_sounds(const std::vector<tools::ListedSound>& list,
                                                 const std::string& source) {
    std::vector<PlaceholderSound> sounds;
    for (const auto& listed : list) {
        if (listed.player == tools::SoundPlayer::None) {
            continue;
        }
        const auto maker = sound_makers().find(listed.file_name);
        if (maker == sound_makers().end()) {
            throw tools::ParseError(source, listed.line, "tonegen has no sound for " + listed.file_name);
        }
        if (maker->second.player != listed.player) {
            const bool music = maker->second.player == tools::SoundPlayer::Music;
            throw tools::ParseError(source, listed.line,
                                    listed.file_name + " is made as " + (music ? "music" : "an effect") +
                                        ", but listed for the " + (music ? "effect" : "music") + " player");
        }
        sounds.push_back({listed.file_name, maker->second.render});
    }
    return sounds;
}

void write_listed_sounds(const std::filesystem::path& list_path, const std::filesystem::path& out_dir) {
    // Everything is checked before the first file is written.
    const auto sounds = placeholder_sounds(tools::read_sound_list(list_path), list_path.string());
    std::filesystem::create_directories(out_dir);
    for (const auto& sound : sounds) {
        write_sound(out_dir / sound.file_name, sound.render());
    }
}

}  // namespace vaskar::tonegen
