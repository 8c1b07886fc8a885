#pragma once

// File-name, conversion, command-line and random-number routines.

#include <cstdint>
#include <string>

// A regular file exists at `path` (folders and empty names do not count).
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Decimal with an optional sign, surrounding blanks allowed; raises EConvertError.
int StrToInt(const std::string& text);
int StrToIntDef(const std::string& text, int fallback);
std::string IntToStr(long long value);
std::string AnsiLowerCase(const std::string& text);
std::string AnsiUpperCase(const std::string& text);
// Up to and including the last path delimiter.
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);
// The extension with its dot, or empty.
std::string ExtractFileExt(const std::string& path);
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// The program's arguments: ParamStr(0) is the program; a missing one is empty.
void SetCommandLine(int argc, const char* const* argv);
std::string ParamStr(int index);
int ParamCount();

// The generator state; Randomize seeds it from the time of day.
extern std::uint32_t RandSeed;
void Randomize();
// 0 <= result < range (0 when range <= 0).
int Random(int range);
