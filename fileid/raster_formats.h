#pragma once
// Recognisers and size readers of the raster formats.
#include "fileid.h"

namespace fileid {

int is_tiff(const char* path);
int is_jpeg(const char* path);
int is_gif(const char* path);
int is_xwd(const char* path);
int is_sun(const char* path);
int is_sgi(const char* path);
int is_igr(const char* path);
int is_bmp(const char* path);
int is_pcx(const char* path);
int is_cals(const char* path);
int is_auto(const char* path);

// Non-zero for the Intergraph data type codes the recognisers accept.
int igr_code(int type);

SizeReaderFunction size_tiff;
SizeReaderFunction size_jpeg;
SizeReaderFunction size_gif;
SizeReaderFunction size_xwd;
SizeReaderFunction size_sun;
SizeReaderFunction size_sgi;
SizeReaderFunction size_igr;
SizeReaderFunction size_bmp;
SizeReaderFunction size_pcx;
SizeReaderFunction size_cals;
SizeReaderFunction size_auto;

// A one-line description of a TIFF file's compression and kind into description (at least
// 256 characters); 0, or -1 with the reason in message.
int type_tiff(const char* path, char* description, char* message);

}  // namespace fileid
