#pragma once

#include <array>
#include <string_view>

namespace gpa {

// One entry of the grade-symbol reference window. Its texts are its own,
// worded differently from the remarks that grade evaluation writes.
struct SymbolEntry
{
    std::string_view symbol;
    std::string_view weight;
    std::string_view meaning;
    std::string_view description;
};

// The fifteen symbols in the table's order, "A+" first and "Y" last.
const std::array<SymbolEntry, 15> &SymbolReference();

// The order in which the reference window's chooser lists the symbols.
const std::array<std::string_view, 15> &SymbolChooserOrder();

// The entry whose symbol equals the text exactly, or nullptr.
const SymbolEntry *FindSymbol(std::string_view text);

} // namespace gpa
