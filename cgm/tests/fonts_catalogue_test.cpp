// The stroke-font catalogue over font directories and caches made for each test.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cgm/fonts/ytxtutil.h"
#include "common/tests/temp_name_cases.h"
#include "fonts_test_support.h"

namespace {

using fonts_test::FontData;
using fonts_test::FontDirs;
using fonts_test::ReadFile;
using fonts_test::SetAge;
using fonts_test::WriteFile;

using Fonts = std::vector<std::pair<int, std::string>>;

// A message of the form prefix, source line number, "]".
::testing::AssertionResult Bracketed(const std::string& message, const std::string& prefix)
{
    const std::string line = message.substr(std::min(prefix.size(), message.size()));
    if (message.compare(0, prefix.size(), prefix) == 0 && line.size() > 1 && line.back() == ']' &&
        line.find_first_not_of("0123456789") == line.size() - 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << message << "' is not '" << prefix << "<line>]'";
}

Fonts Listed(const cgm::FONT_DATA& data)
{
    Fonts fonts;
    for (int i = 0; i < cgm::kMaxFonts && data.fontNames[i]; ++i) fonts.emplace_back(data.fontNumbers[i], data.fontNames[i]);
    return fonts;
}

class FontCatalogue : public FontDirs {
protected:
    // Writes two fonts and an alias and fills a cache from them; the cache is then made a
    // minute old, so that whatever a test changes afterwards is newer.
    void MakeCache()
    {
        WriteFont(101, "Alpha");
        WriteFont(102, "Beta");
        WriteAliases("Arial = Beta\n");
        ASSERT_EQ(Listed(*Load()), (Fonts{{101, "Alpha"}, {102, "Beta"}}));
        ASSERT_EQ(result_, 0) << message_;
        SetAge(AliasPath(), -120);
        SetAge(prg_, -120);
        SetAge(CachePath(), -60);
    }
    // Renames font 101 inside its file: the directory does not change, so only a rebuild
    // from the directory shows the new name.
    void RenameFontInPlace() const
    {
        std::fstream file(prg_ + "yfont101.font", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(cgm::font_format::kNameOffset);
        file.write("Gamma", 6);
    }
    std::string NameOf101() { return Listed(*Load())[0].second; }
    // The first line of a cache of the font directory: the fonts heading, the directory's device
    // and inode numbers and its path.
    std::string Heading() const
    {
        struct stat st {};
        EXPECT_EQ(stat(prg_.c_str(), &st), 0);
        return "%Available Fonts " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + prg_;
    }
};

TEST_F(FontCatalogue, EmptyDirectoryMapsEveryNameToTheDefaultFont)
{
    FontData data = Load();
    EXPECT_EQ(result_, 1);  // no alias file
    EXPECT_TRUE(Bracketed(message_, "Could not open file: " + AliasPath() + ", [alias | "));
    EXPECT_TRUE(Listed(*data).empty());
    EXPECT_EQ(cgm::ReconcileFont(data.get(), "Helvetica"), cgm::kDefaultFont);

    WriteAliases("Helvetica = Sans\n");
    SetAge(CachePath(), -60);
    data = Load();
    EXPECT_EQ(result_, 0) << message_;
    EXPECT_STREQ(data->aliases[0], "Helvetica");
    EXPECT_EQ(cgm::ReconcileFont(data.get(), "Helvetica"), cgm::kDefaultFont);
    EXPECT_EQ(cgm::ReconcileFont(data.get(), ""), cgm::kDefaultFont);
}

TEST_F(FontCatalogue, FontDirectoryMustBeADirectory)
{
    const std::string plain = root_ + "/plain";
    WriteFile(plain, "");
    const struct {
        const char* value;  // of YDNPRG, null: unset
        std::string message;
    } cases[] = {
        {nullptr, "$YDNPRG not set, [ytxtutil | "},
        {"/nonexistent/fonts/", "No such file or directory: /nonexistent/fonts/, [ytxtutil | "},
        {plain.c_str(), plain + " is not a directory, [ytxtutil | "},
    };
    for (const auto& c : cases) {
        if (c.value) setenv("YDNPRG", c.value, 1);
        else unsetenv("YDNPRG");
        FontData data = Load();
        EXPECT_EQ(result_, 2);
        EXPECT_TRUE(Bracketed(message_, c.message));
    }
}

TEST_F(FontCatalogue, ListsFontsInNameOrderWithBuiltInNames)
{
    WriteFont(3726, "Small");
    WriteFont(15002, "ignored");
    WriteFont(15000, "ignored");
    WriteFile(prg_ + "YFONT42.font", fonts_test::FontBytes("Upper Case"));
    WriteFile(prg_ + "notafont", "");
    std::filesystem::create_directory(prg_ + "sub");
    FontData data = Load();
    EXPECT_EQ(Listed(*data), (Fonts{{42, "Upper Case"},
                                    {15000, "NBS Hershey:Cartographic_Roman"},
                                    {15002, "NBS Hershey:Cartographic_Greek"},
                                    {3726, "Small"}}));
    EXPECT_STREQ(data->fuzzNames[1], "NBSHERSHEY:CARTOGRAPHICROMAN");
    EXPECT_STREQ(cgm::ygetenv(), prg_.c_str());
}

TEST_F(FontCatalogue, UnreadableFontFailsTheListing)
{
    WriteFont(1, "One");
    WriteFile(prg_ + "yfont2.font", "short");
    FontData data = Load();
    EXPECT_EQ(result_, 2);
    EXPECT_EQ(message_, "Could not open font file: " + prg_ + "yfont2.font");
    EXPECT_TRUE(Listed(*data).empty());
}

TEST_F(FontCatalogue, AtMost255Fonts)
{
    for (int i = 1; i <= 255; ++i) WriteFont(i, std::to_string(i) + "F");
    FontData data = Load();
    EXPECT_EQ(Listed(*data).size(), 255u);
    SetAge(CachePath(), -60);
    WriteFont(256, "One too many");
    data = Load();
    EXPECT_EQ(result_, 2);
    EXPECT_TRUE(Bracketed(message_, "Number of fonts exceeds: 255, [fonts | "));
    EXPECT_TRUE(Listed(*data).empty());
}

TEST_F(FontCatalogue, AliasLines)
{
    WriteAliases(
        "  Times Roman = Times_Roman_Bold \n"
        "a comment without an equals sign\n"
        "\t = only a name\n"
        "\b = backspace counts as blank\n"
        "no name = \r\n"
        "Key=Value=More\n"
        "x\b = kept\n");
    FontData data = Load();
    ASSERT_EQ(result_, 0) << message_;
    const std::vector<std::vector<std::string>> expected = {
        {"Times Roman", "TIMESROMAN", "Times_Roman_Bold", "TIMESROMANBOLD"},
        {"Key", "KEY", "Value=More", "VALUE=MORE"},
        {"x\b", "X", "kept", "KEPT"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{data->aliases[i], data->fuzzyAliases[i], data->aliasNames[i],
                                            data->fuzzyAliasNames[i]}),
                  expected[i]);
        EXPECT_EQ(data->reconciledIndex[i], -1);  // no fonts
    }
    EXPECT_EQ(data->aliases[3], nullptr);
}

TEST_F(FontCatalogue, Reconciliation)
{
    WriteFont(101, "Courier");
    WriteFont(102, "Mono Font");
    WriteFont(103, "Times_Roman_Long");
    WriteFont(104, "Serif Font");
    WriteAliases(
        "Times = Serif Font\n"
        "Courier = Mono_Font\n"
        "Lost = Qwerty\n"
        "Near = No Such Font\n");
    FontData data = Load();
    ASSERT_EQ(result_, 0) << message_;
    EXPECT_EQ(data->reconciledScore[0], cgm::kExactScore);
    EXPECT_EQ(data->reconciledIndex[0], 3);
    const struct {
        const char* name;
        int font;
    } cases[] = {
        {"Times", 104},             // the alias beats the prefix of font 103
        {"times_roman_long", 103},  // a font's own name, fuzzily
        {"Times-Roman", 103},       // prefix of font 103 outscores the alias "Times"
        {"Courier", 102},           // an exact alias outranks an exact font name
        {"Mono Font", 102},
        {"Lost", cgm::kDefaultFont},  // an alias whose name matches no font
        {"Near", 102},                // an alias whose name is near enough to a font's
        {"Zq", cgm::kDefaultFont},
    };
    for (const auto& c : cases) EXPECT_EQ(cgm::ReconcileFont(data.get(), c.name), c.font) << c.name;
}

TEST_F(FontCatalogue, CacheIsUsedUntilAliasesOrDirectoryChange)
{
    MakeCache();
    RenameFontInPlace();
    EXPECT_EQ(NameOf101(), "Alpha");  // from the cache
    EXPECT_EQ(result_, 0);

    SetAge(AliasPath(), 0);  // touched after the cache was written
    EXPECT_EQ(NameOf101(), "Gamma");

    SetAge(CachePath(), -60);
    WriteFont(50, "Added");
    SetAge(prg_, 0);
    EXPECT_EQ(Listed(*Load()), (Fonts{{101, "Gamma"}, {102, "Beta"}, {50, "Added"}}));

    SetAge(CachePath(), -60);
    std::filesystem::remove(prg_ + "yfont50.font");
    SetAge(prg_, 0);
    EXPECT_EQ(Listed(*Load()), (Fonts{{101, "Gamma"}, {102, "Beta"}}));
}

// A cache names the directory it was made of: it is stale for a directory that replaced that one
// under its path, and for another directory, even when the directory, its alias file and its
// fonts are all older than the cache.
TEST_F(FontCatalogue, CacheOfAnotherDirectoryIsRebuilt)
{
    MakeCache();
    const auto older = [this](const std::string& directory, const std::string& name) {
        std::filesystem::create_directory(directory);
        WriteFile(directory + "yfont101.font", fonts_test::FontBytes(name));
        WriteFile(directory + "font.aliases", "Arial = " + name + "\n");
        for (const char* file : {"yfont101.font", "font.aliases", ""}) SetAge(directory + file, -120);
    };
    std::filesystem::rename(prg_, root_ + "/replaced");
    older(prg_, "Same Path");
    EXPECT_EQ(NameOf101(), "Same Path");

    const std::string other = root_ + "/other/";
    older(other, "Other");
    setenv("YDNPRG", other.c_str(), 1);
    EXPECT_EQ(NameOf101(), "Other");
    EXPECT_EQ(result_, 0) << message_;
}

// The directory's path goes into the cache whole, however long; one that holds a line feed
// cannot be named there, and its cache is never used.
TEST_F(FontCatalogue, CacheOfAnyDirectoryPath)
{
    const struct {
        const char* what;
        std::string path;
        bool cached;
    } cases[] = {
        {"longer than a cache line", root_ + "/" + std::string(150, 'd') + "/" + std::string(150, 'e') + "/", true},
        {"with a line feed", root_ + "/two\nlines/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prg_ = c.path;
        std::filesystem::create_directories(prg_);
        setenv("YDNPRG", prg_.c_str(), 1);
        MakeCache();
        RenameFontInPlace();
        EXPECT_EQ(NameOf101(), c.cached ? "Alpha" : "Gamma");
        EXPECT_EQ(result_, 0) << message_;
    }
}

TEST_F(FontCatalogue, CacheRoundTrip)
{
    MakeCache();
    EXPECT_EQ(ReadFile(CachePath()),
              Heading() + "\nAlpha\nALPHA\n101\nBeta\nBETA\n102\n"
              "%Font Aliases\nArial\nARIAL\nBeta\nBETA\n"
              "%Alias Name Reconciliation\n1\n2147483647\n");
    RenameFontInPlace();
    FontData data = Load();
    EXPECT_EQ(Listed(*data), (Fonts{{101, "Alpha"}, {102, "Beta"}}));
    EXPECT_STREQ(data->fuzzyAliasNames[0], "BETA");
    EXPECT_EQ(data->reconciledIndex[0], 1);
    EXPECT_EQ(cgm::ReconcileFont(data.get(), "Arial"), 102);
}

TEST_F(FontCatalogue, MalformedCachesAreRebuilt)
{
    const std::string heading = Heading() + "\n";
    const std::string fonts = heading + "Alpha\nALPHA\n101\nBeta\nBETA\n102\n";
    const std::string aliases = "%Font Aliases\nArial\nARIAL\nBeta\nBETA\n";
    const std::string reconciliation = "%Alias Name Reconciliation\n";
    const std::string rest = "Alpha\nALPHA\n101\nBeta\nBETA\n102\n" + aliases + reconciliation + "1\n2147483647\n";
    const struct {
        const char* what;
        std::string text;
        bool used;
    } cases[] = {
        {"well-formed", fonts + aliases + reconciliation + "1\n2147483647\n", true},
        {"unreconciled alias", fonts + aliases + reconciliation + "-1\n0\n", true},
        {"index past the fonts", fonts + aliases + reconciliation + "2\n5\n", false},
        {"index below -1", fonts + aliases + reconciliation + "-2\n5\n", false},
        {"index not a whole number", fonts + aliases + reconciliation + "1x\n5\n", false},
        {"score not a number", fonts + aliases + reconciliation + "1\n\n", false},
        {"font number not a whole number", heading + "Alpha\nALPHA\n10 1\n" + aliases + reconciliation + "-1\n0\n", false},
        {"font lines not a multiple of 3", heading + "Alpha\nALPHA\n" + aliases + reconciliation + "-1\n0\n", false},
        {"alias lines not a multiple of 4", fonts + "%A\nArial\nARIAL\nBeta\n" + reconciliation, false},
        {"odd reconciliation lines", fonts + aliases + reconciliation + "1\n", false},
        {"missing section", fonts + aliases, false},
        {"not a cache", "Alpha\n", false},
        {"of no directory", "%Available Fonts\n" + rest, false},
        {"of another directory", "%Available Fonts 1 2 " + root_ + "/other/\n" + rest, false},
        {"of the directory's path alone", "%Available Fonts " + prg_ + "\n" + rest, false},
        {"heading cut", heading.substr(0, heading.size() - 2) + "\n" + rest, false},
        {"more than 255 fonts", [&heading] {
             std::string text = heading;
             for (int i = 0; i < 256; ++i) text += "A\nA\n1\n";
             return text + "%A\n%R\n";
         }(), false},
    };
    MakeCache();
    RenameFontInPlace();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(CachePath(), c.text);
        SetAge(CachePath(), -60);
        EXPECT_EQ(NameOf101(), c.used ? "Alpha" : "Gamma");
        EXPECT_EQ(result_, 0);
    }
}

TEST_F(FontCatalogue, WithoutAliasFileTheCacheHoldsFontsOnly)
{
    WriteFont(101, "Alpha");
    FontData data = Load();
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(ReadFile(CachePath()), Heading() + "\nAlpha\nALPHA\n101\n%Font Aliases\n%Alias Name Reconciliation\n");
    // Later starts read the fonts section alone, even of a cache whose other sections are gone.
    WriteFile(CachePath(), Heading() + "\nCached\nCACHED\n101\n");
    data = Load();
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Listed(*data), (Fonts{{101, "Cached"}}));
}

TEST_F(FontCatalogue, CacheIsReplacedNotWrittenThrough)
{
    WriteFont(101, "Alpha");
    const std::string victim = root_ + "/victim";
    WriteFile(victim, "keep");
    std::filesystem::create_symlink(victim, CachePath());
    const mode_t old = umask(027);
    FontData data = Load();
    umask(old);
    EXPECT_EQ(ReadFile(victim), "keep");
    struct stat st {};
    ASSERT_EQ(lstat(CachePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::filesystem::directory_iterator(home_)->path().filename(), ".fonts.quick");  // no temporary left
}

TEST_F(FontCatalogue, UnwritableCacheIsReportedAndIgnored)
{
    WriteFont(101, "Alpha");
    setenv("HOME", (root_ + "/missing").c_str(), 1);
    testing::internal::CaptureStdout();
    FontData data = Load();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open output file: " + root_ + "/missing/.fonts.quick\n");
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(Listed(*data), (Fonts{{101, "Alpha"}}));
}

TEST_F(FontCatalogue, CacheInTheFontDirectoryStaysFresh)
{
    // The viewer may point HOME and YDNPRG at one directory: writing the cache there must not
    // make the cache look older than the directory.
    setenv("HOME", prg_.c_str(), 1);
    WriteFont(101, "Alpha");
    FontData data = Load();
    RenameFontInPlace();
    EXPECT_EQ(Listed(*Load()), (Fonts{{101, "Alpha"}}));
}

// Caches and converted fonts are replaced through a temporary named after the file, cut to the
// name limit where it must be, and no longer than the file's own name where the system takes
// no longer one: a file whose own name is at the limit, or whose path is a few bytes short of
// PATH_MAX, is replaced too, and no temporary is left beside it.
using ReplacedFile = FontDirs;

TEST_F(ReplacedFile, NamesOfEveryLength)
{
    for (const common::test::TempNameCase& c : common::test::TempNameCases(root_)) {
        SCOPED_TRACE(c.Path().size());
        WriteFile(c.Path(), "old");
        EXPECT_TRUE(cgm::ReplaceFile(c.Path(), "new")) << std::strerror(errno);
        EXPECT_EQ(ReadFile(c.Path()), "new");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.dir), {}), 1);
        std::filesystem::remove(c.Path());
    }
}

}  // namespace
