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
        {905, kLinkEffect, 7, BuildAlevAge, 0},     // the fifth book: the Alev age
        {906, kLinkEffect, 8, BuildStoreAge, 0},    // the sixth book: the Storeroom age
        // Enabled when the Elanif age lands:
        // {928, kLinkEffect, 9, BuildElanifAge, 0},  // the Storeroom's black book: the Elanif age
    };
}

}  // namespace vaskar
