#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ReportEntry.h"

namespace Tools::Levels {

// The figures of an earlier report, kept in its folder as figures.json, so a report of a list where
// few levels changed measures only those. A figure is used again only for a level with the same board,
// presets and moves, measured by the same meter and solver budget (`Method`); anything else in the
// file, or a file that cannot be read, is ignored and measured afresh.
class StoredFigures {
public:
    static constexpr const char* FileName = "figures.json";
    // A larger file is not read: 10,000 levels of figures stay far below it.
    static constexpr std::uintmax_t MostBytes = 32u * 1024u * 1024u;

    explicit StoredFigures(std::string method);
    ~StoredFigures();

    // Reads the folder's file; a missing or unusable one leaves nothing stored.
    void Load(const std::filesystem::path& folder);
    // Fills the solver's and the meter's findings of `entry` from the stored ones; false when none fit.
    bool Fill(ReportEntry& entry) const;
    void Keep(const ReportEntry& entry);
    bool Save(const std::filesystem::path& folder) const;

    static std::string KeyOf(const Engine::Storage::JsonView& level);

private:
    std::string method;
    // The stored figures by level key, as figures.json holds them.
    struct Figures;
    std::unique_ptr<Figures> stored;
};

}  // namespace Tools::Levels
