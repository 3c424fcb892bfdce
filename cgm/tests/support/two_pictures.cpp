/*
 * Builds a two-picture metafile whose pictures differ in VDC extent, background and disc.
 */
#include "two_pictures.h"

#include <vector>

namespace cgm_test {

Bytes TwoPicturesOfOtherExtents()
{
    CgmBuilder file;
    file.beginMetafile();
    const struct {
        std::vector<long long> extent;
        Bytes background;
        std::vector<long long> disc;
    } pictures[] = {{{0, 0, 1000, 1000}, {255, 255, 0}, {500, 500, 200}},
                    {{0, 0, 4000, 2000}, {0, 255, 255}, {2000, 1000, 300}}};
    // Each picture sets its extent and background before the body, then a solid fill of colour
    // index 2 and the circle: centre x, y and radius.
    for (const auto& p : pictures)
        file.beginPicture()
            .add(2, 6, Ints(p.extent, 16))
            .add(2, 7, p.background)
            .beginBody()
            .add(5, 22, Int(1, 16))  // INTERIOR STYLE solid
            .add(5, 23, Int(2, 8))   // FILL COLOUR
            .add(4, 12, Ints(p.disc, 16))
            .endPicture();
    return file.endMetafile().bytes();
}

}  // namespace cgm_test
