// soundtable LIST DIR
//
// Writes the engine's sound table (DIR/engine/sound_list.inc) and its named
// constants (DIR/engine/sound_names.inc) from the list of numbered sounds,
// resources/sounds.txt. A file whose text would not change is left as it
// is, so that nothing that includes it is compiled again.
#include <filesystem>
#include <iostream>
#include <span>
#include <string>

#include "tools/common/atomic_file.h"
#include "tools/common/sound_list.h"
#include "tools/common/source_lines.h"

namespace {

namespace fs = std::filesystem;

void WriteIfChanged(const fs::path& file, const std::string& text) {
    std::error_code error;
    if (fs::is_regular_file(file, error) && vaskar::tools::ReadTextFile(file) == text) return;
    fs::create_directories(file.parent_path());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    vaskar::tools::WriteFileAtomically(file, std::span(bytes, text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundtable LIST DIR\n";
        return 2;
    }
    try {
        const auto sounds = vaskar::tools::ReadSoundList(argv[1]);
        const fs::path engine = fs::path(argv[2]) / "engine";
        WriteIfChanged(engine / "sound_list.inc", vaskar::tools::EngineSoundRows(sounds));
        WriteIfChanged(engine / "sound_names.inc", vaskar::tools::EngineSoundNames(sounds));
    } catch (const std::exception& e) {
        std::cerr << "soundtable: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
