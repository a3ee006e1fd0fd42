// The numbers a world under art/ declares as an array, so a test can hold
// the art to the game's tables.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar::test {

// The whole numbers of "#declare Name = array[N] { a, b, ... }" in the text
// of a world file; throws if the array is missing or holds anything else.
inline std::vector<int> DeclaredNumbers(std::string_view world, const std::string& name) {
    const std::string head = "#declare " + name + " = array[";
    const auto at = world.find(head);
    const auto open = at == std::string_view::npos ? at : world.find('{', at);
    const auto close = open == std::string_view::npos ? open : world.find('}', open);
    if (close == std::string_view::npos) throw std::runtime_error("no array " + name);
    std::vector<int> numbers;
    std::string_view list = world.substr(open + 1, close - open - 1);
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string word(list.substr(0, comma));
        std::size_t used = 0;
        numbers.push_back(std::stoi(word, &used));
        if (word.find_first_not_of(" \t\n", used) != std::string::npos)
            throw std::runtime_error(name + ": not a number: " + word);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return numbers;
}

}  // namespace vaskar::test
