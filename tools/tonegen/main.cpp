// tonegen: writes the game's music and sound effects.
//
//     tonegen [-j THREADS] LIST MUSIC SOUNDFONT OUTDIR
//     tonegen --report LIST MUSIC SOUNDDIR
//
// Writes exactly the files the sound list LIST names (resources/sounds.txt):
// the music of the book MUSIC (resources/music.txt) played through the
// General MIDI SOUNDFONT as looping .mp3, and the effects as .wav, into
// OUTDIR, each replaced atomically. THREADS defaults to the machine's
// cores. With --report it writes nothing but prints, for every piece the
// list names, what its file under SOUNDDIR measures and what its score
// does. Exit status 1 on any failure, 2 on a usage error.
#include <charconv>
#include <exception>
#include <iostream>
#include <string_view>
#include <thread>

#include "tools/tonegen/report.h"
#include "tools/tonegen/sound_set.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--report") {
        if (argc != 5) {
            std::cerr << "usage: tonegen --report LIST MUSIC SOUNDDIR\n";
            return 2;
        }
        try {
            std::cout << vaskar::tonegen::ReportTable(vaskar::tonegen::ReportPieces(argv[2], argv[3], argv[4]));
        } catch (const std::exception& e) {
            std::cerr << "tonegen: " << e.what() << '\n';
            return 1;
        }
        return 0;
    }
    unsigned threads = std::max(1U, std::thread::hardware_concurrency());
    int first = 1;
    if (argc > 2 && std::string_view(argv[1]) == "-j") {
        const std::string_view word = argv[2];
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), threads);
        if (error != std::errc() || end != word.data() + word.size() || threads == 0) {
            std::cerr << "tonegen: -j wants a number of threads\n";
            return 2;
        }
        first = 3;
    }
    if (argc - first != 4) {
        std::cerr << "usage: tonegen [-j THREADS] LIST MUSIC SOUNDFONT OUTDIR\n";
        return 2;
    }
    try {
        vaskar::tonegen::WriteListedSounds({argv[first], argv[first + 1], argv[first + 2]}, argv[first + 3], threads);
    } catch (const std::exception& e) {
        std::cerr << "tonegen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
