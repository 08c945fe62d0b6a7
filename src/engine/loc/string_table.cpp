/*
 * Parses CSV text into rows and builds a StringTable from them. ParseCsv walks the text once,
 * character by character, and records the line each row starts on, which FromCsv uses in its error
 * messages. FromCsv takes the locales from the header and gives each key one text per locale, in
 * the same column order. Find relies on that order to turn a locale's position into an index.
 */
#include "engine/loc/string_table.h"

#include <fmt/format.h>

#include "engine/loc/localization_error.h"

namespace orvo {
namespace {

struct Row {
    std::vector<std::string> cells;
    int line = 0;
};

std::vector<Row> ParseCsv(std::string_view text, std::string_view source) {
    // Left in place, the byte order mark would start the first cell, and a quote after it would be
    // taken as plain text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<Row> rows;
    Row row{{}, 1};
    std::string cell;
    int line = 1;
    bool quoted = false;
    bool cellStarted = false;
    int quoteLine = 0;
    auto endCell = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        // An empty line yields one empty cell and is dropped; a line with just a comma has two and
        // is kept.
        const bool blank = row.cells.size() == 1 && row.cells[0].empty();
        if (!blank) {
            rows.push_back(std::move(row));
        }
        // The line feed has been counted before endRow runs, so the new row carries its own
        // starting line.
        row = Row{{}, line};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted cell just at the start of a cell; in ab"c it is an ordinary
        // character.
        if (c == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
            quoteLine = line;
        } else if (c == ',') {
            endCell();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        } else if (c == '\n') {
            ++line;
            endRow();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        throw LocalizationError(fmt::format("{}:{}: a quoted cell is not closed.", source, quoteLine));
    }
    // The last row may lack a line break. After a trailing comma, row.cells is not empty, so the
    // final empty cell is kept.
    if (cellStarted || !row.cells.empty()) {
        endRow();
    }
    return rows;
}

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

StringTable StringTable::FromCsv(std::string name, std::string_view text, std::string_view source) {
    std::vector<Row> rows = ParseCsv(text, source);
    if (rows.empty() || rows[0].cells.size() < 2) {
        throw LocalizationError(
            fmt::format("{}:1: the header must name the key column and at least one locale.", source));
    }
    StringTable table;
    table._name = std::move(name);
    for (std::size_t column = 1; column < rows[0].cells.size(); ++column) {
        std::string code = Trim(rows[0].cells[column]);
        if (code.empty()) {
            throw LocalizationError(fmt::format("{}:1: column {} names no locale.", source, column + 1));
        }
        table._locales.push_back(std::move(code));
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        Row& row = rows[r];
        if (row.cells.size() > table._locales.size() + 1) {
            throw LocalizationError(fmt::format("{}:{}: the row has {} cells, the header {}.", source,
                                                row.line, row.cells.size(), table._locales.size() + 1));
        }
        std::string key = Trim(row.cells[0]);
        if (key.empty()) {
            throw LocalizationError(fmt::format("{}:{}: the row has no key.", source, row.line));
        }
        // Short rows are filled with empty texts so that Find can index any column: under
        // Key,en,de the row A,Hi becomes Hi and an empty text.
        row.cells.resize(table._locales.size() + 1);
        std::vector<std::string> texts(row.cells.begin() + 1, row.cells.end());
        if (!table._rows.emplace(key, std::move(texts)).second) {
            throw LocalizationError(fmt::format("{}:{}: the key '{}' appears twice.", source, row.line, key));
        }
        table._keys.push_back(std::move(key));
    }
    return table;
}

// The view points into the table's own string, so it must not outlive the table.
std::optional<std::string_view> StringTable::Find(std::string_view key, std::string_view locale) const {
    auto row = _rows.find(std::string(key));
    if (row == _rows.end()) {
        return std::nullopt;
    }
    auto column = std::find(_locales.begin(), _locales.end(), locale);
    if (column == _locales.end()) {
        return std::nullopt;
    }
    const std::string& text = row->second[static_cast<std::size_t>(column - _locales.begin())];
    if (text.empty()) {
        return std::nullopt;
    }
    return std::string_view(text);
}

}  // namespace orvo
