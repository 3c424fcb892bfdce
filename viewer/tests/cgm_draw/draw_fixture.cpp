/*
 * Gives every drawing test a private environment and a draw helper. FontEnvironment makes a fresh
 * temporary directory, sets it as $HOME and points $YDNPRG at the build tree's fonts, then deletes
 * the directory when it is destroyed. DrawTest::draw opens a metafile through CgmWrapper and scans
 * it into a DrawTarget. With redraw it then rescans into a second target and compares the two
 * results. CountColor and Extent read the finished image over a rectangle clipped to the image.
 */
#include "draw_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace cgm_draw_test {

FontEnvironment::FontEnvironment()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "cgm-draw-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the string's own buffer, so afterwards pattern names the
    // created directory; failure throws, since every test writes its files there.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory for $HOME");
    dir_ = pattern;
    setenv("HOME", dir_.c_str(), 1);
    setenv("YDNPRG", YDN_FONT_DIR "/", 1);
}

// remove_all also deletes the files that write() put in the directory.
FontEnvironment::~FontEnvironment() { std::filesystem::remove_all(dir_); }

std::string FontEnvironment::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
{
    const std::string path = dir_ + "/" + name;
    // Binary mode keeps the bytes unchanged; the unnamed stream is closed at the end of the
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

Drawing DrawTest::draw(const std::string& path, int width, int height, bool redraw, viewer::Observer* observer)
{
    Drawing d;
    // The message starts as "unset", so a create that fails without writing one still reports
    // text.
    char message[512] = "unset";
    std::unique_ptr<viewer::CgmWrapper> wrapper(viewer::CgmWrapper::create(path.c_str(), 0, message));
    EXPECT_TRUE(wrapper) << message;
    if (!wrapper) return d;
    testing::internal::CaptureStdout();
    {
        // The target lives only in this block, so its painters and images are gone before the
        // redraw builds its own.
        DrawTarget target(width, height, &patterns_, observer);
        d.ok = wrapper->scan(width, height, message, target.client());
        d.message = message;
        d.image = target.finish(&d.same);
    }
    // The redraw runs only after a successful scan, and its fresh images must match each other and
    // the scan's image.
    if (redraw && d.ok) {
        DrawTarget target(width, height, &patterns_, observer);
        const bool ok = wrapper->rescan(width, height, message, target.client(), nullptr);
        bool same = false;
        const QImage again = target.finish(&same);
        EXPECT_TRUE(ok) << message;
        EXPECT_TRUE(same);
        EXPECT_TRUE(again == d.image) << "the redraw differs from the scan";
    }
    d.out = testing::internal::GetCapturedStdout();
    return d;
}

int CountColor(const QImage& image, QRgb color, const QRect& area)
{
    int n = 0;
    // Clipping keeps every pixel read inside the image; an area wholly outside it counts 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += At(image, x, y) == (color & 0xffffff);
    return n;
}

QRect Extent(const QImage& image, QRgb color, const QRect& area)
{
    // The box starts null, and |= with a null rectangle gives the other operand, so the first
    // match sets the box and no match returns a null rectangle; the colour is compared unmasked
    // here.
    QRect box;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (At(image, x, y) == color) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace cgm_draw_test
