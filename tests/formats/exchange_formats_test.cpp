// The exchange formats both ways: small cases, the worked examples of the
// formats, and round trips of every published puzzle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "board/translatable.h"
#include "formats/input_bytes.h"
#include "formats/pearl_id.h"
#include "formats/puzz_link.h"
#include "formats/puzzle_text.h"
#include "formats/pzprv3.h"

namespace tobira::formats {
namespace {

// The window's Japanese text of a refusal (the marked texts as they are)
// says it all in Japanese: once the quoted pieces of input are taken out, no
// English word is left but the names of formats and genres.
void ExpectJapaneseReason(const FormatError& error) {
  // Untranslated is the lookup that keeps the marked text as it is, so the Japanese source text is
  // what gets checked here.
  const std::string shown = error.Shown(Untranslated);
  EXPECT_FALSE(shown.empty()) << error.message;
  // Quoted input can be any English, such as 'slither', so it goes first. The pattern steps over
  // backslash escapes inside the quotes and also takes the "..." that follows a piece cut short.
  const std::string unquoted = std::regex_replace(shown, std::regex("'([^'\\\\]|\\\\.)*'(\\.\\.\\.)?"), "");
  // Four letters is the threshold, so "URL" and "ID" pass without being listed. The iterators keep
  // a pointer to this regex and to the text they scan, which is why both are named objects and not
  // temporaries.
  static const std::regex word("[A-Za-z]{4,}");
  for (auto it = std::sregex_iterator(unquoted.begin(), unquoted.end(), word);
       it != std::sregex_iterator(); ++it) {
    // The comparison is exact, so each spelling and case needs its own entry. The class has no
    // digits, so "pzprv3" arrives here as "pzprv".
    const std::string w = it->str();
    EXPECT_TRUE(w == "pzprv" || w == "mashu" || w == "masyu" || w == "pearl" || w == "Pearl")
        << "English word '" << w << "' in the Japanese reason: " << shown;
  }
}

// Builds the expected puzzle for other tests from a text grid. A gtest ASSERT cannot be used in a
// function that returns a value, so a bad grid is recorded as a failure and an empty puzzle is
// returned instead of dereferencing an empty optional.
ExchangePuzzle FromGrid(std::string_view rows) {
  FormatError error;
  std::optional<ExchangePuzzle> p = DecodePuzzleText(rows, TextKind::TextGrid, error);
  EXPECT_TRUE(p) << error.message;
  return p.value_or(ExchangePuzzle{});
}

// The 6 x 6 example given with the formats; its URL and game ID were
// written by hand from the formats' descriptions, and pzpr 0.10.1 opens the
// URL to these circles (tests/peer checks that against the real program).
constexpr std::string_view kExampleGrid =
    "..o..x\n"
    "...o.o\n"
    "x..o..\n"
    "..oox.\n"
    "o.o...\n"
    "..o...\n";
// Three cells make one base-27 digit, with weights 9, 3, 1 and values 0 for empty, 1 for white, 2
// for black. Row 1 "..o..x" gives 1 and 2; row 2 "...o.o" gives 0 and 9+1 = 10 = 'a'; row 3
// "x..o.." gives 18 = 'i' and 9. The 36 cells need 12 digits.
constexpr std::string_view kExampleUrl = "https://puzz.link/p?mashu/6/6/120ai91fa010";
// W and B are circles and a lower-case letter is a run of empty cells, a = 1 to z = 26. Runs
// ignore row ends: after the white circle in row 3 come two empty cells there and two more in row
// 4, written together as 'd'.
constexpr std::string_view kExamplePearl = "6x6:bWbBcWaWBbWdWWBaWaWeWc";
// What pzpr 0.10.1 writes as the file of that puzzle (getFileData).
constexpr std::string_view kExamplePzprv3 =
    "pzprv3\nmashu\n6\n6\n"
    ". . 1 . . 2 \n. . . 1 . 1 \n2 . . 1 . . \n. . 1 1 2 . \n1 . 1 . . . \n. . 1 . . . \n"
    "0 0 0 0 0 \n0 0 0 0 0 \n0 0 0 0 0 \n0 0 0 0 0 \n0 0 0 0 0 \n0 0 0 0 0 \n"
    "0 0 0 0 0 0 \n0 0 0 0 0 0 \n0 0 0 0 0 0 \n0 0 0 0 0 0 \n0 0 0 0 0 0 \n";

TEST(WorkedExample, EncodesToTheGivenTexts) {
  const ExchangePuzzle p = FromGrid(kExampleGrid);
  EXPECT_EQ(EncodePuzzLink(p), kExampleUrl);
  EXPECT_EQ(EncodePearlId(p), kExamplePearl);
  // A text grid carries circles but no lines, so the two blocks after the cells are all 0: six
  // rows of five segments across, then five rows of six segments down.
  EXPECT_EQ(EncodePzprv3(p), kExamplePzprv3);
}

TEST(WorkedExample, DecodesFromTheGivenTexts) {
  const ExchangePuzzle p = FromGrid(kExampleGrid);
  FormatError error;
  for (std::string_view text : {kExampleUrl, kExamplePearl, kExamplePzprv3}) {
    // The kind is detected rather than given, so this also shows that detection sends each of the
    // three texts to the right decoder.
    const std::optional<ExchangePuzzle> got = DecodePuzzleText(text, DetectTextKind(text), error);
    ASSERT_TRUE(got) << text << ": " << error.message;
    EXPECT_EQ(*got, p) << text;
  }
}

// 8 x 8 = 64 cells fill 21 characters and leave one cell over, so the body has 22. Since 8 is not
// a multiple of 3, characters also span rows: the third holds the last two cells of row 1 and the
// first of row 2.
TEST(WorkedExample, EightByEightEndsWithOneCellInTheLastCharacter) {
  std::ifstream in(std::string(TOBIRA_PUZZLE_DIR) + "/p001-8x8.txt");
  // The path is joined to the message as adjacent literals, so TOBIRA_PUZZLE_DIR has to expand to
  // a string literal.
  if (!in) GTEST_SKIP() << "the published puzzles are not at " TOBIRA_PUZZLE_DIR;
  std::stringstream text;
  text << in.rdbuf();
  const ExchangePuzzle p = FromGrid(text.str());
  EXPECT_EQ(EncodePuzzLink(p), "https://puzz.link/p?mashu/8/8/000a00c439b000014d0000");
}

struct Accepted {
  // This becomes part of the gtest name, so it may hold only letters, digits and underscores and
  // must be unique within its table.
  const char* name;
  const char* text;
  const char* grid;  // the circles expected, as a text grid
};

// Three rows of six cells with the circles in the first row, then three
// empty rows: enough to see where every digit goes.
constexpr const char* kFirstRow = "o.x..o\n......\n......\n......\n......\n......\n";
// "o.x" is 9*1 + 3*0 + 2 = 11 = 'b'; "..o" is 1.

class AcceptedUrl : public ::testing::TestWithParam<Accepted> {};

// The result is compared as a text grid, so a wrong width or height shows up as well as a wrong
// circle, and a failure prints as a readable board.
TEST_P(AcceptedUrl, Decodes) {
  FormatError error;
  const std::optional<ExchangePuzzle> p = DecodePuzzLink(GetParam().text, error);
  ASSERT_TRUE(p) << error.message;
  EXPECT_EQ(EncodeTextGrid(*p), GetParam().grid);
}

// The 36 cells take 12 characters: "b1" for the first row, then ten zeros. The cases vary what
// surrounds that body. Parts between the key and the size, such as "v:3" and "b", are passed over,
// and so is anything after the body. Letter case is free in the body, but not in the key, as the
// refusals below show.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedUrl,
    ::testing::Values(
        Accepted{"Bare", "mashu/6/6/b10000000000", kFirstRow},
        Accepted{"OldSite", "http://pzv.jp/p.html?mashu/6/6/b10000000000", kFirstRow},
        Accepted{"PageParameters", "https://puzz.link/p?type=player&x=1&mashu/6/6/b10000000000",
                 kFirstRow},
        Accepted{"OtherKeys", "masyu_edit/6/6/b10000000000", kFirstRow},
        Accepted{"PearlPlay", "pearl_play/6/6/b10000000000", kFirstRow},
        Accepted{"VariantAndFlags", "mashu/v:3/b/6/6/b10000000000", kFirstRow},
        Accepted{"UpperCaseBody", "mashu/6/6/B10000000000", kFirstRow},
        Accepted{"TrailingParts", "mashu/6/6/b10000000000/extra#frag", kFirstRow},
        Accepted{"Fragment", "mashu/6/6/b10000000000#x", kFirstRow},
        Accepted{"Blanks", "  mashu/6/6/b10000000000\n", kFirstRow},
        // 7 x 6 = 42 cells, 14 characters; the first row is 7 cells wide.
        Accepted{"WidthBeforeHeight", "mashu/7/6/90000000000000",
                 "o......\n.......\n.......\n.......\n.......\n.......\n"},
        // 6 x 7 = 42 cells too, so the size tells them apart.
        Accepted{"HeightSeven", "mashu/6/7/90000000000000",
                 "o.....\n......\n......\n......\n......\n......\n......\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  const char* text;
  // The whole English message is compared, so rewording a reason in the decoder means changing it
  // here too.
  const char* message;
};

class RefusedUrl : public ::testing::TestWithParam<Refused> {};

// Each refusal is checked in both languages: the English message word for word, the Japanese one
// for leftover English.
TEST_P(RefusedUrl, SaysWhy) {
  FormatError error;
  EXPECT_FALSE(DecodePuzzLink(GetParam().text, error));
  EXPECT_EQ(error.message, GetParam().message);
  ExpectJapaneseReason(error);
}

// Several inputs are wrong in more than one way and so fix the order of the checks. "mashu/32/6/0"
// also has too short a body, yet the width is reported, so the size is judged before the body. The
// bodies with a bad digit have the full 12 characters, so they pass the length check first. 'r'
// would be 27, one past the largest digit 'q' = 26, which is three black circles (18 + 6 + 2).
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedUrl,
    ::testing::Values(
        Refused{"OtherGenre", "https://puzz.link/p?slither/6/6/000",
                "the URL is for the puzzle type 'slither', not mashu (masyu, pearl)"},
        Refused{"UpperCaseKey", "Mashu/6/6/b10000000000",
                "the URL is for the puzzle type 'Mashu', not mashu (masyu, pearl)"},
        Refused{"NoType", "https://puzz.link/p?", "the URL names no puzzle type"},
        // A page parameter with no '&' after it is read as the type.
        Refused{"ParameterOnly", "https://puzz.link/p?type=player",
                "the URL is for the puzzle type 'type=player', not mashu (masyu, pearl)"},
        Refused{"EveryCell", "mashu/f/6/6/b10000000000",
                "the URL asks for a loop through every cell (flag 'f'), a rule Tobira does not "
                "have"},
        Refused{"NoSize", "mashu/6", "the URL has no board size (columns and rows)"},
        Refused{"WidthTooSmall", "mashu/5/6/0000000000", "URL: width 5 is outside 6..31"},
        Refused{"WidthTooLarge", "mashu/32/6/0", "URL: width 32 is outside 6..31"},
        Refused{"HeightTooLarge", "mashu/6/46/0", "URL: height 46 is outside 6..45"},
        Refused{"HugeHeight", "mashu/6/99999999999/0", "URL: height 99999999999 is outside 6..45"},
        Refused{"ShortBody", "mashu/6/6/b1000000000",
                "URL body has 11 characters; a 6 x 6 board needs 12"},
        Refused{"LongBody", "mashu/6/6/b100000000000",
                "URL body has 13 characters; a 6 x 6 board needs 12"},
        Refused{"NoBody", "mashu/6/6", "URL body has 0 characters; a 6 x 6 board needs 12"},
        Refused{"RunLength", "mashu/6/6/b1r000000000",
                "URL body: 'r' at character 3 is not a base-27 digit (0-9, a-q)"},
        // The first and the last of a body of the right length.
        Refused{"FirstNotADigit", "mashu/6/6/r10000000000",
                "URL body: 'r' at character 1 is not a base-27 digit (0-9, a-q)"},
        Refused{"LastNotADigit", "mashu/6/6/b1000000000z",
                "URL body: 'z' at character 12 is not a base-27 digit (0-9, a-q)"},
        Refused{"Blank", "mashu/6/6/b1 000000000",
                "URL body: byte 0x20 at character 3 is not a base-27 digit (0-9, a-q)"},
        // A size that is no plain number is named as the piece it stands
        // in for, not taken for a flag.
        Refused{"MinusWidth", "mashu/-6/6/120ai91fa010", "URL: width '-6' is not a number"},
        Refused{"PlusWidth", "mashu/+6/6/120ai91fa010", "URL: width '+6' is not a number"},
        Refused{"WordWidth", "mashu/abc/6/120ai91fa010", "URL: width 'abc' is not a number"},
        Refused{"FullWidthDigit", "mashu/\xEF\xBC\x96/6/120ai91fa010",
                "URL: width '\xEF\xBC\x96' is not a number"},
        Refused{"MinusHeight", "mashu/6/-6/120ai91fa010", "URL: height '-6' is not a number"},
        Refused{"EmptyWidth", "mashu//6/120ai91fa010", "URL: width '' is not a number"},
        Refused{"LongNonNumber", "mashu/6/1234567x/0", "URL: height '1234567x' is not a number"},
        Refused{"FlagAndWordWidth", "mashu/b/abc/6/120ai91fa010",
                "URL: width 'abc' is not a number"},
        // Input bytes that would drive a terminal are written as escapes.
        Refused{"EscapeInKey", "https://puzz.link/p?ma\x1b[31mshu/6/6/120ai91fa010",
                "the URL is for the puzzle type 'ma\\x1B[31mshu', not mashu (masyu, pearl)"},
        Refused{"ControlsInKey", "ma\r\a\x9b/6/6/0",
                "the URL is for the puzzle type 'ma\\r\\x07\\x9B', not mashu (masyu, pearl)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each format has a fixture of its own because gtest ties a TEST_P body to its fixture; sharing
// one would run the URL cases through the Pearl decoder.
class AcceptedPearl : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedPearl, Decodes) {
  FormatError error;
  const std::optional<ExchangePuzzle> p = DecodePearlId(GetParam().text, error);
  ASSERT_TRUE(p) << error.message;
  EXPECT_EQ(EncodeTextGrid(*p), GetParam().grid);
}

// "WaBbW" covers 1+1+1+2+1 = 6 cells, the first row, and "zd" the other 26+4 = 30. "SplitRuns"
// covers the same cells with "aa" for 'b' and "zca" for "zd", so a decoder must add up
// neighbouring runs and not expect the shortest form. In "RunAcrossRows", "zp" is 26+16 = 42, the
// whole 6 x 7 board.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedPearl,
    ::testing::Values(
        Accepted{"Square", "6:WaBbWzd", kFirstRow},
        Accepted{"Both", "6x6:WaBbWzd", kFirstRow},
        Accepted{"Parameters", "6x6dt:WaBbWzd", kFirstRow},
        Accepted{"MoreParameters", "6x6den:WaBbWzd", kFirstRow},
        Accepted{"SplitRuns", "6x6:WaBaaWzca", kFirstRow},
        Accepted{"Blanks", " 6x6:WaBbWzd\r\n", kFirstRow},
        Accepted{"RunAcrossRows", "6x7:zp",
                 "......\n......\n......\n......\n......\n......\n......\n"},
        Accepted{"TwentySevenIsZa", "9x6:zaWz",
                 ".........\n.........\n.........\no........\n.........\n.........\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class RefusedPearl : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedPearl, SaysWhy) {
  FormatError error;
  EXPECT_FALSE(DecodePearlId(GetParam().text, error));
  EXPECT_EQ(error.message, GetParam().message);
  ExpectJapaneseReason(error);
}

// The description must cover the board exactly: "WaBbWzc" stops at 35 cells and "WaBbWze" reaches
// 37. "5x5:y" would fill its 25 cells, so the size alone refuses it. A lower-case 'w' is a run of
// 23, not a circle. In "zj1" the first two letters already cover all 36 cells, and the '1' is
// still named as a bad letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPearl,
    ::testing::Values(
        Refused{"Seed", "8x8de#12345",
                "the Pearl game ID names a random seed ('#'), which only Pearl's generator turns "
                "into a puzzle; a game ID with ':' and a description is needed"},
        Refused{"TooSmall", "5x5:y", "Pearl game ID: width 5 is outside 6..31"},
        Refused{"TooTall", "6x46:z", "Pearl game ID: height 46 is outside 6..45"},
        Refused{"Short", "6x6:WaBbWzc",
                "Pearl game ID: the description covers 35 cells; a 6 x 6 board has 36"},
        Refused{"Long", "6x6:WaBbWze",
                "Pearl game ID: the description covers 37 cells; a 6 x 6 board has 36"},
        Refused{"CircleTooMany", "6x6:zjW",
                "Pearl game ID: the description covers 37 cells; a 6 x 6 board has 36"},
        Refused{"Empty", "6x6:",
                "Pearl game ID: the description covers 0 cells; a 6 x 6 board has 36"},
        Refused{"LowerCircle", "6x6:w",
                "Pearl game ID: the description covers 23 cells; a 6 x 6 board has 36"},
        Refused{"BadLetter", "6x6:zj1",
                "Pearl game ID: '1' at character 3 of the description is not W, B or a-z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PearlEncoder, WritesTheLongestRuns) {
  // 9 x 6 = 54 cells: 27 empty, a white circle, 26 empty.
  const ExchangePuzzle p = FromGrid(
      ".........\n.........\n.........\no........\n.........\n.........\n");
  // A run of 27 goes out as a full 'z' and the remainder 'a', where "yb" would cover the same
  // cells. Exactly 26 is a single 'z' with nothing after it.
  EXPECT_EQ(EncodePearlId(p), "9x6:zaWz");
  const ExchangePuzzle empty = FromGrid("......\n......\n......\n......\n......\n......\n");
  // The closing run is written out too, 26+10 = 36, because the decoder refuses a description that
  // stops before the last cell.
  EXPECT_EQ(EncodePearlId(empty), "6x6:zj");
}

// A 6 x 6 loop around the outer ring with one black circle in each corner
// and a white circle in the middle of the top side.
constexpr std::string_view kRingPzprv3 =
    "pzprv3\nmashu\n6\n6\n"
    "2 . 1 . . 2 \n. . . . . . \n. . . . . . \n. . . . . . \n. . . . . . \n2 . . . . 2 \n"
    "1 1 1 1 1 \n0 -1 0 0 0 \n0 0 0 0 0 \n0 0 0 0 0 \n0 0 0 0 0 \n1 1 1 1 1 \n"
    "1 0 0 0 0 1 \n1 0 0 0 0 1 \n1 0 0 0 0 1 \n1 0 0 0 0 1 \n1 0 0 0 0 1 \n";

TEST(Pzprv3, ReadsCirclesAndLinesAndLeavesCrossesOut) {
  FormatError error;
  const std::optional<ExchangePuzzle> p = DecodePzprv3(kRingPzprv3, error);
  ASSERT_TRUE(p) << error.message;
  EXPECT_EQ(EncodeTextGrid(*p), "x.o..x\n......\n......\n......\n......\nx....x\n");
  // 20 segments round the ring, in scan order: x ascending, then y.
  ASSERT_EQ(p->lines.size(), 20u);
  // Cell centres have odd coordinates and a segment lies between two of them, so one of its
  // coordinates is even. The five segments of the first column have x = 1 and y = 2, 4, 6, 8, 10;
  // index 5 is then (2, 1), between the first two cells of the top row. The file lists the
  // segments in another order, all those across before those down.
  EXPECT_EQ(p->lines.front(), (BoardPosition{1, 2}));
  EXPECT_EQ(p->lines[1], (BoardPosition{1, 4}));
  EXPECT_EQ(p->lines[5], (BoardPosition{2, 1}));
  EXPECT_EQ(p->lines.back(), (BoardPosition{11, 10}));
  for (std::size_t i = 1; i < p->lines.size(); ++i) {
    const BoardPosition a = p->lines[i - 1], b = p->lines[i];
    // The comparison is strict, so it rules out a segment listed twice as well as one out of
    // order.
    EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.y < b.y));
  }
  // Written back, the cross is gone and all else is as it was.
  std::string expected(kRingPzprv3);
  // 6 is the length of "0 -1 0", which occurs once in the text. Were it missing, find would give
  // npos and replace would throw.
  expected.replace(expected.find("0 -1 0"), 6, "0 0 0");
  EXPECT_EQ(EncodePzprv3(*p), expected);
}

TEST(Pzprv3, AcceptsCarriageReturnsAndIgnoresWhatFollows) {
  std::string text(kRingPzprv3);
  // The insertion pushes the newline to at + 1, so the step is 2 to get past both characters. A
  // step of 1 would find the same newline again without end.
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
    text.insert(at, "\r");
  }
  // This follows the last row of vertical segments, where the size from the header says the board
  // is complete.
  text += "history:\n{}\n";
  FormatError error;
  const std::optional<ExchangePuzzle> p = DecodePzprv3(text, error);
  ASSERT_TRUE(p) << error.message;
  EXPECT_EQ(p->lines.size(), 20u);
}

// Changes the first occurrence only. A piece that is not found is reported as a failure, so a case
// cannot quietly go on with the unchanged file.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct RefusedFile {
  const char* name;
  // Owned by the case, because most of these texts are built by Replace or substr; a pointer into
  // such a temporary would dangle.
  std::string text;
  const char* message;
};

class RefusedPzprv3 : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(RefusedPzprv3, SaysWhy) {
  FormatError error;
  EXPECT_FALSE(DecodePzprv3(GetParam().text, error));
  EXPECT_EQ(error.message, GetParam().message);
  ExpectJapaneseReason(error);
}

// An owning copy, since Replace takes a std::string and a string_view does not convert to one
// implicitly. It stands ahead of the table that uses it.
const std::string kRing(kRingPzprv3);

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPzprv3,
    ::testing::Values(
        RefusedFile{"NotPzprv3", "pzprv2\nmashu\n",
                    "pzprv3 line 1: not a pzprv3 file (the first line is not 'pzprv3')"},
        RefusedFile{"OtherGenre", Replace(kRing, "mashu", "slither"),
                    "pzprv3 line 2: the file is for the puzzle type 'slither', not mashu"},
        RefusedFile{"NoSize", "pzprv3\nmashu\n6\n",
                    "pzprv3 line 4: the file ends before the board size"},
        RefusedFile{"Rows", Replace(kRing, "mashu\n6\n6", "mashu\n46\n6"),
                    "pzprv3 line 3: height 46 is outside 6..45"},
        RefusedFile{"Columns", Replace(kRing, "mashu\n6\n6", "mashu\n6\nsix"),
                    "pzprv3 line 4: width 'six' is not a number"},
        RefusedFile{"EveryCell", Replace(kRing, "mashu\n6\n6\n", "mashu\n6\n6\nf\n"),
                    "pzprv3 line 5: the puzzle asks for a loop through every cell (flag 'f'), a "
                    "rule Tobira does not have"},
        RefusedFile{"UnknownColour", Replace(kRing, "2 . 1 .", "2 . - ."),
                    "pzprv3 line 5: entry 3 '-' is a circle of unknown colour, which Tobira "
                    "cannot place"},
        RefusedFile{"BadCell", Replace(kRing, "2 . 1 .", "2 . 3 ."),
                    "pzprv3 line 5: entry 3 '3' is not a cell ('.', '1' or '2')"},
        RefusedFile{"ShortRow", Replace(kRing, "2 . 1 . . 2 \n", "2 . 1 . . \n"),
                    "pzprv3 line 5: 5 entries of cells where 6 belong"},
        RefusedFile{"BadSegment", Replace(kRing, "0 -1 0", "0 2 0"),
                    "pzprv3 line 12: entry 2 '2' is not a segment ('1', '-1' or '0')"},
        RefusedFile{"Truncated", kRing.substr(0, kRing.size() - 13),
                    "pzprv3 line 21: the file ends before vertical segments"}),
    [](const auto& info) { return std::string(info.param.name); });

// This plain TEST can share the name of the fixture above, because the parameterised tests run
// under "Cases/RefusedUrl".
TEST(RefusedUrl, LongPiecesAreCutInBothLanguages) {
  // A 500,000-character genre key, and as many digits for a size.
  const std::string key(500000, 'k');
  FormatError error;
  EXPECT_FALSE(DecodePuzzLink(key + "/6/6/0", error));
  // The "..." stands outside the closing quote, so the cut cannot be mistaken for part of the
  // input.
  EXPECT_EQ(error.message, "the URL is for the puzzle type '" + std::string(kShownCharacters, 'k') +
                               "'..., not mashu (masyu, pearl)");
  // The limit counts bytes, and a Japanese character takes three of them in UTF-8.
  EXPECT_LT(error.Shown(Untranslated).size(), 200u);
  // However many digits there are, the text is still a number, so the reason is the range and not
  // "is not a number". The 11 digits of the "HugeHeight" case are shown bare; a number this long
  // is quoted and cut.
  const std::string digits(500000, '7');
  EXPECT_FALSE(DecodePuzzLink("mashu/6/" + digits + "/0", error));
  EXPECT_EQ(error.message,
            "URL: height '" + std::string(kShownCharacters, '7') + "'... is outside 6..45");
  EXPECT_LT(error.Shown(Untranslated).size(), 200u);
}

TEST(RefusedUrl, PageParametersBeforeThePuzzleAreSkippedWhateverTheirNumber) {
  // Each "NAME=VALUE&" goes; the first piece without '=' is the puzzle.
  std::string many = "https://puzz.link/p?";
  for (int i = 0; i < 20000; ++i) many += "type=player&";
  FormatError error;
  const std::optional<ExchangePuzzle> p = DecodePuzzLink(many + std::string(kExampleUrl.substr(20)), error);
  ASSERT_TRUE(p) << error.message;
  EXPECT_EQ(EncodePuzzLink(*p), kExampleUrl);
  // Parameters alone, as the 1 MiB "=&=&...": nothing names a type.
  std::string only = "?";
  // Name and value are both empty here, but the '=' is enough to make the piece a page parameter.
  for (int i = 0; i < 200000; ++i) only += "=&";
  EXPECT_FALSE(DecodePuzzLink(only, error));
  EXPECT_EQ(error.message, "the URL names no puzzle type");
}

TEST(RefusedPzprv3, AHugeGenreIsCutAndEscaped) {
  // 900 KB of genre, with an ESC: the message box of the window once grew
  // to fit it.
  const std::string genre = "\x1b]0;x" + std::string(900000, 'g');
  FormatError error;
  EXPECT_FALSE(DecodePzprv3("pzprv3\n" + genre + "\n6\n6\n", error));
  // The cut counts characters of the input, not of the escaped text. ESC counts as one although it
  // is shown as four, so with "]0;x" five are used and the rest of the allowance is filled with
  // 'g'.
  EXPECT_EQ(error.message, "pzprv3 line 2: the file is for the puzzle type '\\x1B]0;x" +
                               std::string(kShownCharacters - 5, 'g') + "'..., not mashu");
  EXPECT_LT(error.Shown(Untranslated).size(), 200u);
  EXPECT_EQ(error.Shown(Untranslated).find('\x1b'), std::string::npos);
}

TEST(TextGridReason, IsJapaneseInTheWindowAndEnglishOnTheCommandLine) {
  FormatError error;
  EXPECT_FALSE(DecodePuzzleText("......\n..h...\n", TextKind::TextGrid, error));
  EXPECT_EQ(error.message, "unexpected 'h' (a cell is '.', 'o' or 'w' for white, 'x' or 'b' for black)");
  // The position is kept apart from the English message as line:column, both counted from 1. The
  // Japanese text below has it built in.
  EXPECT_EQ(error.location, "2:3");
  EXPECT_EQ(error.Shown(Untranslated),
            "テキスト盤面として読めません (2 行目 3 文字目)。\n"
            "'h' はマスの文字ではありません (空きマスは .、白丸は o か w、黒丸は x か b)。");
  // In turn: a single row, a single row of seven, nothing at all, rows of unequal length, and a
  // control character, which must not reach the shown text as a raw byte.
  for (const std::string_view text :
       {"......\n", "o......\n", "", "......\n.......\n", "\x1b\n"}) {
    EXPECT_FALSE(DecodePuzzleText(text, TextKind::TextGrid, error)) << text;
    ExpectJapaneseReason(error);
    EXPECT_EQ(error.Shown(Untranslated).find('\x1b'), std::string::npos);
  }
  std::string tall;
  // 46 rows is one more than the 45 that the other formats name as the limit.
  for (int i = 0; i < 46; ++i) tall += "......\n";
  EXPECT_FALSE(DecodePuzzleText(tall, TextKind::TextGrid, error));
  ExpectJapaneseReason(error);
}

TEST(TextGridReason, ShownInTheLanguageOfTheLookupWithInputLeftAsItIs) {
  // A stand-in catalogue: what each marked text becomes, and the arguments
  // looked up too (a quoted piece of input never matches a text).
  FormatError error;
  // The genre is made to look like two placeholders. If arguments were filled in again over text
  // already filled in, the %1 inside it would be replaced too.
  EXPECT_FALSE(DecodePzprv3("pzprv3\n%2%1\n", error));
  const std::string shown = error.Shown([](const char* context, const char* text) {
    EXPECT_STREQ(context, "Reasons");
    const std::string t = text;
    // The keys must match the decoder's marked texts byte for byte. If one is reworded there, the
    // lookup falls through to the Japanese and the comparison below fails.
    if (t == "pzprv3 ファイルの %1 行目: ") return std::string("pzprv3 line %1: ");
    if (t == "パズルの種類 %1 はましゅ (mashu) ではありません。") {
      return std::string("the file is for the type %1, not mashu.");
    }
    // Returned unchanged, as a catalogue does for a text it does not have; the quoted genre takes
    // this way through.
    return t;
  });
  // The first %1 becomes the line number 2 and the second the quoted genre, whose own percent
  // signs come through untouched.
  EXPECT_EQ(shown, "pzprv3 line 2: the file is for the type '%2%1', not mashu.");
}

TEST(Detect, TellsTheKindsApartByShape) {
  EXPECT_EQ(DetectTextKind(kExampleUrl), TextKind::PuzzLink);
  EXPECT_EQ(DetectTextKind("mashu/6/6/0"), TextKind::PuzzLink);
  // Another genre still counts as a URL, so that the URL decoder gets to name the wrong type.
  EXPECT_EQ(DetectTextKind("slither/6/6/0"), TextKind::PuzzLink);
  EXPECT_EQ(DetectTextKind(kExamplePearl), TextKind::PearlId);
  EXPECT_EQ(DetectTextKind("8x8de#1234"), TextKind::PearlId);
  // Detection goes by shape and does not check the content: "zz" covers 52 cells where an 8 x 8
  // board has 64.
  EXPECT_EQ(DetectTextKind("8:zz"), TextKind::PearlId);
  EXPECT_EQ(DetectTextKind(kExamplePzprv3), TextKind::Pzprv3);
  EXPECT_EQ(DetectTextKind("pzprv3\r\nmashu\r\n"), TextKind::Pzprv3);
  // The whole first line is read, however long: blanks after the name end
  // it, anything else makes it another line.
  EXPECT_TRUE(LooksLikePzprv3("pzprv3" + std::string(70, ' ') + "\nmashu\n"));
  // The 'x' is the 65th character here and the 64th in the next case, so a check that stopped at
  // 64 or fewer characters could miss it.
  EXPECT_FALSE(LooksLikePzprv3("pzprv3" + std::string(58, ' ') + "x\nmashu\n"));
  EXPECT_FALSE(LooksLikePzprv3("pzprv3" + std::string(57, ' ') + "x"));
  // The name has to be on the very first line; a leading blank line is not skipped.
  EXPECT_FALSE(LooksLikePzprv3("\npzprv3\n"));
  EXPECT_EQ(DetectTextKind(kExampleGrid), TextKind::TextGrid);
  // A URL inside a comment line and, in the next case, a slash inside a row must not turn a grid
  // into a URL.
  EXPECT_EQ(DetectTextKind("# mashu/6/6 in a comment\n......\n"), TextKind::TextGrid);
  EXPECT_EQ(DetectTextKind("o.o/..\n"), TextKind::TextGrid);
  // Relative file names are no bare URLs.
  EXPECT_FALSE(LooksLikePuzzLink("puzzles/p001-8x8.txt"));
  EXPECT_FALSE(LooksLikePuzzLink("puzzles/mine"));
  // The variant part stands where the width would be, so the size has to be looked for after it.
  EXPECT_TRUE(LooksLikePuzzLink("mashu/v:2/6/6/0"));
}

// Every published puzzle goes out and comes back unchanged in each format;
// the text grid it came from is the independent record of its circles.
TEST(PublishedPuzzles, RoundTripThroughEveryFormat) {
  if (!std::filesystem::is_directory(TOBIRA_PUZZLE_DIR)) {
    GTEST_SKIP() << "the published puzzles are not at " TOBIRA_PUZZLE_DIR;
  }
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TOBIRA_PUZZLE_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const ExchangePuzzle p = FromGrid(text.str());
    SCOPED_TRACE(entry.path().filename().string());
    // The text grid is one of the four, so its own encoder is checked against its decoder as well.
    for (const std::string& encoded :
         {EncodePuzzLink(p), EncodePearlId(p), EncodePzprv3(p), EncodeTextGrid(p)}) {
      FormatError error;
      const std::optional<ExchangePuzzle> back =
          DecodePuzzleText(encoded, DetectTextKind(encoded), error);
      // An ASSERT leaves the whole test, so the first text that cannot be read ends the run; a
      // puzzle that reads back differently is noted and the loop goes on.
      ASSERT_TRUE(back) << encoded << ": " << error.message;
      EXPECT_EQ(*back, p) << encoded;
    }
    ++count;
  }
  // Without this, a directory with no .txt files in it would pass with nothing checked.
  EXPECT_GT(count, 100);
}

}  // namespace
}  // namespace tobira::formats
