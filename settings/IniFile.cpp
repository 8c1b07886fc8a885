/*
 * Serves typed reads and writes of INI settings from a document loaded on first use. A write
 * changes that document at once, so later reads see it, and is also queued in Pending; the disk
 * changes only in UpdateFile. That call replays the queue onto a fresh reading of the file,
 * replaces the file, and keeps the result as the new document.
 */
#include "settings/IniFile.h"

#include "platform/Exceptions.h"
#include "settings/AtomicFileReplace.h"
#include "settings/IniValueRules.h"
#include "settings/RegularFileRead.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

TIniFile::TIniFile(std::string fileName) : Path(std::move(fileName)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) {
    auto raw = Loaded().RawValue(section, key);
    return raw ? IniStringValue(*raw) : std::string(fallback);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t fallback) {
    return IniIntegerOr(ReadString(section, key, ""), fallback);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) {
    return IniBoolOr(ReadString(section, key, ""), fallback);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // A line break would split the value into further lines, which could read as keys or sections.
    // The check comes first, so a refused value changes neither the document nor the queue.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        FailWrite("the value of " + std::string(key) + " holds a line break");
    }
    Loaded().SetValue(section, key, value);
    Pending.push_back({std::string(section), std::string(key), std::string(value)});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

// The writes go onto the file as it is now, so lines another program added
// since the first read are kept too.
void TIniFile::UpdateFile() {
    std::error_code error;
    bool isFile = fs::is_regular_file(Path, error);
    auto current = ReadWholeFile(Path);
    // A missing file starts an empty document, while a regular file that cannot be read stops the
    // update.
    if (isFile && !current) {
        FailWrite("the file cannot be read, so its other lines could not be kept");
    }
    TIniDocument document(current.value_or(""));
    // Replayed in the order written, so for a key set to 1 and then 2 the file ends with 2.
    for (const auto& write : Pending) {
        document.SetValue(write.Section, write.Key, write.Value);
    }
    try {
        ReplaceFileAtomically(Path, document.Text());
    } catch (const fs::filesystem_error& failure) {
        FailWrite(failure.code().message());
    }
    // Reached only after the replacement succeeded; after a failure the queue is still there for
    // another UpdateFile.
    Document = std::move(document);
    Pending.clear();
}

// Anything but a regular file of sane size reads as a missing file, so that a
// FIFO cannot block the start and a link to a device cannot fill the memory.
TIniDocument& TIniFile::Loaded() {
    if (!Document) {
        TRegularFileRead read = ReadRegularFile(Path, SettingsFileSizeLimit);
        if (!read.Refusal.empty()) {
            std::cerr << "The settings file " << Path << " is read as missing: " << read.Refusal
                      << '\n';
        }
        Document.emplace(read.Text.value_or(""));
    }
    return *Document;
}

void TIniFile::FailWrite(std::string_view reason) const {
    throw EIniFileException("Unable to write to " + Path + " (" + std::string(reason) + ")");
}
