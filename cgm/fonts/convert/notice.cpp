#include "notice.h"

namespace cgm {

bool BuildNotice(std::string_view copyright, std::string& notice, std::string& error)
{
    // Paragraphs are separated by empty lines.
    std::size_t start = 0;
    while (start < copyright.size()) {
        std::size_t end = copyright.find("\n\n", start);
        // Each paragraph keeps its own final line feed: in "A\n\nB" the first is "A\n" and the
        // next starts at B. Extra empty lines make empty paragraphs, which are skipped.
        end = end == std::string_view::npos ? copyright.size() : end + 1;
        const std::string_view paragraph = copyright.substr(start, end - start);
        start = end + 1;
        const std::string_view firstLine = paragraph.substr(0, paragraph.find('\n'));
        if (!firstLine.starts_with("Files:") || firstLine.find(".jhf") == std::string_view::npos) continue;
        if (paragraph.find("acknowledgements") == std::string_view::npos) {
            error = "the paragraph of the .jhf files holds no acknowledgements";
            return false;
        }
        notice = "The stroke fonts yfont*.font of this directory were converted from the Hershey font data\n"
                 "of Debian's hershey-fonts-data package, whose copyright file says of that data:\n\n";
        notice += paragraph;
        // A last paragraph without a line feed gets one.
        if (notice.back() != '\n') notice += '\n';
        return true;
    }
    error = "no paragraph for the .jhf files";
    return false;
}

}  // namespace cgm
