#pragma once
// Lists the elements of a binary metafile from the encoding rules alone (header word, long form
// and its partitions, pad byte), sharing no code with the library: the tests' independent view
// of a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cgm_builder.h"

namespace cgm_test {

struct ListedElement {
    std::size_t offset;  // of the header word
    int elementClass, id;
    bool longForm;
    std::vector<std::size_t> partitions;
    Bytes params;  // all partitions joined, without the pad byte
};

struct Listing {
    std::vector<ListedElement> elements;
    bool ended = false;  // END METAFILE reached
};

// swapped: the file's 16-bit words have their bytes exchanged (they are put back first).
Listing ListElements(const Bytes& file, bool swapped = false);

Bytes ReadFile(const std::string& path);

// The strings of a FONT LIST element's parameters, short and long form.
std::vector<std::string> ListStrings(const Bytes& params);

}  // namespace cgm_test
