#pragma once
// Counts of undefined and invalid elements of the metafile being read, and their summary.

namespace cgm {

// In the order of the summary.
enum class Counter {
    UndefinedClass,
    UndefinedDelimiter,
    UndefinedMetafileDescriptor,
    UndefinedPictureDescriptor,
    UndefinedControl,
    UndefinedGraphicalPrimitive,
    UndefinedAttribute,
    UndefinedEscape,
    InvalidColorTableIndex,
    InvalidColorIndex,
    UndefinedColorIndex,
    InvalidGdp,
};
inline constexpr int kCounters = 12;

void ErrorDataInit();  // every count 0
int ErrorCount(Counter counter);

void UndefinedClass();
void UndefinedDelimiter();
void UndefinedMetafileDescriptor();
void UndefinedPictureDescriptor();
void UndefinedControl();
void UndefinedGraphicalPrimitive();
void UndefinedAttribute();
void UndefinedEscape();
void InvalidColorTableIndex();
void InvalidColorIndex();
void UndefinedColorIndex();
void InvalidGdp();

// When any count is not 0: the summary of the non-zero counts on standard output.
void ErrorSummary();

}  // namespace cgm
