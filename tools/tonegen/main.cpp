// tonegen: writes the placeholder music and sound effects.
//
//     tonegen OUTDIR
//
// Writes the 18 music loops (.mp3) and 4 effects (.wav) into OUTDIR,
// each replaced atomically. Exit status 1 on any failure.
#include <exception>
#include <filesystem>
#include <iostream>

#include "sound_file.h"
#include "sound_set.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tonegen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out_dir = argv[1];
    try {
        std::filesystem::create_directories(out_dir);
        for (const auto& sound : vaskar::tonegen::placeholder_sounds()) {
            vaskar::tonegen::write_sound(out_dir / sound.file_name, sound.render());
        }
    } catch (const std::exception& e) {
        std::cerr << "tonegen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
