/*
 * Checks the string, file name, command line and random number helpers. They are free functions
 * that need no backend, so the tests use plain TEST. The command line and RandSeed are global
 * state that stays set after a test, so each test that depends on them sets them itself.
 */
#include "platform/SysUtils.h"

#include "platform/Exceptions.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(StrToInt, AcceptsDecimalOnly) {
    // Spaces around the number are accepted, spaces inside it are not. The last value is written
    // as a subtraction because 2147483648 doesn't fit an int.
    const std::pair<const char*, int> good[] = {{"1234", 1234},
                                                {"-20", -20},
                                                {"+7", 7},
                                                {" 42 ", 42},
                                                {"2147483647", 2147483647},
                                                {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, value] : good) {
        EXPECT_EQ(StrToInt(text), value) << text;
    }
    // 2147483648 is one more than the largest int and must throw, not wrap round to a negative
    // number.
    for (const char* text : {"", "abc", "12a", "1 2", "-", "2147483648", "/p:1234"}) {
        EXPECT_THROW(StrToInt(text), EConvertError) << text;
    }
    EXPECT_EQ(StrToIntDef("x", 5), 5);
}

TEST(FileNames, SplitAndChange) {
    EXPECT_EQ(ExtractFilePath("/home/u/movies/a.swf"), "/home/u/movies/");
    EXPECT_EQ(ExtractFilePath("a.swf"), "");
    EXPECT_EQ(ExtractFileName("/home/u/movies/a.swf"), "a.swf");
    // The dot belongs to a folder, so the file has no extension; for the same reason ChangeFileExt
    // below appends ".ini" instead of cutting at "/x.d".
    EXPECT_EQ(ExtractFileExt("/home/u.d/movie"), "");
    EXPECT_EQ(ExtractFileExt("/home/u/movie.SWF"), ".SWF");
    EXPECT_EQ(ChangeFileExt("/x/glimmerbox.scr", ".ini"), "/x/glimmerbox.ini");
    EXPECT_EQ(ChangeFileExt("/x.d/glimmerbox", ".ini"), "/x.d/glimmerbox.ini");
    EXPECT_EQ(AnsiLowerCase("/S"), "/s");
    EXPECT_EQ(IntToStr(-25536), "-25536");
}

TEST(FileNames, FileExistsOnlyForFiles) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto file = dir / "glimmer_exists.swf";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the checks.
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file.string()));
    EXPECT_FALSE(FileExists(dir.string()));
    EXPECT_FALSE(FileExists(""));
    std::filesystem::remove(file);
    EXPECT_FALSE(FileExists(file.string()));
}

TEST(CommandLine, ArgumentsFromArgv) {
    const char* argv[] = {"glimmerbox", "/p", "1234"};
    // The count includes the program name, so three entries make two parameters. An index past the
    // end gives an empty string.
    SetCommandLine(3, argv);
    EXPECT_EQ(ParamCount(), 2);
    EXPECT_EQ(ParamStr(1), "/p");
    EXPECT_EQ(ParamStr(2), "1234");
    EXPECT_EQ(ParamStr(3), "");
    // argv[0] is the bare "glimmerbox", so the full path can't be a plain copy of it.
    EXPECT_TRUE(std::filesystem::path(ParamStr(0)).is_absolute()) << "the module's full path";
    SetCommandLine(1, argv);
    EXPECT_EQ(ParamCount(), 0);
}

TEST(Random, SameSeedSameSequenceWithinRange) {
    RandSeed = 12345;
    int first[20];
    for (int& value : first) {
        value = Random(7);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 7);
    }
    // Putting the same seed back must replay the same 20 numbers, so the sequence may depend on
    // nothing but RandSeed and the ranges asked for.
    RandSeed = 12345;
    for (int value : first) {
        EXPECT_EQ(Random(7), value);
    }
    EXPECT_EQ(Random(0), 0);
}

} // namespace
