/*
 * Loads netpbm fixtures from data/rotation and reshapes their rows into the scan forms the engine
 * takes. read_pnm reads the header word by word, P7 by its keyed fields and the others by
 * position, then reads the raw rows. plane_scans turns interleaved samples into planes, run_scans
 * turns bitmap rows into 32-bit runs, and runs_to_bits reverses that. pnm_image builds the
 * matching descriptor. A missing or short file is recorded as a test failure rather than thrown.
 */
#include "pnm_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace raster::test {
namespace {

// The next header word, skipping white space and comments.
std::string word(std::istream& in)
{
    std::string w;
    char c;
    while (in.get(c)) {
        // A comment is dropped up to and including its newline.
        if (c == '#') {
            std::string rest;
            std::getline(in, rest);
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (!w.empty()) return w;
        } else {
            w += c;
        }
    }
    // At end of input the partial word is returned, possibly empty.
    return w;
}

}  // namespace

Pnm read_pnm(const std::string& name)
{
    std::ifstream in("data/rotation/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    Pnm pnm;
    const std::string magic = word(in);
    if (magic == "P7") {
        for (std::string key = word(in); in && key != "ENDHDR"; key = word(in)) {
            if (key == "WIDTH") pnm.width = std::stoul(word(in));
            else if (key == "HEIGHT") pnm.height = std::stoul(word(in));
            else if (key == "DEPTH") pnm.depth = std::stoul(word(in));
            else if (key == "MAXVAL" || key == "TUPLTYPE") word(in);
        }
    } else {
        pnm.width = std::stoul(word(in));
        pnm.height = std::stoul(word(in));
        // P4 gets depth 0 (bitmap), P5 gets 1, and every other magic gets 3.
        pnm.depth = magic == "P4" ? 0 : magic == "P5" ? 1 : 3;
        // P5 and P6 carry a maxval, which is read and ignored.
        if (magic != "P4") word(in);
    }
    const size_t row_bytes = pnm.depth ? size_t(pnm.width) * pnm.depth : (pnm.width + 7) / 8;
    for (uint32_t y = 0; y < pnm.height; ++y) {
        Bytes row(row_bytes);
        // word already consumed the single white-space byte after the last header word, so reading
        // starts at the raster.
        in.read(reinterpret_cast<char*>(row.data()), std::streamsize(row.size()));
        pnm.rows.push_back(row);
    }
    EXPECT_TRUE(in) << name << ": short file";
    return pnm;
}

std::vector<Bytes> plane_scans(const Pnm& pnm)
{
    std::vector<Bytes> scans;
    for (const Bytes& row : pnm.rows) {
        Bytes scan(row.size());
        for (uint32_t x = 0; x < pnm.width; ++x)
            for (uint32_t p = 0; p < pnm.depth; ++p) scan[p * pnm.width + x] = row[x * pnm.depth + p];
        scans.push_back(scan);
    }
    return scans;
}

std::vector<Bytes> run_scans(const Pnm& pnm, std::vector<uint32_t>* counts)
{
    std::vector<Bytes> scans;
    counts->clear();
    for (const Bytes& row : pnm.rows) {
        // Runs alternate starting with white (0), so bits 1100 give runs {0, 2, 2}.
        std::vector<uint32_t> runs{0};
        int colour = 0;
        for (uint32_t x = 0; x < pnm.width; ++x) {
            const int bit = (row[x / 8] >> (7 - x % 8)) & 1;
            if (bit != colour) {
                runs.push_back(0);
                colour = bit;
            }
            ++runs.back();
        }
        Bytes scan = runs_to_bytes(runs);
        // Padded to width + 1 slots, the most runs a row can have: an empty white run followed by
        // one run per pixel.
        scan.resize(4 * (pnm.width + 1));
        scans.push_back(scan);
        counts->push_back(uint32_t(runs.size()));
    }
    return scans;
}

Bytes runs_to_bytes(const std::vector<uint32_t>& runs)
{
    Bytes bytes(4 * runs.size());
    // Copies the runs in host byte order.
    std::memcpy(bytes.data(), runs.data(), bytes.size());
    return bytes;
}

Bytes runs_to_bits(const uint8_t* runs, uint32_t count, uint32_t width)
{
    Bytes row((width + 7) / 8);
    uint32_t x = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t run;
        std::memcpy(&run, runs + 4 * i, 4);
        for (; run > 0; --run, ++x) {
            if (x >= width) {
                ADD_FAILURE() << "runs longer than the scan";
                return row;
            }
            // Odd-numbered runs are black, matching run_scans' white-first order.
            if (i % 2) row[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    EXPECT_EQ(x, width) << "runs shorter than the scan";
    return row;
}

RgbImage pnm_image(const Pnm& pnm, int32_t colour_model)
{
    RgbImage image;
    image.scans = pnm.height;
    image.pixels_per_scan = pnm.width;
    image.colour_model = colour_model;
    if (pnm.depth == 0) {
        image.samples_per_pixel = 1;
        image.bits_per_sample = 32;
        image.scan_layout = kRunLength;
        image.bytes_per_scan = 4 * (pnm.width + 1);
    } else {
        image.samples_per_pixel = int16_t(pnm.depth);
        image.scan_layout = pnm.depth > 1 ? kPlanes : kOneSample;
        image.bytes_per_scan = pnm.width * pnm.depth;
    }
    return image;
}

}  // namespace raster::test
