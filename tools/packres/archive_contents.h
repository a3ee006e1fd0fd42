// What goes into the resource archive and under which names:
//   TYPE/LANG/NAME      each catalogued picture file, byte for byte
//   STRING/en-US/NUMBER each string of the string table
//   TEXT/en-US/NAME     each text file, NAME its file name's stem in capitals
// Pictures come first in catalogue order, then the strings in file order,
// then the text files in the order given.
// JPEG and PNG files are stored (they are compressed already), BMP files
// deflated; the strings, a few bytes each, are stored; text files deflated.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/common/catalogue.h"
#include "tools/packres/string_table.h"
#include "tools/packres/zip_writer.h"

namespace vaskar::packres {

// Reads each picture's file from `pictureDir` (NAME plus the format's
// extension) and checks that it starts like a file of that format. Throws
// std::runtime_error naming the catalogue line of a missing or wrong file.
std::vector<ArchiveEntry> ArchiveContents(const std::vector<tools::Picture>& pictures,
                                          const std::vector<StringEntry>& strings,
                                          const std::filesystem::path& pictureDir,
                                          const std::vector<std::filesystem::path>& TextFiles = {});

}  // namespace vaskar::packres
