/*
 * Builds the window icon and the two stop-button signs as QPixmaps from XPM text held in memory.
 * The icon is one fixed array. The two signs share a single row table and differ only in their
 * three colour lines. stopSign places those lines after the header and the transparent entry, then
 * appends the rows.
 */
#include "viewer/app/icons.h"

#include <iterator>
#include <vector>

namespace viewer {

namespace {

// A picture in a frame on a stand.
const char* const kWindowXpm[] = {
    "19 18 9 1",
    "  c None",
    ". c #000000",
    "+ c #808080",
    "@ c #c0c0c0",
    "# c #ffffff",
    "$ c #0000ff",
    "% c #00a000",
    "& c #ffff00",
    "* c #ff0000",
    "                   ",
    " ................. ",
    " .@@@@@@@@@@@@@@@. ",
    " .@.............@. ",
    " .@.$$$$$$$$$&&.@. ",
    " .@.$$$$$$$$$&&.@. ",
    " .@.$$$$$$$$$$$.@. ",
    " .@.$$$$%%$$$$$.@. ",
    " .@.$$$%%%%$$$$.@. ",
    " .@.$$%%%%%%$**.@. ",
    " .@.$%%%%%%%%**.@. ",
    " .@.%%%%%%%%%%%.@. ",
    " .@.............@. ",
    " .@@@@@@@@@@@@@@+. ",
    " ................. ",
    "       .+++.       ",
    "     .#######.     ",
    "     .........     ",
};

// The stop sign; r face, w cross, b outline and shadow.
const char* const kStopRows[] = {
    "    bbbbbbb      ",
    "   brrrrrrrb     ",
    "  brrrrrrrrrb    ",
    " brrrrrrrrrrrb   ",
    "brrrwwrrrwwrrrb  ",
    "brrrwwwrwwwrrrbb ",
    "brrrrwwwwwrrrrbbb",
    "brrrrrwwwrrrrrbbb",
    "brrrrwwwwwrrrrbbb",
    "brrrwwwrwwwrrrbbb",
    "brrrwwrrrwwrrrbbb",
    " brrrrrrrrrrrbbbb",
    "  brrrrrrrrrbbbbb",
    "   brrrrrrrbbbbb ",
    "    bbbbbbbbbbb  ",
    "     bbbbbbbbb   ",
    "      bbbbbbb    ",
};

QPixmap stopSign(const char* face, const char* cross, const char* outline)
{
    // The header's colour count of 4 covers the transparent space and the three lines passed in.
    // Each line must start with a key the rows use (r, w or b), or the rows name a colour that is
    // not defined.
    std::vector<const char*> xpm = {"17 17 4 1", "  c None", face, cross, outline};
    xpm.insert(xpm.end(), std::begin(kStopRows), std::end(kStopRows));
    // The vector holds only pointers into static text, and QPixmap reads the data while it is
    // constructed, so the vector may end when this returns.
    return QPixmap(xpm.data());
}

}  // namespace

QPixmap windowImage() { return QPixmap(kWindowXpm); }

QPixmap stopImage() { return stopSign("r c #ff0000", "w c #ffffff", "b c #000000"); }

// Same keys and rows as stopImage; only the colours change, so both signs line up pixel for pixel.
QPixmap stopGreyImage() { return stopSign("r c #999999", "w c #cccccc", "b c #666666"); }

}  // namespace viewer
