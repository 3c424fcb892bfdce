#include "cgm/display/hash.h"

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
    for (const char* c = key; *c; ++c) h = h * 31u + static_cast<std::uint32_t>(static_cast<signed char>(*c));
    return h;
}

// |h| of the sum taken as a signed 32-bit value; the one sum whose magnitude does not fit a
// signed value (-2^31) still has one as unsigned.
std::size_t Bucket(std::uint32_t sum, std::size_t buckets)
{
    const std::uint32_t magnitude = (sum & 0x80000000u) ? 0u - sum : sum;
    return magnitude % buckets;
}

// The space before a record copy, so that the copy is aligned as malloc aligns.
constexpr std::size_t kHeader = (sizeof(void*) + sizeof(std::uint32_t) + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t);

}  // namespace

HashTable::~HashTable() { clear(); }

void* HashTable::recordOf(Node* node)
{
    static_assert(sizeof(Node) <= kHeader);
    return reinterpret_cast<unsigned char*>(node) + kHeader;
}

void HashTable::init(std::size_t recordSize, CompareOperation compare, KeyOperation key, int buckets)
{
    clear();
    recordSize_ = recordSize;
    compare_ = compare;
    key_ = key;
    bucketCount_ = static_cast<std::size_t>(buckets > 0 ? buckets : 1);
}

void HashTable::clear()
{
    for (std::size_t b = 0; buckets_ && b < bucketCount_; ++b) {
        for (Node* node = buckets_[b]; node;) {
            Node* next = node->next;
            std::free(node);
            node = next;
        }
    }
    std::free(buckets_);
    buckets_ = nullptr;
    records_ = 0;
}

void HashTable::grow()
{
    const std::size_t count = bucketCount_ * 2;
    Node** grown = static_cast<Node**>(std::calloc(count, sizeof(Node*)));
    if (!grown) return;  // longer chains, still correct
    for (std::size_t b = 0; b < bucketCount_; ++b) {
        for (Node* node = buckets_[b]; node;) {
            Node* next = node->next;
            Node*& head = grown[Bucket(node->sum, count)];
            node->next = head;
            head = node;
            node = next;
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
    static std::string key;  // one scan at a time: reused, never reallocated once long enough
    key_(record, key);
    const std::uint32_t sum = KeySum(key.c_str());
    Node** link = &buckets_[Bucket(sum, bucketCount_)];
    for (; *link; link = &(*link)->next)
        if ((*link)->sum == sum && compare_(recordOf(*link), record) == 0) return recordOf(*link);
    void* block;
    if (yMalloc(&block, static_cast<int>(kHeader + recordSize_), 1, message)) return nullptr;
    Node* node = static_cast<Node*>(block);
    node->next = nullptr;
    node->sum = sum;
    std::memcpy(recordOf(node), record, recordSize_);
    *link = node;
    if (++records_ > bucketCount_) grow();
    return recordOf(node);
}

void HashTable::visit(void (*visit)(void* record, void* context), void* context) const
{
    for (std::size_t b = 0; buckets_ && b < bucketCount_; ++b)
        for (Node* node = buckets_[b]; node; node = node->next) visit(recordOf(node), context);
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
