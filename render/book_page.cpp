#include "render/book_page.h"

#include <algorithm>

#include "render/print_page.h"

namespace tobira::render {
namespace {

constexpr platform::Color kBlack{0, 0, 0};
// The printed page's face (see OnPrint), for every text of the book.
constexpr const char* kFace = "ＭＳ 明朝";
// A board's caption: 4 mm characters, 1 mm above the board.
constexpr int kCaptionHeight = 40;
constexpr int kCaptionRoom = 50;
// Room between the places of the boards on a page.
constexpr int kGap = 60;
// The solutions' heading and the page numbers' bands.
constexpr int kHeadingHeight = 70;
constexpr int kHeadingRoom = 120;
constexpr int kNumberHeight = 35;
constexpr int kNumberRoom = 70;
// The printed page's board: a 0.2 mm pen for a 10 mm cell, circles 1 mm in.
constexpr int kPrintedCell = 100;
constexpr int kPrintedPen = 2;
constexpr int kPrintedInset = 10;

void Text(platform::DeviceContext& dc, int x, int y, const std::string& text,
          const platform::Font& font) {
  const platform::Font previous = dc.SelectFont(font);
  dc.TextOut(x, y, text);
  dc.SelectFont(previous);
}

struct Grid {
  int columns;
  int rows;
};

Grid GridFor(int perPage) {
  if (perPage <= 1) return {1, 1};
  if (perPage == 2) return {1, 2};
  return {2, (perPage + 1) / 2};
}

std::string Caption(const BookEntry& entry, int number, bool withGrade) {
  std::string caption = std::to_string(number) + "    " + std::to_string(entry.puzzle.boardWidth) +
                        " × " + std::to_string(entry.puzzle.boardHeight);
  if (withGrade && !entry.grade.empty()) caption += "    " + entry.grade;
  return caption;
}

// One board with its caption in the place whose top-left corner is at
// (left, top), y upwards.
void DrawPlace(const PuzzleState& board, const std::string& caption, bool solution, int left,
               int top, int width, int height, platform::DeviceContext& dc) {
  Text(dc, left, top, caption, platform::Font{kFace, kCaptionHeight, 400, false});
  const int cell = BookCellSize(board.boardWidth, board.boardHeight, width, height);
  const int boardWidth = cell * board.boardWidth;
  // Every size of the printed page's board scaled to this cell.
  const platform::Pen pen{platform::Pen::Style::Solid,
                          std::max(1, kPrintedPen * cell / kPrintedCell), kBlack};
  const platform::Pen previous = dc.SelectPen(pen);
  BoardFrame frame{.left = left + (width - boardWidth) / 2,
                   .top = top - kCaptionRoom,
                   .cell = cell,
                   .rowStep = -1,
                   .circleInset = kPrintedInset * cell / kPrintedCell,
                   .linePen = std::nullopt,
                   .shareOutlines = false,
                   .alternativeMark = false};
  // A solution's loop stands out from the squares' outlines.
  if (solution) {
    frame.linePen = platform::Pen{platform::Pen::Style::Solid, std::max(2, cell / 8), kBlack};
  }
  DrawBoard(board, dc, frame);
  dc.SelectPen(previous);
}

}  // namespace

bool IsBookPerPage(int n) { return n == 1 || n == 2 || n == 4 || n == 6; }

std::vector<BookPage> BookPages(int puzzleCount, const BookLayout& layout) {
  std::vector<BookPage> pages;
  if (!layout.title.empty()) pages.push_back({BookPage::Kind::Title, 0, 0});
  auto run = [&](BookPage::Kind kind, int perPage) {
    perPage = std::max(1, perPage);
    for (int first = 0; first < puzzleCount; first += perPage) {
      pages.push_back({kind, first, std::min(perPage, puzzleCount - first)});
    }
  };
  run(BookPage::Kind::Puzzles, layout.perPage);
  if (layout.solutions) run(BookPage::Kind::Solutions, layout.solutionsPerPage);
  return pages;
}

int BookCellSize(int boardWidth, int boardHeight, int placeWidth, int placeHeight) {
  const int fit = std::min(placeWidth / std::max(1, boardWidth),
                           (placeHeight - kCaptionRoom) / std::max(1, boardHeight));
  const int printed = PrintCellSize(boardWidth, boardHeight);
  if (printed <= fit) return printed;
  // Whole half millimetres keep the squares of a board alike.
  return fit >= 5 ? fit - fit % 5 : std::max(1, fit);
}

void DrawBookPage(const std::vector<BookEntry>& entries, const std::vector<BookPage>& pages,
                  int pageIndex, const BookLayout& layout, const BookTexts& texts,
                  platform::DeviceContext& dc) {
  const BookPage& page = pages.at(pageIndex);
  dc.SetMapMode(platform::MapMode::LoMetric);
  dc.SetTextColor(kBlack);

  if (page.kind == BookPage::Kind::Title) {
    Text(dc, 200, -layout.height / 3, layout.title, platform::Font{kFace, 120, 700, false});
    Text(dc, 200, -layout.height / 3 - 200,
         Arg(texts.puzzleCount, std::to_string(entries.size())),
         platform::Font{kFace, 60, 400, false});
  } else {
    const bool solutions = page.kind == BookPage::Kind::Solutions;
    int top = 0;
    if (solutions) {
      Text(dc, 0, 0, texts.solutions, platform::Font{kFace, kHeadingHeight, 400, true});
      top = -kHeadingRoom;
    }
    const int bottomRoom = layout.pageNumbers ? kNumberRoom : 0;
    const Grid grid = GridFor(solutions ? layout.solutionsPerPage : layout.perPage);
    const int placeWidth = (layout.width - kGap * (grid.columns - 1)) / grid.columns;
    const int placeHeight =
        (layout.height + top - bottomRoom - kGap * (grid.rows - 1)) / grid.rows;
    for (int k = 0; k < page.count; ++k) {
      const int n = page.first + k;
      const BookEntry& entry = entries.at(n);
      const int left = (k % grid.columns) * (placeWidth + kGap);
      const int placeTop = top - (k / grid.columns) * (placeHeight + kGap);
      if (solutions) {
        std::string caption = std::to_string(n + 1);
        if (!entry.solution) caption += "    " + entry.solutionNote;
        DrawPlace(entry.solution ? *entry.solution : entry.puzzle, caption, true, left, placeTop,
                  placeWidth, placeHeight, dc);
      } else {
        DrawPlace(entry.puzzle, Caption(entry, n + 1, true), false, left, placeTop, placeWidth,
                  placeHeight, dc);
      }
    }
  }

  if (layout.pageNumbers) {
    const std::string number = std::to_string(pageIndex + 1);
    // Digits are about half as wide as high: the number sits in the middle.
    const int width = static_cast<int>(number.size()) * kNumberHeight / 2;
    Text(dc, (layout.width - width) / 2, -(layout.height - kNumberHeight),
         number, platform::Font{kFace, kNumberHeight, 400, false});
  }
}

}  // namespace tobira::render
