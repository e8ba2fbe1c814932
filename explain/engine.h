// The explainer's deductions on a working board: the single steps of the
// ladder's lower rungs found around a cell or over the whole board, and the
// layered propagation from an assumption that a contradiction step is made
// of. Internal to explain/.
#pragma once

#include <array>
#include <vector>

#include "explain/explainer.h"

namespace tobira::explain::detail {

// The board as the rules read it: edge states, no line past the border.
struct Work {
  int w = 0, h = 0;
  std::array<std::uint8_t, kGridSize> g{};
  int lines = 0;    // lines on the board
  int circles = 0;  // circles on the board

  explicit Work(const PuzzleState& p);
  bool Inner(int x, int y) const { return x > 0 && y > 0 && x < 2 * w && y < 2 * h; }
  std::uint8_t operator()(int x, int y) const {
    return Inner(x, y) ? g[GridIndex(x, y)] : EDGE_CROSS;
  }
  std::uint8_t Circle(int x, int y) const { return CellCode(g[GridIndex(x, y)]); }
  int Degree(int x, int y) const;
  void Set(Move m);
  void Unset(BoardPosition e);
};

// What a search for deductions read of the board, cell by cell: a cell is
// marked when its rules were looked at or a walk along the lines passed it
// (either reads only edges within rules::kReach of the cell), a row or
// column cut when its parity was counted. global: the result also read the number
// of lines on the whole board (a path or loop found to hold every line and
// circle); everything: it read every edge (a finished loop crosses all the
// others). A search whose region no changed edge meets gives the same
// result on the changed board, so long as lines and crosses were only added
// there (a path short of every line stays short).
class Region {
 public:
  // The cells and cuts of board b that a change of edge e meets: every
  // cell whose rules or walks could read it, and its cut.
  void AddChange(const struct Work& b, BoardPosition e, bool line);
  void MarkCell(int x, int y) { Mark(CellBit(x, y)); }
  void MarkCut(bool vertical, int at) { Mark(CutBit(vertical, at)); }
  void MarkGlobal() { global_ = true; }
  void MarkEverything() { everything_ = true; }
  // Whether a change (this) meets what a search read (read).
  bool Meets(const Region& read) const;
  bool Empty() const;

 private:
  static constexpr int kCellBits = kMaxWidth * kMaxHeight;
  static constexpr int kWords = (kCellBits + kMaxWidth + kMaxHeight + 63) / 64;
  static int CellBit(int x, int y) { return (x / 2) * kMaxHeight + y / 2; }
  static int CutBit(bool vertical, int at) { return kCellBits + (vertical ? at / 2 - 1 : kMaxWidth - 1 + at / 2 - 1); }
  void Mark(int bit) { bits_[bit / 64] |= std::uint64_t{1} << (bit % 64); }
  std::array<std::uint64_t, kWords> bits_{};
  bool global_ = false;
  bool everything_ = false;
};

// How far the rules of a cell holding circle read from it, in doubled
// coordinates (at least its own sides).
int ReachOf(std::uint8_t circle);

// One deduction: a technique at a cell (or along a path, or a cut) sets an
// edge, reading these edges.
struct Deduction {
  Technique technique;
  rules::Rule rule = rules::Rule::None;
  BoardPosition cell;
  Move move;
  std::vector<BoardPosition> read;
};

// What a search for deductions found broken instead.
struct Broken {
  bool any = false;
  rules::Rule rule = rules::Rule::None;
  BoardPosition cell;
  bool parity = false;
  std::vector<BoardPosition> read;
};

// The deductions of the rules of the cell at (x, y); a rule broken there
// is reported in broken.
void CellDeductions(const Work& b, int x, int y, std::vector<Deduction>& out, Broken& broken);
// A path whose two ends are neighbours, while other lines or circles lie
// off it, must not be closed; a loop already closed with those left is
// broken. Looks at the paths through the cells given (all when empty).
void LoopDeductions(const Work& b, const std::vector<BoardPosition>& near,
                    std::vector<Deduction>& out, Broken& broken, Region* read = nullptr);
// The parity of the line through cut x (a vertical one, x even) or y (a
// horizontal one, y even): vertical true for the columns' cuts.
void CutDeductions(const Work& b, bool vertical, int at, std::vector<Deduction>& out,
                   Broken& broken);

// Every deduction of the rungs up to Parity on the whole board.
void AllDeductions(const Work& b, std::vector<Deduction>& out, Broken& broken);

// The result of propagating an assumption layer by layer: each layer the
// deductions the board after the layers before allows.
struct Propagation {
  bool contradiction = false;
  // The deductions the contradiction depends on, in the order made, and
  // what broke.
  std::vector<Deduction> chain;
  Broken broken;
  // The edges decided before the assumption that the chain read.
  std::vector<BoardPosition> relied;
  // Layers run.
  int depth = 0;
  // Stopped by the cutoff (else a contradiction, or nothing more followed).
  bool cut = false;
};

// Propagates assumption on b (restored before returning). Stops without a
// contradiction once a chain could no longer be shorter than cutoff
// deductions, or when nothing follows. everywhere: every cell and path is
// looked at in every layer, not only those near the last layer's changes
// (the same result, slower; for tests). read, when given, gathers what the
// search read (not with everywhere).
Propagation Propagate(Work& b, Move assumption, int cutoff, bool everywhere = false,
                      Region* read = nullptr);

}  // namespace tobira::explain::detail
