#pragma once
// Inside the pattern table: its lists, for the pattern file's reader and writer.
#include "cgm/attributes/pattern.h"

namespace cgm {

struct PatternNode {
    PATTERN* pattern;
    PatternNode* next;
};

// A node holding the pattern, or null with the allocator's message.
PatternNode* PatternNewNode(PATTERN* pattern, char* message);
// Frees the nodes of a list and their patterns.
void FreePatternList(PatternNode* list);
// The file head: replaced (the old list freed) and read.
void SetFileList(PatternNode* list);
const PatternNode* FileList();

}  // namespace cgm
