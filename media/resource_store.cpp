/*
 * Serves resources out of a ZIP archive held in memory. The constructor walks the entry names once
 * and maps each usable TYPE/NAME key to its archive position; lookups go through that map, and the
 * data is unpacked afresh on each request. The map does not change after construction, so pointers
 * into it stay valid as long as the store.
 */
#include "media/resource_store.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace vaskar {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The constructor and Lookup both build their keys here, which is what makes the comparison ignore
// case.
std::string Key(std::string_view type, std::string_view name) { return Upper(type) + "/" + Upper(name); }

}  // namespace

// Discarding closes the archive without trying to write anything back.
void ResourceStore::ZipCloser::operator()(zip* archive) const { zip_discard(archive); }

ResourceStore::ResourceStore(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it still belongs to the caller and is read again
    // on later lookups.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return;
    }
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!opened) {
        // Only a successful open takes over the source; after a failed one it must be freed here.
        zip_source_free(source);
        return;
    }
    archive_.reset(opened);

    const zip_int64_t count = zip_get_num_entries(opened, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(opened, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!raw) continue;
        const std::string_view name(raw);
        const auto first = name.find('/');
        const auto second = first == std::string_view::npos ? first : name.find('/', first + 1);
        // Exactly two slashes are accepted. "CUSTOM/1033/PAGE1" has them at 6 and 11, giving the
        // key "CUSTOM/PAGE1"; names with fewer or more are skipped.
        if (second == std::string_view::npos || name.find('/', second + 1) != std::string_view::npos) continue;
        const auto type = name.substr(0, first);
        const auto entry = name.substr(second + 1);
        if (type.empty() || entry.empty()) continue;
        // emplace keeps an existing key, so when two languages hold the same type and name, the
        // one earlier in the archive wins.
        index_.emplace(Key(type, entry), Entry{static_cast<std::uint64_t>(i)});
    }
}

ResourceStore::~ResourceStore() = default;

std::vector<ResourceStore::Id> ResourceStore::Entries() const {
    std::vector<std::pair<std::uint64_t, Id>> ordered;
    for (const auto& [key, entry] : index_) {
        const auto slash = key.find('/');
        ordered.push_back({entry.index, {key.substr(0, slash), key.substr(slash + 1)}});
    }
    // The map iterates in key order; sorting by position restores the archive's order.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Id> ids;
    for (auto& [index, id] : ordered) ids.push_back(std::move(id));
    return ids;
}

const ResourceStore::Entry* ResourceStore::Lookup(std::string_view type, std::string_view name) const {
    const auto it = index_.find(Key(type, name));
    return it == index_.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::uint8_t>> ResourceStore::Find(std::string_view type, std::string_view name) const {
    const Entry* entry = Lookup(type, name);
    if (!entry) return std::nullopt;
    zip_stat_t stat;
    // The claimed size is checked before the buffer is allocated, so a damaged entry cannot demand
    // a huge one.
    if (zip_stat_index(archive_.get(), entry->index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > kMaxResourceBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    zip_file_t* file = zip_fopen_index(archive_.get(), entry->index, 0);
    if (!file) return std::nullopt;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    zip_fclose(file);
    // A short read counts as a miss, so callers do not receive a partly filled buffer.
    if (done != bytes.size()) return std::nullopt;
    return bytes;
}

std::optional<std::string> ResourceStore::String(int number) const {
    auto bytes = Find("STRING", std::to_string(number));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace vaskar
