/*
 * Exposes the resource archive linked into the program as a span between its two boundary symbols,
 * without copying.
 */
#include "media/resource_store.h"

extern "C" {
extern const std::uint8_t vaskar_resources_begin[];
extern const std::uint8_t vaskar_resources_end[];
}

namespace vaskar {

std::span<const std::uint8_t> ResourceStore::EmbeddedArchive() {
    return {vaskar_resources_begin, static_cast<std::size_t>(vaskar_resources_end - vaskar_resources_begin)};
}

}  // namespace vaskar
