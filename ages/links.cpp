// The links between ages: the code, the linking effect, the music of the age
// linked to, its builder and the node of arrival.
#include "ages/builders.h"

namespace vaskar {

namespace {
constexpr std::int16_t kLinkEffect = 1;
}  // namespace

LinkTable AgeLinks() {
    return {
        // code  effect       music  builder         arrival
        {900, kLinkEffect, 2, BuildVaskarAge, 17},  // back to the library of the starting age
        {903, kLinkEffect, 5, BuildCissarAge, 0},  // book 4: the Cissar age
        {904, kLinkEffect, 6, BuildTaigaAge, 0},   // book 1: the Taiga age
    };
}

}  // namespace vaskar
