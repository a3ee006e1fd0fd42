// The resource archive reader over any bytes: reading the index, listing the
// entries, and reading every entry and the journal page counts back.
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/resource_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vaskar::ResourceStore store(std::span<const std::uint8_t>(data, size));
    for (const auto& id : store.Entries()) (void)store.Find(id.type, id.name);
    for (int number = 0; number <= 8; ++number) (void)store.String(number);
    (void)store.Find("custom", "vaskarlinkimage");
    return 0;
}
