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

#include "archive_contents.h"
#include "catalogue.h"
#include "string_table.h"
#include "zip_writer.h"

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
    const fs::path strings_file = argv[2];
    const fs::path picture_dir = argv[separator + 1];
    const std::vector<fs::path> text_files(argv + separator + 2, argv + argc);
    try {
        const auto pictures = vaskar::tools::read_catalogues(catalogues);
        const auto strings = vaskar::packres::read_string_table(strings_file);
        const auto entries = vaskar::packres::archive_contents(pictures, strings, picture_dir, text_files);
        vaskar::packres::write_zip(output, entries);
    } catch (const std::exception& e) {
        std::cerr << "packres: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
