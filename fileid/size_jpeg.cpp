// JPEG size: libjpeg's output dimensions and the JFIF density.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "bytes.h"
#include "raster_formats.h"
#include "size_record.h"

namespace fileid {
namespace {

struct ErrorHook {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's errors must not return: print its message, release the decompressor, jump back.
[[noreturn]] void bail_out(j_common_ptr info)
{
    (*info->err->output_message)(info);
    jpeg_destroy(info);
    std::longjmp(reinterpret_cast<ErrorHook*>(info->err)->jump, 1);
}

// Only trivially destructible objects live here, so the jump skips no destructor.
bool jpeg_dimensions(std::FILE* file, Extent& e)
{
    jpeg_decompress_struct info;
    ErrorHook hook;
    info.err = jpeg_std_error(&hook.manager);
    hook.manager.error_exit = bail_out;
    if (setjmp(hook.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_calc_output_dimensions(&info);
    e.width = info.output_width;
    e.height = info.output_height;
    jpeg_destroy_decompress(&info);
    return true;
}

// The JFIF APP0 segment right after the start of image: unit 1 dots per inch, 2 per
// centimetre; the x density serves both axes.
void getDpiJFIF(Input& in, Extent& e)
{
    unsigned char h[18];
    if (!in.read_at(0, h) || std::memcmp(h + 6, "JFIF", 5) != 0) return;
    const double factor = h[13] == 1 ? 1.0 : h[13] == 2 ? 2.54 : 0.0;
    const unsigned x = be16(h + 14), y = be16(h + 16);
    if (factor == 0 || x == 0 || y == 0) return;
    e.xres = e.yres = double(int(x * factor + 0.5));
}

const char* measure_jpeg(Input& in, Extent& e)
{
    if (!jpeg_dimensions(in.stream(), e)) {
        std::fputs("Error in libjpeg: bailing out\n", stderr);
        return "";
    }
    getDpiJFIF(in, e);
    return nullptr;
}

}  // namespace

int size_jpeg(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_jpeg);
}

}  // namespace fileid
