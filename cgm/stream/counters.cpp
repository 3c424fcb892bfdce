/*
 * Keeps one count per Counter in a file-local array. The named functions each increment one count,
 * ErrorCount reads one, and ErrorDataInit sets them all to zero. ErrorSummary prints the non-zero
 * counts with their labels. Labels are found by the enum's value, so kLabels must list them in
 * Counter's order.
 */
#include "cgm/stream/counters.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace cgm {

namespace {

// Indexed by static_cast<int>(Counter); static storage starts every count at zero.
int counts[kCounters];

constexpr const char* kLabels[kCounters] = {
    "Undefined Classes                      ",
    "Undefined Delimiter Elements           ",
    "Undefined Metafile Descriptor Elements ",
    "Undefined Picture Descriptor Elements  ",
    "Undefined Control Elements             ",
    "Undefined Graphical Primitive Elements ",
    "Undefined Attribute Elements           ",
    "Undefined Escape Elements              ",
    "Color Table Index Out Of Range         ",
    "Color Index Out Of Range               ",
    "Color Index Not Defined                ",
    "Invalid Gdps Ignored:                  ",
};

// Checked at compile time by the static_assert below: a label of a different length fails the
// build, so the counts printed after the labels stay in one column.
constexpr bool OneWidth()
{
    for (const char* label : kLabels)
        if (std::string_view(label).size() != std::string_view(kLabels[0]).size()) return false;
    return true;
}
static_assert(OneWidth(), "the labels are padded to one width");

void Count(Counter counter) { ++counts[static_cast<int>(counter)]; }

// The 75-dash line printed above and below the summary.
void Rule() { std::printf("%s\n", std::string(75, '-').c_str()); }

}  // namespace

void ErrorDataInit()
{
    for (int& count : counts) count = 0;
}

int ErrorCount(Counter counter) { return counts[static_cast<int>(counter)]; }

void UndefinedClass() { Count(Counter::UndefinedClass); }
void UndefinedDelimiter() { Count(Counter::UndefinedDelimiter); }
void UndefinedMetafileDescriptor() { Count(Counter::UndefinedMetafileDescriptor); }
void UndefinedPictureDescriptor() { Count(Counter::UndefinedPictureDescriptor); }
void UndefinedControl() { Count(Counter::UndefinedControl); }
void UndefinedGraphicalPrimitive() { Count(Counter::UndefinedGraphicalPrimitive); }
void UndefinedAttribute() { Count(Counter::UndefinedAttribute); }
void UndefinedEscape() { Count(Counter::UndefinedEscape); }
void InvalidColorTableIndex() { Count(Counter::InvalidColorTableIndex); }
void InvalidColorIndex() { Count(Counter::InvalidColorIndex); }
void UndefinedColorIndex() { Count(Counter::UndefinedColorIndex); }
void InvalidGdp() { Count(Counter::InvalidGdp); }

void ErrorSummary()
{
    bool any = false;
    for (int count : counts) any = any || count != 0;
    // With no errors the summary prints nothing at all, not even its heading.
    if (!any) return;
    std::printf("\nError Summary:\n");
    Rule();
    // Only non-zero counts are listed, each as its label, a colon and the count.
    for (int i = 0; i < kCounters; ++i)
        if (counts[i] != 0) std::printf("%s: %d\n", kLabels[i], counts[i]);
    Rule();
    std::printf("\n");
}

}  // namespace cgm
