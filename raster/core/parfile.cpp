/*
 * Reads the request parameter file word by word and hands each word to its handler from a keyword
 * table, and loads a plotter configuration. A word is lowercased and looked up; its handler reads
 * the rest of its value from the same stream, and a word found nowhere gets skip_keyword_line,
 * which passes over its line.
 */
#include "parfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "keywords.h"
#include "messages.h"
#include "options.h"
#include "parlex.h"
#include "plotter_config.h"
#include "stdio_file.h"
#include "util.h"

namespace raster {

int rgb_load_options(const char* path, RgbOptions* options, std::span<const Keyword> table)
{
    const StdioFile file = open_stdio(path, "rb");
    if (!file) rgb_status(kFatal, 6, "%s : %s", path, std::strerror(errno));
    std::string word;
    // Goes on while a word was read or input is neither at end nor in error, so blank stretches
    // between keywords do not end the file early.
    while (read_keyword(file.get(), &word) > 0 || !end_of_input(file.get())) {
        if (word.empty()) continue;  // a lone '='
        tolower_str(word);
        KeywordHandler handler = skip_keyword_line;
        // The first match wins, so a name early in the table shadows a later one of the same name.
        for (const Keyword& row : table) {
            if (word == row.name) {
                handler = row.handler;
                break;
            }
        }
        handler(file.get(), word, *options);
    }
    return 0;
}

int rgb_load_options(const char* path, RgbOptions* options)
{
    return rgb_load_options(path, options, keyword_table());
}

int rgb_read_options(const char* path, RgbOptions* options)
{
    return rgb_load_options(path, options);
}

int rgb_get_some_options(const char* path, RgbOptions* options, std::span<const char* const> extra_names)
{
    std::vector<Keyword> table;
    // The extra names come first, so one that matches a standard keyword is skipped instead of
    // handled.
    for (const char* name : extra_names) table.push_back({name, skip_keyword_line});
    const std::span<const Keyword> standard = keyword_table();
    table.insert(table.end(), standard.begin(), standard.end());
    rgb_load_options(path, options, table);
    check_options(options);
    std::fputc('\n', stderr);
    return 0;
}

void read_config(const char* name, std::string* joined, RgbOptions* options)
{
    options->plotter_name = name;
    options->plotter = std::make_unique<PlotterConfig>();
    // A negative result is fatal; the info message is reached only on success.
    if (readcfg(name, options->plotter.get(), joined) < 0)
        rgb_status(kFatal, 70, "Error reading plotter configuration file %s.", name);
    rgb_status(kInfo, 70, "Using plotter configuration file %s.", name);
    // Colour class 1 forces monochrome and class 3 clears true_black; any other class leaves both
    // as they were.
    const int32_t colour_class = options->plotter->words[kColourClass];
    if (colour_class == 1) options->mono = 1;
    if (colour_class == 3) options->true_black = 0;
}

}  // namespace raster
