// Filling the catalogue from the cache or the font directory, and mapping font names to fonts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cgm/fonts/fontdata.h"
#include "cgm/fonts/ytxtutil.h"

namespace cgm {

int GetFontData(FONT_DATA* data, char* message)
{
    // Emptied first, so that the record can be freed whatever the result.
    ResetFontData(data);
    std::string directory;
    if (!GetVerifyYdnprg(directory, message)) return 2;
    stripSeparator(directory);
    directory += getSeparator();
    set_fontlib(directory.c_str());

    const char* home = std::getenv("HOME");
    const std::string cache = std::string(home ? home : ".") + "/.fonts.quick";
    const std::string aliases = directory + "font.aliases";

    // A cache that can be read is used unless the alias file is newer; a cache of another
    // directory, or of one that a font was added to or removed from since, is stale too.
    const int state = CheckFiles(cache.c_str(), aliases.c_str());
    if ((state == 1 || state == 2) && CacheDescribes(cache.c_str(), directory) &&
        !OlderThan(cache.c_str(), directory.c_str()) && GetFontDataFromFile(data, cache.c_str(), state == 1))
        return 0;

    if (!GetFontList(data->fontNames, data->fontNumbers, data->fuzzNames, directory.c_str(), message)) return 2;
    const int aliasesRead = GetAliases(data->aliases, data->fuzzyAliases, data->aliasNames,
                                       data->fuzzyAliasNames, directory.c_str(), message);
    for (int i = 0; i < kMaxFonts && data->fuzzyAliasNames[i]; ++i)
        data->reconciledScore[i] = Reconcile(data->fuzzyAliasNames[i], data->fuzzNames, &data->reconciledIndex[i]);
    DumpFontData(data, cache.c_str(), directory);
    return aliasesRead ? 0 : 1;
}

void ResetFontData(FONT_DATA* data)
{
    for (int i = 0; i < kMaxFonts; ++i) {
        data->fontNames[i] = data->fuzzNames[i] = nullptr;
        data->aliases[i] = data->fuzzyAliases[i] = data->aliasNames[i] = data->fuzzyAliasNames[i] = nullptr;
        data->fontNumbers[i] = 0;
        data->reconciledIndex[i] = -1;
        data->reconciledScore[i] = 0;
    }
}

void FreeFontData(FONT_DATA* data)
{
    for (char** list : {data->fontNames, data->fuzzNames, data->aliases, data->fuzzyAliases, data->aliasNames,
                        data->fuzzyAliasNames}) {
        for (int i = 0; i < kMaxFonts; ++i) {
            std::free(list[i]);
            list[i] = nullptr;
        }
    }
}

int ReconcileFont(FONT_DATA* data, const char* name)
{
    const std::string fuzzy = GetFuzzString(name);
    int aliasIndex = 0;
    int fontIndex = 0;
    const int aliasScore = Reconcile(fuzzy.c_str(), data->fuzzyAliases, &aliasIndex);
    int fontScore = Reconcile(fuzzy.c_str(), data->fuzzNames, &fontIndex);
    // An exact alias outranks an exact font name.
    if (fontScore == kExactScore) fontScore = kExactScore - 1;
    if (aliasScore > fontScore) {
        const int reconciled = data->reconciledIndex[aliasIndex];
        // An alias whose name matched no font has nothing to offer.
        const int reconciledScore = reconciled < 0 ? 0 : data->reconciledScore[aliasIndex];
        if (fontScore == 0 && reconciledScore == 0) return kDefaultFont;
        return fontScore <= reconciledScore ? data->fontNumbers[reconciled] : data->fontNumbers[fontIndex];
    }
    return fontScore == 0 ? kDefaultFont : data->fontNumbers[fontIndex];
}

void DumpToScreen(FONT_DATA* data)
{
    const auto text = [](const char* s) { return s ? s : ""; };
    std::printf("***** Available Fonts ***************************************\n\n");
    for (int i = 0; i < kMaxFonts && data->fontNames[i]; ++i)
        std::printf("FontName  : %s\nFuzzName  : %s\nFontNumber: %d\n\n", data->fontNames[i],
                    text(data->fuzzNames[i]), data->fontNumbers[i]);
    std::printf("***** Aliases ***************************************\n\n");
    for (int i = 0; i < kMaxFonts && data->aliases[i]; ++i)
        std::printf("Alias     : %s\nFuzzyAlias: %s\nName      : %s\nFuzzyName : %s\n\n", data->aliases[i],
                    text(data->fuzzyAliases[i]), text(data->aliasNames[i]), text(data->fuzzyAliasNames[i]));
    std::printf("***** Alias Name Reconciliation ******************************\n");
    for (int i = 0; i < kMaxFonts && data->aliases[i]; ++i) {
        const int index = data->reconciledIndex[i];
        std::printf("Name         : %s\nReconciled to: %s\nIndex: %d, Score: %d\n\n", text(data->aliasNames[i]),
                    text(index >= 0 && index < kMaxFonts ? data->fontNames[index] : nullptr), index,
                    data->reconciledScore[i]);
    }
}

}  // namespace cgm
