// tonegen: writes the placeholder music and sound effects.
//
//     tonegen LIST OUTDIR
//
// Writes exactly the files the sound list LIST names (resources/sounds.txt):
// music loops as .mp3 and effects as .wav, into OUTDIR, each replaced
// atomically. Exit status 1 on any failure, 2 on a usage error.
#include <exception>
#include <iostream>

#include "sound_set.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tonegen LIST OUTDIR\n";
        return 2;
    }
    try {
        vaskar::tonegen::write_listed_sounds(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "tonegen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
