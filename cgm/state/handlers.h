#pragma once
// Handlers of the delimiter, metafile descriptor, picture descriptor and control elements, and
// the operations on the metafile state around them. Each handler gets the element's id and
// parameter length, its parameters in the element area of DATA and the caller's 512-byte
// message buffer; a non-zero result ends the scan.
#include <cstdio>

namespace cgm {

struct CGM;
struct DATA;
struct HashTables;
struct VIEWPORT;

// Resets the metafile state and the module tables to their defaults (not the byte-swap flag).
void Defaults(CGM* cgm);

// Class 0: END PICTURE counts the picture, BEGIN PICTURE BODY sets up the picture; vdcWindow is
// the caller's window or null, vdcExtent receives the picture's extent.
void Delimiter(int id, int length, DATA* data, CGM* cgm, VIEWPORT* viewport, float* vdcWindow, float vdcExtent[4]);
int MetafileDescriptor(int id, int length, DATA* data, CGM* cgm, HashTables* hash, char* message);
int MetafileDefaults(int length, DATA* data, CGM* cgm, HashTables* hash, char* message);
int PictureDescriptor(int id, int length, DATA* data, CGM* cgm, HashTables* hash, char* message);
int Control(int id, int length, DATA* data, CGM* cgm, HashTables* hash, char* message);

// FONT LIST: the names, NUL-terminated, into the 512-byte slots of the point area (the first 255,
// each cut at 511 characters, with a warning). Returns the number of names.
int ReadFontList(int length, DATA* data);

// A width in VDC units: mode 1 (scaled) value x 0.127 / scale factor, mode 0 the value.
void GetWidth(int mode, const CGM* cgm, float value, float* out);

// Counts the elements of a class and id (-1: any) from the file's position up to END METAFILE
// (not counted), skipping their parameters; the position is restored. 0 or the read failure.
int QuickScanCgm(std::FILE* file, int swapFlag, int elementClass, int id, int* count, char* message);

// 1 and shift = picture number x band step in a banded file (picture number not 0); else 0, 0.
int NeedBandedAdjustment(const CGM* cgm, int pictureNumber, float* shift);
// Widens the extent of a banded file to hold all bands side by side along x.
void WidenBandedExtent(CGM* cgm);

int NeedDpi(const CGM* cgm);

}  // namespace cgm
