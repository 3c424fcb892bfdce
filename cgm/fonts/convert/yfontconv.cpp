// yfontconv: the build's converter from Hershey glyph data to the suite's stroke fonts.
//   yfontconv font <face.jhf> <font name> <yfontN.font>
//   yfontconv notice <copyright file> <notice file>
// A file it cannot read or parse stops it with a message naming the file and exit status 1;
// an output is replaced only when it was written whole.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cgm/fonts/ytxtutil.h"
#include "font_writer.h"
#include "notice.h"

namespace {

int Fail(const std::string& path, const std::string& what)
{
    std::cerr << "yfontconv: " << path << ": " << what << '\n';
    return 1;
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return !in.bad();
}

int WriteFile(const std::string& path, const std::string& bytes)
{
    return cgm::ReplaceFile(path, bytes) ? 0 : Fail(path, std::strerror(errno));
}

int ConvertFont(const std::string& source, const std::string& name, const std::string& output)
{
    std::string text;
    if (!ReadFile(source, text)) return Fail(source, std::strerror(errno));
    std::string font;
    std::string error;
    std::vector<std::string> notes;
    if (!cgm::ConvertFace(text, name, font, error, notes)) return Fail(source, error);
    for (const std::string& note : notes) std::cerr << "yfontconv: " << source << ": " << note << '\n';
    return WriteFile(output, font);
}

int WriteNotice(const std::string& copyright, const std::string& output)
{
    std::string text;
    if (!ReadFile(copyright, text)) return Fail(copyright, std::strerror(errno));
    std::string notice;
    std::string error;
    if (!cgm::BuildNotice(text, notice, error)) return Fail(copyright, error);
    return WriteFile(output, notice);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "font") == 0) return ConvertFont(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "notice") == 0) return WriteNotice(argv[2], argv[3]);
    std::cerr << "usage: yfontconv font <face.jhf> <font name> <output.font>\n"
                 "       yfontconv notice <copyright file> <output>\n";
    return 2;
}
