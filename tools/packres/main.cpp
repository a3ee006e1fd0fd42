// packres: packs the pictures and the string table into the resource
// archive the game embeds.
//
//     packres OUT.zip STRINGS CATALOGUE... -- PICDIR [TEXTFILE...]
//
// The archive is byte-identical for identical input and replaces OUT.zip
// atomically. Exit status 1 on any failure, with the offending file:line.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/common/catalogue.h"
#include "tools/packres/archive_contents.h"
#include "tools/packres/string_table.h"
#include "tools/packres/zip_writer.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> catalogues;
    int separator = 0;
    for (int i = 3; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            separator = i;
            break;
        }
        catalogues.emplace_back(argv[i]);
    }
    if (argc < 6 || separator == 0 || separator > argc - 2 || catalogues.empty()) {
        std::cerr << "usage: packres OUT.zip STRINGS CATALOGUE... -- PICDIR [TEXTFILE...]\n";
        return 2;
    }
    const fs::path output = argv[1];
    const fs::path stringsFile = argv[2];
    const fs::path pictureDir = argv[separator + 1];
    const std::vector<fs::path> TextFiles(argv + separator + 2, argv + argc);
    try {
        const auto pictures = vaskar::tools::ReadCatalogues(catalogues);
        const auto strings = vaskar::packres::ReadStringTable(stringsFile);
        const auto entries = vaskar::packres::ArchiveContents(pictures, strings, pictureDir, TextFiles);
        vaskar::packres::WriteZip(output, entries);
    } catch (const std::exception& e) {
        std::cerr << "packres: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
