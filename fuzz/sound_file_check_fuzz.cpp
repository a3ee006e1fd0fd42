// The sound loader's checks over any bytes, as music and as an effect: a
// file they let through lies within the bounds they promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "media/sound_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (auto use : {vaskar::SoundUse::Music, vaskar::SoundUse::Effect}) {
        const auto problem = vaskar::SoundFileProblem(bytes, use);
        if (!problem && vaskar::SoundSizeProblem(size, use)) std::abort();
    }
    return 0;
}
