#include "ocr/ocr_page_result.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::ocr {
namespace {

OcrLine Line(const std::string& name, int x, int y, int w, int h) {
  OcrLine line;
  line.boundingBox = FromUtf8(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                              std::to_string(h));
  line.words = FromUtf8(name);
  return line;
}

std::string Order(const OcrPageResult& page) {
  std::string order;
  for (const OcrLine& line : page.lines) order += ToUtf8(line.words);
  return order;
}

TEST(OcrPageResultTest, SortRowsGroupsOverlappingLinesIntoRows) {
  struct Case {
    const char* what;
    std::vector<OcrLine> lines;
    const char* order;
  } cases[] = {
      // B overlaps A by 15 > 10 and joins A's row, where x decides; C starts row 2.
      {"overlap joins", {Line("C", 0, 40, 50, 20), Line("B", 5, 15, 50, 20), Line("A", 50, 10, 50, 20)}, "BAC"},
      // Overlap 11 > 21 / 2 = 10: B joins A's row and comes first by x.
      {"just over half", {Line("A", 50, 0, 10, 21), Line("B", 0, 10, 10, 5)}, "BA"},
      // Overlap 10 is not > 20 / 2: B starts its own row below.
      {"exactly half", {Line("A", 50, 0, 10, 20), Line("B", 0, 10, 10, 5)}, "AB"},
      // Touching boxes (bottom 30 is not > 40) never share a row.
      {"no overlap", {Line("B", 0, 40, 10, 20), Line("A", 90, 10, 10, 20)}, "AB"},
      // Only a row's first line decides: C overlaps B, a member of A's row, but
      // not A, so it starts a row of its own instead of sitting between A and B.
      {"first line decides", {Line("A", 0, 0, 10, 20), Line("B", 30, 8, 10, 40), Line("C", 20, 22, 10, 10)}, "ABC"},
      {"single line", {Line("A", 3, 3, 3, 3)}, "A"},
  };
  for (auto& c : cases) {
    OcrPageResult page;
    page.lines = c.lines;
    page.SortRows();
    EXPECT_EQ(Order(page), c.order) << c.what;
  }
}

TEST(OcrPageResultTest, SortRowsAssignsRowNumbersInOrderOfRows) {
  OcrPageResult page;
  page.lines = {Line("C", 0, 40, 50, 20), Line("B", 5, 15, 50, 20), Line("A", 50, 10, 50, 20)};
  page.SortRows();
  ASSERT_EQ(page.lines.size(), 3u);
  EXPECT_EQ(page.lines[0].row, 1);
  EXPECT_EQ(page.lines[1].row, 1);
  EXPECT_EQ(page.lines[2].row, 2);
  EXPECT_EQ(page.lines[2].y, 40);
}

TEST(OcrPageResultTest, SortRowsKeepsLinesWithoutAFourPartBoxAtZero) {
  OcrPageResult page;
  OcrLine odd;
  odd.boundingBox = u"1,2,3";
  odd.words = u"Z";
  page.lines = {Line("A", 0, 10, 10, 10), odd};
  page.SortRows();
  EXPECT_EQ(Order(page), "ZA");
  EXPECT_EQ(page.lines[0].y, 0);
}

TEST(OcrPageResultTest, SortRowsDoesNotOverflowOnExtremeBoxes) {
  // y + height beyond 32 bits must not wrap around and split lines that overlap.
  OcrPageResult page;
  page.lines = {Line("A", 50, 2147483000, 10, 2147483647), Line("B", 5, 2147483600, 10, 10)};
  page.SortRows();
  EXPECT_EQ(Order(page), "BA");
  EXPECT_EQ(page.lines[0].row, page.lines[1].row);
}

TEST(OcrPageResultTest, SortRowsFailsOnABadBoxPart) {
  OcrPageResult page;
  OcrLine bad;
  bad.boundingBox = u"1,two,3,4";
  page.lines = {bad};
  EXPECT_THROW(page.SortRows(), FormatException);
  OcrPageResult empty;
  EXPECT_NO_THROW(empty.SortRows());
}

TEST(OcrPageResultTest, ParseBoxNeedsExactlyFourIntegerParts) {
  int32_t x = 9, y = 9, w = 9, h = 9;
  EXPECT_TRUE(ParseBox(u" 1, -2 ,+3,4 ", x, y, w, h));
  EXPECT_EQ((std::vector<int32_t>{x, y, w, h}), (std::vector<int32_t>{1, -2, 3, 4}));
  for (const char16_t* other : {u"1,2,3", u"1,2,3,4,5", u"", u"1"}) EXPECT_FALSE(ParseBox(other, x, y, w, h));
  for (const char16_t* bad : {u"1,2,3,", u"1,2,3,4.5", u"1,2,3,99999999999"})
    EXPECT_THROW(ParseBox(bad, x, y, w, h), FormatException);
}

}  // namespace
}  // namespace nelto::ocr
