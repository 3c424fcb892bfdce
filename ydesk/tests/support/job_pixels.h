#pragma once
// Checks an RTL job's rows against the pixels an independent decoder gave. Header-only: the
// support library links no RTL decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pnm.h"
#include "rtl_decode.h"

namespace ydesk_test {

// The RTL rows are the pixels; a bilevel or short row may leave out trailing zero bytes.
inline void ExpectPixels(const rtltest::RtlJob& rtl, const rtltest::Pnm& want) {
  EXPECT_EQ(rtl.width, want.width);
  EXPECT_EQ(rtl.height, want.height);
  ASSERT_EQ(rtl.rows.size(), want.rows.size());
  for (std::size_t y = 0; y < want.rows.size(); ++y) {
    std::vector<uint8_t> row = rtl.rows[y];
    row.resize(want.row_bytes, 0);
    EXPECT_EQ(row, want.rows[y]) << "row " << y;
  }
}

}  // namespace ydesk_test
