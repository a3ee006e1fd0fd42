// vaskar-headless SCRIPT [-- WORD...]: plays the game from a script, without
// a display, and prints the trace on standard output.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/script_runner.h"

int main(int argc, char** argv) {
    if (argc < 2 || (argc > 2 && std::string(argv[2]) != "--")) {
        std::cerr << "usage: vaskar-headless SCRIPT [-- WORD...]\n";
        return 2;
    }
    std::string commandLine;
    for (int i = 3; i < argc; ++i) {
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += argv[i];
    }
    const std::string path = argv[1];
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            std::cerr << "vaskar-headless: cannot read " << path << '\n';
            return 2;
        }
    }
    std::vector<vaskar::ScriptCommand> commands;
    if (auto error = vaskar::ParseScript(path == "-" ? std::cin : file, commands)) {
        std::cerr << path << ":" << error->line << ": " << error->message << '\n';
        return 3;
    }
    return vaskar::RunScript(commands, commandLine, std::cout);
}
