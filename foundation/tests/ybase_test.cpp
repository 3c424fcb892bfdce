/*
 * Tests YBase through a minimal subclass: its good and bad error states, print forms, comment
 * pointer and count of live objects. Also tests YStrstk as a bounded stack of strings: overflow,
 * underflow, indexing, and an owning stack that deletes its strings on flush and destruction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/ybase.h"
#include "foundation/ystring.h"
#include "foundation/ystrstk.h"

using namespace foundation;

namespace {

// The smallest concrete YBase, overriding only Name.
struct Plain : YBase {
  const char* Name() const override { return "Plain"; }
};

// An address in decimal, the form the default print shows.
std::string Address(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

TEST(YBase, ErrorNumberStates) {
  Plain o;
  // The three-argument Errnum returns the object, so Good can be chained.
  EXPECT_TRUE(o.Errnum(0, 0, nullptr).Good());
  EXPECT_FALSE(o.Bad());
  o.Errnum(YErrOpen);
  EXPECT_TRUE(o.Bad());
  EXPECT_FALSE(o.Good());
  EXPECT_EQ(o.Errnum(), 1013);

  Plain other;
  other.Errnum(YErrNoSection, 7, "detail");
  // Given another object, Errnum copies that object's number onto this one.
  EXPECT_EQ(o.Errnum(other).Errnum(), 1016);
  EXPECT_TRUE(o.Clear().Good());
}

TEST(YBase, PrintForms) {
  Plain plain;
  std::ostringstream none;
  none << plain;
  // A plain object prints nothing, and Html reports success without writing.
  EXPECT_TRUE(plain.Html(none));
  EXPECT_EQ(none.str(), "");

  YStrstk stack(1, false);
  std::ostringstream os;
  os << stack;
  EXPECT_EQ(os.str(), "#<class YStrstk " + Address(&stack) + ">");
}

TEST(YBase, CommentAndLiveCount) {
  const long before = YBase::_objCount;
  {
    Plain a;
    // The copy counts as a live object too.
    Plain b(a);
    EXPECT_EQ(YBase::_objCount, before + 2);
    EXPECT_EQ(a.GetComment(), nullptr);
    static const char kNote[] = "note";
    // SetComment keeps the very pointer given, so the same address comes back.
    EXPECT_EQ(a.SetComment(kNote).GetComment(), kNote);
  }
  EXPECT_EQ(YBase::_objCount, before);
}

TEST(YStrstk, FullAndEmptyStack) {
  YStrstk stack(2, false);
  // Capacity is 2, so the third push is dropped and sets 1022; the first two stay.
  stack.Push("one").Push("two").Push("three");
  EXPECT_EQ(stack.Errnum(), 1022);
  EXPECT_EQ(stack.Count(), 2u);
  EXPECT_STREQ(stack.Peek(), "two");
  EXPECT_STREQ(stack.Pop(), "two");
  EXPECT_EQ(stack.Errnum(), 1022);  // a later success clears nothing

  EXPECT_STREQ(stack.Pop(), "one");
  const char* out = "untouched";
  // Popping an empty stack sets 1023 and leaves the out argument as it was.
  stack.Pop(out);
  EXPECT_EQ(stack.Errnum(), 1023);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(stack.Pop(), nullptr);
  EXPECT_EQ(stack.Peek(), nullptr);
}

TEST(YStrstk, Index) {
  YStrstk stack(4, false);
  stack.Push("a").Push("b").Push("c");
  const char* out = "untouched";
  stack.Index(5, out);
  EXPECT_EQ(stack.Errnum(), 1001);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(stack.Index(5), nullptr);
  // Index counts from the bottom, 0 being the first pushed. With three entries, 3 is past the top
  // and gives null.
  EXPECT_EQ(stack.Index(3), nullptr);
  EXPECT_STREQ(stack.Index(0), "a");
  stack.Index(2, out);
  EXPECT_STREQ(out, "c");
}

// The leak checker of the test build sees any string a flush fails to delete.
TEST(YStrstk, OwningFlushDeletesEverything) {
  YStrstk stack(4, true);
  // The owning stack takes a null entry among owned strings. Flush empties it and leaves the
  // number at 1023, as popping an empty stack does.
  stack.Push(YStrdup("a")).Push(nullptr).Push(YStrdup("b"));
  stack.Flush();
  EXPECT_EQ(stack.Count(), 0u);
  EXPECT_EQ(stack.Errnum(), 1023);
  // The destructor of the owning stack has to delete this string.
  stack.Push(YStrdup("left for the destructor"));
}
