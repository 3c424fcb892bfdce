/*
 * Interns attribute records. share hashes a record through its table's key function, looks for an
 * equal record along the bucket chain, and returns either the stored copy or a new one, so equal
 * records end up at one address. Nodes (link, record copy, key sum) come from chunks that double
 * from 16 up to 4096 nodes and are never freed singly. clear frees every chunk and the bucket
 * array. Buckets are allocated on the first share and doubled once records exceed twice the bucket
 * count. Returned pointers stay valid until clear or init.
 */
#include "cgm/display/hash.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "cgm/primitives/records.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

std::uint32_t KeySum(const char* key)
{
    std::uint32_t h = 0;
    // Each character is sign-extended before h = h * 31 + c. Example: "1|2" gives 49, then 49 * 31
    // + 124 = 1643, then 1643 * 31 + 50 = 50983.
    for (const char* c = key; *c; ++c) h = h * 31u + static_cast<std::uint32_t>(static_cast<signed char>(*c));
    return h;
}

// |h| of the sum taken as a signed 32-bit value; the one sum whose magnitude does not fit a
// signed value (-2^31) still has one as unsigned.
std::size_t Bucket(std::uint32_t sum, std::size_t buckets)
{
    // A sum with the top bit set is negated in two's complement. Example: 0xFFFFFFFF (-1) gives
    // magnitude 1.
    const std::uint32_t magnitude = (sum & 0x80000000u) ? 0u - sum : sum;
    return magnitude % buckets;
}

// Rounds up to a multiple of to. Example: 17 rounded to 16 gives 32.
constexpr std::size_t RoundUp(std::size_t n, std::size_t to = alignof(std::max_align_t)) { return (n + to - 1) / to * to; }

// The space before a record copy (the link), and the alignment of nodes and records: that of the
// records' widest member, a pointer or a float.
constexpr std::size_t kLink = sizeof(void*), kAlign = alignof(void*);
// The space before a chunk's first node, so that chunks keep malloc's alignment.
constexpr std::size_t kHeader = RoundUp(2 * sizeof(void*));
constexpr std::size_t kFirstChunk = 16, kLargestChunk = 4096;  // nodes

}  // namespace

HashTable::~HashTable() { clear(); }

void* HashTable::recordOf(Node* node)
{
    // A node's only field is its chain link, which must fit in the space before the record copy.
    static_assert(sizeof(Node) <= kLink);
    return reinterpret_cast<unsigned char*>(node) + kLink;
}

std::uint32_t& HashTable::sumOf(Node* node) const
{
    // The sum follows the record, whose size is rounded up to 4 so the uint32 is aligned. Example
    // with 8-byte pointers: a 16-byte clip record puts the sum at byte 24, and nodes are
    // RoundUp(28, 8) = 32 bytes.
    return *reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(node) + kLink + RoundUp(recordSize_, 4));
}

HashTable::Node* HashTable::node(Chunk* chunk, std::size_t i) const
{
    static_assert(sizeof(Chunk) <= kHeader);
    return reinterpret_cast<Node*>(reinterpret_cast<unsigned char*>(chunk) + kHeader + i * nodeSize_);
}

void HashTable::init(std::size_t recordSize, CompareOperation compare, KeyOperation key, int buckets)
{
    // Reinitialising drops every record held so far.
    clear();
    recordSize_ = recordSize;
    nodeSize_ = RoundUp(kLink + RoundUp(recordSize, 4) + sizeof(std::uint32_t), kAlign);
    compare_ = compare;
    key_ = key;
    // At least one bucket, so Bucket never takes a remainder by zero.
    bucketCount_ = static_cast<std::size_t>(buckets > 0 ? buckets : 1);
}

void HashTable::clear()
{
    while (chunks_) {
        Chunk* previous = chunks_->previous;
        Free(chunks_);
        chunks_ = previous;
    }
    used_ = 0;
    std::free(buckets_);
    buckets_ = nullptr;
    records_ = 0;
}

