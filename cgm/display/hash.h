#pragma once
// Attribute sharing: six tables in which equal records are stored once and shared by every
// display-list record that uses them. Records are found by a text key of their fields; two
// records are the same when the table's compare operation finds every keyed field equal.
#include <cstddef>
#include <cstdint>
#include <string>

namespace cgm {

// One table. It grows with its contents (twice as many records as buckets doubles the buckets), so
// sharing a record costs the same on average whatever the number of distinct records. Record
// copies keep their address until the table is freed.
class HashTable {
public:
    // Renders the record's key into `key` (replacing its contents).
    using KeyOperation = void (*)(const void* record, std::string& key);
    // 0 when the two records are the same.
    using CompareOperation = int (*)(const void* a, const void* b);

    HashTable() = default;
    ~HashTable();
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;

    // Empties the table and sets its record size, operations and starting number of buckets.
    void init(std::size_t recordSize, CompareOperation compare, KeyOperation key, int buckets);
    // Frees every record copy; the table stays usable, empty.
    void clear();
    // The copy equal to record, found or added; null with the allocator's message.
    void* share(const void* record, char* message);

    std::size_t size() const { return records_; }
    std::size_t bucketCount() const { return bucketCount_; }
    // Calls visit(copy, context) for every record copy.
    void visit(void (*visit)(void* record, void* context), void* context) const;

private:
    // A node is the link, the record copy, then GetHashValue's sum of its key (kept for growth):
    // 24 bytes for a line record.
    struct Node {
        Node* next;
    };
    // Record copies live in chunks of nodes, each chunk twice the last up to a limit: few
    // allocations, and growth walks them in memory order.
    struct Chunk {
        Chunk* previous;
        std::size_t capacity;    // nodes
    };
    static void* recordOf(Node* node);
    std::uint32_t& sumOf(Node* node) const;
    Node* node(Chunk* chunk, std::size_t i) const;
    std::size_t used(const Chunk* chunk) const { return chunk == chunks_ ? used_ : chunk->capacity; }
    Node* newNode(char* message);
    void grow();

    std::size_t recordSize_ = 0;
    std::size_t nodeSize_ = 0;
    CompareOperation compare_ = nullptr;
    KeyOperation key_ = nullptr;
    Node** buckets_ = nullptr;   // allocated on the first record
    std::size_t bucketCount_ = 0;
    std::size_t records_ = 0;
    Chunk* chunks_ = nullptr;    // the newest chunk, linked to the older ones
    std::size_t used_ = 0;       // nodes used in the newest chunk
};

// The caller's attribute tables, in this order.
struct HashTables {
    HashTable line;              // LINE_ATTRIBUTES
    HashTable shape;             // SHAPE_ATTRIBUTES
    HashTable clip;              // clip rectangles: 4 floats
    HashTable text;              // TEXT_ATTRIBUTES
    HashTable marker;            // MARKER_ATTRIBUTES
    HashTable colorUsage;        // COLOR_USAGE (colour tracking)
};

// A colour counted by colour tracking.
struct COLOR_USAGE {
    int count, red, green, blue;
};

// Every table empty, with its record size and operations; 1000 buckets to start (100 for clips).
void HashInit(HashTables* hash);

// The shared copy equal to record (found or newly added), or null with the allocator's message.
void* HashIt(HashTable* table, const void* record, char* message);

// The bucket of a key: h = h x 31 + c over its characters (signed), in 32-bit unsigned
// arithmetic; |h| as a signed value, modulo the bucket count.
int GetHashValue(const char* key, int bucketCount);

// Frees every record copy of the six tables. 1.
int HashFreeAll(HashTables* hash);

// Key and compare operations of the tables (compare: 0 when equal; floats as floats, two NaNs
// alike; keys render 0.0 and -0.0 alike, and every NaN as "nan").
void LineAttributesMakeHashString(const void* record, std::string& key);
int LineAttributesCompare(const void* a, const void* b);
void ShapeAttributesMakeHashString(const void* record, std::string& key);
int ShapeAttributesCompare(const void* a, const void* b);
void ClipMakeHashString(const void* record, std::string& key);
int ClipCompare(const void* a, const void* b);
void TextAttributesMakeHashString(const void* record, std::string& key);
int TextAttributesCompare(const void* a, const void* b);
void MarkerAttributesMakeHashString(const void* record, std::string& key);
int MarkerAttributesCompare(const void* a, const void* b);
void TrackColorMakeHashString(const void* record, std::string& key);
int TrackColorCompare(const void* a, const void* b);

}  // namespace cgm
