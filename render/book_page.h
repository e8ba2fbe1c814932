// The pages of a puzzle book: an optional title page, the puzzles several
// to a page, each with its number, size and grade, then their solutions
// smaller and more to a page. Every board is drawn by the printed page's
// DrawBoard, in 0.1 mm, so a book's board is the printed page's board
// scaled to its place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "board/translatable.h"
#include "platform/device_context.h"

namespace tobira::render {

// One puzzle of the book: its circles, the board with its one solution
// (none when the puzzle has no solution or several), and what the
// solutions' pages say about it instead.
struct BookEntry {
  PuzzleState puzzle;
  std::optional<PuzzleState> solution;
  std::string grade;     // the grade's name; empty when not graded
  std::string solutionNote;  // "no solution", "several solutions"... for a missing solution
};

// The texts a book prints, in the language of whoever makes it.
struct BookTexts {
  std::string solutions = TOBIRA_TR_NOOP("Book", "解答");
  // %1 the number of puzzles.
  std::string puzzleCount = TOBIRA_TR_NOOP("Book", "%1 問");
};

struct BookLayout {
  int perPage = 1;            // 1, 2, 4 or 6 puzzles on a page
  int solutionsPerPage = 6;   // solutions on a page
  bool solutions = false;     // the solutions' pages at the back
  bool pageNumbers = false;   // each page's number at its foot
  std::string title;          // a title page when not empty
  // The printable area, in 0.1 mm.
  int width = 1900;
  int height = 2770;
};

// Whether a book can put n puzzles on a page.
bool IsBookPerPage(int n);

// What one page of the book holds: the title, or the puzzles (or the
// solutions) numbered first to first + count - 1 (from 0).
struct BookPage {
  enum class Kind { Title, Puzzles, Solutions } kind = Kind::Puzzles;
  int first = 0;
  int count = 0;
};

// The pages of a book of puzzleCount puzzles, in order.
std::vector<BookPage> BookPages(int puzzleCount, const BookLayout& layout);

// The side of a board's cell in a place of width x height (0.1 mm) with
// room for its caption: the printed page's cell (PrintCellSize) where it
// fits, otherwise the largest whole half millimetre that does (at least
// one unit).
int BookCellSize(int boardWidth, int boardHeight, int placeWidth, int placeHeight);

// Draws page number pageIndex (from 0) of pages on dc in 0.1 mm, as the
// printed page draws: black pens, the heading's face. Leaves the context's
// pen, brush and font as it found them.
void DrawBookPage(const std::vector<BookEntry>& entries, const std::vector<BookPage>& pages,
                  int pageIndex, const BookLayout& layout, const BookTexts& texts,
                  platform::DeviceContext& dc);

}  // namespace tobira::render