HashTable::Node* HashTable::newNode(char* message)
{
    // A new chunk is linked in front when none exists or the newest is full; older chunks stay in
    // place, so earlier record pointers remain valid.
    if (!chunks_ || used_ == chunks_->capacity) {
        // Capacities run 16, 32, 64 and so on, stopping at 4096.
        const std::size_t capacity = chunks_ ? std::min(2 * chunks_->capacity, kLargestChunk) : kFirstChunk;
        void* block;
        if (yMalloc(&block, static_cast<int>(kHeader + capacity * nodeSize_), 1, message)) return nullptr;
        Chunk* chunk = static_cast<Chunk*>(block);
        chunk->previous = chunks_;
        chunk->capacity = capacity;
        chunks_ = chunk;
        used_ = 0;
    }
    return node(chunks_, used_++);
}

void HashTable::grow()
{
    const std::size_t count = bucketCount_ * 2;
    Node** grown = static_cast<Node**>(std::calloc(count, sizeof(Node*)));
    // Nodes are relinked by their stored sums, so no key is formatted again.
    if (!grown) return;  // longer chains, still correct
    for (Chunk* chunk = chunks_; chunk; chunk = chunk->previous) {
        for (std::size_t i = 0; i < used(chunk); ++i) {
            Node* n = node(chunk, i);
            Node*& head = grown[Bucket(sumOf(n), count)];
            n->next = head;
            head = n;
        }
    }
    std::free(buckets_);
    buckets_ = grown;
    bucketCount_ = count;
}

void* HashTable::share(const void* record, char* message)
{
    if (!buckets_) {
        buckets_ = static_cast<Node**>(std::calloc(bucketCount_, sizeof(Node*)));
        if (!buckets_) {
            SetMessage(message, "%%YQB-F-MALLOC, Could not allocate %lld bytes.",
                       static_cast<long long>(bucketCount_ * sizeof(Node*)));
            return nullptr;
        }
    }
    // One string serves every table and call, keeping its storage from one key to the next.
    static std::string key;  // one scan at a time: reused, never reallocated once long enough
    key_(record, key);
    const std::uint32_t sum = KeySum(key.c_str());
    Node** link = &buckets_[Bucket(sum, bucketCount_)];
    for (; *link; link = &(*link)->next)
        if (sumOf(*link) == sum && compare_(recordOf(*link), record) == 0) return recordOf(*link);
    Node* added = newNode(message);
    if (!added) return nullptr;
    added->next = nullptr;
    std::memcpy(recordOf(added), record, recordSize_);
    sumOf(added) = sum;
    *link = added;
    // Example: with 100 buckets, the 201st record doubles them to 200.
    if (++records_ > 2 * bucketCount_) grow();
    return recordOf(added);
}

void HashTable::visit(void (*visit)(void* record, void* context), void* context) const
{
    // Visits nodes newest chunk first, in allocation order within each chunk.
    for (Chunk* chunk = chunks_; chunk; chunk = chunk->previous)
        for (std::size_t i = 0; i < used(chunk); ++i) visit(recordOf(node(chunk, i)), context);
}

void HashInit(HashTables* hash)
{
    hash->line.init(sizeof(LINE_ATTRIBUTES), LineAttributesCompare, LineAttributesMakeHashString, 1000);
    hash->shape.init(sizeof(SHAPE_ATTRIBUTES), ShapeAttributesCompare, ShapeAttributesMakeHashString, 1000);
    hash->clip.init(4 * sizeof(float), ClipCompare, ClipMakeHashString, 100);
    hash->text.init(sizeof(TEXT_ATTRIBUTES), TextAttributesCompare, TextAttributesMakeHashString, 1000);
    hash->marker.init(sizeof(MARKER_ATTRIBUTES), MarkerAttributesCompare, MarkerAttributesMakeHashString, 1000);
    hash->colorUsage.init(sizeof(COLOR_USAGE), TrackColorCompare, TrackColorMakeHashString, 1000);
}

void* HashIt(HashTable* table, const void* record, char* message) { return table->share(record, message); }

int GetHashValue(const char* key, int bucketCount)
{
    // With fewer than one bucket, every key maps to 0.
    if (bucketCount < 1) return 0;
    return static_cast<int>(Bucket(KeySum(key), static_cast<std::size_t>(bucketCount)));
}

int HashFreeAll(HashTables* hash)
{
    for (HashTable* table : {&hash->line, &hash->shape, &hash->clip, &hash->text, &hash->marker, &hash->colorUsage})
        table->clear();
    return 1;
}

}  // namespace cgm
