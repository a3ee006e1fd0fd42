// The program's resources: every picture and the string table, packed at build
// time into one ZIP archive that is linked into the executable. Entries are
// named TYPE/LANGUAGE/NAME; a lookup compares type and name without regard to
// case and ignores the language.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace vaskar {

class ResourceStore {
public:
    // Reads the archive's index; `bytes` must outlive the store. A store made
    // from bytes that are not a readable archive is empty: every lookup misses.
    explicit ResourceStore(std::span<const std::uint8_t> bytes);
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // The archive linked into this program.
    static std::span<const std::uint8_t> EmbeddedArchive();

    // A resource's type and name, as stored ("CUSTOM", "VASKARSTART1").
    struct Id {
        std::string type;
        std::string name;
        friend bool operator==(const Id&, const Id&) = default;
    };

    bool Empty() const { return index_.empty(); }
    // Every resource, in the archive's order.
    std::vector<Id> Entries() const;
    std::size_t Count() const { return index_.size(); }

    // The most a resource may hold. Every picture and string of the game is
    // far smaller; an entry that claims more is damaged, and is not read.
    static constexpr std::uint64_t kMaxResourceBytes = 16u << 20;

    // The bytes of a resource, exactly as stored, or nothing.
    std::optional<std::vector<std::uint8_t>> Find(std::string_view type, std::string_view name) const;
    // Entry `number` of the string table, or nothing.
    std::optional<std::string> String(int number) const;

private:
    struct Entry {
        std::uint64_t index;
    };
    struct ZipCloser {
        void operator()(zip* archive) const;
    };
    const Entry* Lookup(std::string_view type, std::string_view name) const;

    std::unique_ptr<zip, ZipCloser> archive_;
    std::map<std::string, Entry> index_;  // "TYPE/NAME" in capitals
};

}  // namespace vaskar
