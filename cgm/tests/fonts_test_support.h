#pragma once
// Shared by the stroke-font tests: a font directory ($YDNPRG) and a home directory ($HOME) made
// fresh for each test, font files of a given name, and a catalogue record freed at the end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cgm/fonts/font_format.h"
#include "cgm/fonts/fontdata.h"

namespace fonts_test {

// The bytes of a font file whose name field holds name; no characters.
inline std::string FontBytes(const std::string& name)
{
    std::string bytes(cgm::font_format::kStrokesOffset, '\0');
    bytes.replace(cgm::font_format::kNameOffset, name.size(), name);
    return bytes;
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Moves a file's modification time by seconds from now, so that tests need not wait for the
// clock to tell two writes apart.
inline void SetAge(const std::string& path, int secondsFromNow)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) + secondsFromNow, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

struct FontDataDeleter {
    void operator()(cgm::FONT_DATA* data) const
    {
        cgm::FreeFontData(data);
        delete data;
    }
};
using FontData = std::unique_ptr<cgm::FONT_DATA, FontDataDeleter>;

// A test with YDNPRG and HOME at fresh directories, both restored afterwards.
class FontDirs : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cgm-fonts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        prg_ = root_ + "/prg/";
        home_ = root_ + "/home";
        std::filesystem::create_directory(prg_);
        std::filesystem::create_directory(home_);
        Keep("YDNPRG", savedPrg_);
        Keep("HOME", savedHome_);
        setenv("YDNPRG", prg_.c_str(), 1);
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override
    {
        Restore("YDNPRG", savedPrg_);
        Restore("HOME", savedHome_);
        std::filesystem::remove_all(root_);
    }

    void WriteFont(int number, const std::string& name) const
    {
        WriteFile(prg_ + "yfont" + std::to_string(number) + ".font", FontBytes(name));
    }
    void WriteAliases(const std::string& text) const { WriteFile(AliasPath(), text); }
    std::string AliasPath() const { return prg_ + "font.aliases"; }
    std::string CachePath() const { return home_ + "/.fonts.quick"; }

    // GetFontData into a fresh record; result and message kept in the test.
    FontData Load()
    {
        FontData data(new cgm::FONT_DATA());
        char text[cgm::kFontMessageSize] = "unset";
        result_ = cgm::GetFontData(data.get(), text);
        message_ = text;
        return data;
    }

    std::string root_;
    std::string prg_;
    std::string home_;
    int result_ = -1;
    std::string message_;

private:
    static void Keep(const char* name, std::unique_ptr<std::string>& saved)
    {
        if (const char* value = std::getenv(name)) saved = std::make_unique<std::string>(value);
    }
    static void Restore(const char* name, const std::unique_ptr<std::string>& saved)
    {
        if (saved) setenv(name, saved->c_str(), 1);
        else unsetenv(name);
    }
    std::unique_ptr<std::string> savedPrg_;
    std::unique_ptr<std::string> savedHome_;
};

}  // namespace fonts_test
