#pragma once
// Layout of a stroke font file "yfont<number>.font": a 20-byte font header, 512 character
// headers of 32 bytes, the font name, then the 16-byte stroke records of the characters at the
// offsets their headers give. Every multi-byte field is little-endian.
#include <cstddef>

namespace cgm::font_format {

inline constexpr std::size_t kFontHeaderSize = 20;
inline constexpr std::size_t kCharHeadersOffset = 20;
inline constexpr std::size_t kCharHeaderSize = 32;
inline constexpr std::size_t kCharCount = 512;
inline constexpr std::size_t kNameOffset = kCharHeadersOffset + kCharCount * kCharHeaderSize;  // 16404
inline constexpr std::size_t kNameSize = 128;
inline constexpr std::size_t kStrokesOffset = kNameOffset + kNameSize;  // 16532
inline constexpr std::size_t kStrokeSize = 16;

// Font header fields.
inline constexpr std::size_t kTopLine = 4;
inline constexpr std::size_t kBottomLine = 6;
inline constexpr std::size_t kHalfReference = 12;
inline constexpr std::size_t kCapLine = 14;
inline constexpr std::size_t kHalfLine = 16;

// Character header fields.
inline constexpr std::size_t kWidthParts = 0;  // three int16
inline constexpr std::size_t kLeftKerning = 8;
inline constexpr std::size_t kRightKerning = 12;
inline constexpr std::size_t kStrokeCount = 26;
inline constexpr std::size_t kStrokeOffset = 28;

// Stroke record fields.
inline constexpr std::size_t kStrokeX = 0;
inline constexpr std::size_t kStrokeY = 2;
inline constexpr std::size_t kStrokePen = 4;
inline constexpr std::size_t kStrokeKind = 6;
inline constexpr std::size_t kStrokeParam1 = 8;
inline constexpr std::size_t kStrokeParam2 = 12;

// Stroke kinds with a meaning of their own; any other kind is a straight segment.
inline constexpr int kArcCounterClockwise = 1;
inline constexpr int kArcClockwise = -1;
inline constexpr int kQuadraticCurve = 4;
inline constexpr int kOutline = -2;

}  // namespace cgm::font_format
