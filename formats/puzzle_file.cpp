#include "formats/puzzle_file.h"

#include <string>

namespace tobira {

namespace {

constexpr std::uint8_t kDigitBase = 48;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

void PutNumber(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(kDigitBase + value));
}

// Hands out the logical bytes of a stored file one at a time, each with the
// offset of the stored byte it came from.
class LogicalReader {
 public:
  explicit LogicalReader(std::span<const std::uint8_t> stored) : stored_(stored) {}

  // False at the end of the file.
  bool Next(std::uint8_t& value, std::size_t& offset) {
    if (pos_ >= stored_.size()) return false;
    offset = pos_;
    if (stored_[pos_] == kCarriageReturn && pos_ + 1 < stored_.size() &&
        stored_[pos_ + 1] == kLineFeed) {
      value = kLineFeed;
      pos_ += 2;
    } else {
      value = stored_[pos_];
      pos_ += 1;
    }
    return true;
  }

  std::size_t StoredSize() const { return stored_.size(); }

 private:
  std::span<const std::uint8_t> stored_;
  std::size_t pos_ = 0;
};

struct Refusal {
  PuzzleFileProblem problem;
};

std::string Pos(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> stored) : in_(stored) {}

  std::uint8_t Raw(const char* what) {
    std::uint8_t v = 0;
    if (!in_.Next(v, last_)) {
      throw Refusal{{in_.StoredSize(),
                     std::string("the file ends before ") + what +
                         (needed_ ? "; a file of this board size needs at least " +
                                        std::to_string(needed_) + " bytes"
                                  : std::string())}};
    }
    return v;
  }

  // A byte that holds a number plus 48.
  int Number(const char* what) {
    const std::uint8_t v = Raw(what);
    if (v < kDigitBase) {
      Fail(std::string("byte ") + std::to_string(v) + " in " + what +
           " is below 48, where a number plus 48 is expected");
    }
    return v - kDigitBase;
  }

  [[noreturn]] void Fail(const std::string& reason) const {
    throw Refusal{{last_, reason}};
  }

  std::size_t LastOffset() const { return last_; }
  void SetNeeded(std::size_t n) { needed_ = n; }

 private:
  LogicalReader in_;
  std::size_t last_ = 0;
  std::size_t needed_ = 0;
};

void CheckRange(Decoder& d, const char* what, int value, int lo, int hi) {
  if (value < lo || value > hi) {
    d.Fail(std::string(what) + " " + std::to_string(value) + " is outside " +
           std::to_string(lo) + ".." + std::to_string(hi));
  }
}

// A counter stored as its hundreds and its remainder, each plus 48.
int Counter(Decoder& d, const char* what, int hi) {
  const int hundreds = d.Number(what);
  const int rest = d.Number(what);
  if (rest > 99) {
    d.Fail(std::string("the remainder byte of ") + what + " holds " +
           std::to_string(rest) + ", not 0..99");
  }
  const int value = 100 * hundreds + rest;
  CheckRange(d, what, value, 0, hi);
  return value;
}

// What a board position of a W x H board is, for the codes it may hold.
enum class Place { Border, Edge, Cell, InnerCorner };

Place PlaceOf(int x, int y, int w, int h) {
  if (x == 0 || y == 0 || x == 2 * w || y == 2 * h) return Place::Border;
  if (IsEdgePosition(x, y)) return Place::Edge;
  if (IsCellPosition(x, y)) return Place::Cell;
  return Place::InnerCorner;
}

const char* PlaceName(Place place) {
  switch (place) {
    case Place::Border: return "border position";
    case Place::Edge: return "edge";
    case Place::Cell: return "cell";
    case Place::InnerCorner: return "inner corner";
  }
  return "position";
}

// Whether code can stand at such a place in any state the program reaches:
// the border is all crosses, inner corners stay 0.
bool CodeFits(Place place, int code) {
  switch (place) {
    case Place::Border: return code == EDGE_CROSS;
    case Place::Edge:
      return code == EDGE_UNDECIDED || code == EDGE_CROSS || code == EDGE_LINE;
    case Place::Cell:
      return CellCode(code) <= CELL_BLACK;
    case Place::InnerCorner: return code == 0;
  }
  return false;
}

}  // namespace

std::vector<std::uint8_t> EncodePuzzleFileLogical(const PuzzleState& state) {
  const int w = state.boardWidth;
  const int h = state.boardHeight;
  std::vector<std::uint8_t> out;
  out.reserve(PuzzleFileLogicalLength(w, h));
  out.push_back(static_cast<std::uint8_t>(state.mode));
  out.push_back(static_cast<std::uint8_t>(state.layoutState));
  out.push_back(static_cast<std::uint8_t>(w));
  out.push_back(static_cast<std::uint8_t>(h));
  PutNumber(out, state.openCells / 100);
  PutNumber(out, state.openCells % 100);
  PutNumber(out, state.historyLength / 100);
  PutNumber(out, state.historyLength % 100);
  for (int x = 0; x <= 2 * w; ++x) {
    for (int y = 0; y <= 2 * h; ++y) PutNumber(out, state.board[GridIndex(x, y)]);
  }
  for (int k = 0; k < kHistoryCapacity; ++k) {
    PutNumber(out, state.history.x[k]);
    PutNumber(out, state.history.y[k]);
    PutNumber(out, state.history.oldValue[k]);
  }
  for (std::size_t i = 0; i < kPuzzleFileTrailerBytes; ++i) out.push_back(kLineFeed);
  return out;
}

std::vector<std::uint8_t> EncodePuzzleFile(const PuzzleState& state) {
  const std::vector<std::uint8_t> logical = EncodePuzzleFileLogical(state);
  std::vector<std::uint8_t> stored;
  stored.reserve(logical.size() + 8);
  for (std::uint8_t b : logical) {
    if (b == kLineFeed) stored.push_back(kCarriageReturn);
    stored.push_back(b);
  }
  return stored;
}

std::optional<PuzzleFileProblem> DecodePuzzleFile(
    std::span<const std::uint8_t> stored, PuzzleState& out) {
  Decoder d(stored);
  try {
    const int mode = d.Raw("the mode");
    CheckRange(d, "mode", mode, MODE_CREATE, MODE_AUTO_SOLVED);
    const int layoutState = d.Raw("the layout state");
    CheckRange(d, "layout state", layoutState, LAYOUT_PENDING, LAYOUT_PAINTED);
    const int w = d.Raw("the board width");
    CheckRange(d, "board width", w, kMinWidth, kMaxWidth);
    const int h = d.Raw("the board height");
    CheckRange(d, "board height", h, kMinHeight, kMaxHeight);
    // Everything up to the last history byte must be there; a width or
    // height of 10 takes two bytes on disk.
    d.SetNeeded(PuzzleFileLogicalLength(w, h) - kPuzzleFileTrailerBytes +
                (w == kLineFeed) + (h == kLineFeed));
    const int openCells = Counter(d, "the open-cell counter", kMaxOpenCells);
    const int historyLength =
        Counter(d, "the history length", kMaxStoredHistoryLength);

    // Positions beyond this board keep what they hold.
    Grid board = out.board;
    for (int x = 0; x <= 2 * w; ++x) {
      for (int y = 0; y <= 2 * h; ++y) {
        const int code = d.Number("the board");
        const Place place = PlaceOf(x, y, w, h);
        if (!CodeFits(place, code)) {
          d.Fail("board position " + Pos(x, y) + " holds code " + std::to_string(code) +
                 ", which no " + PlaceName(place) + " can hold");
        }
        board[GridIndex(x, y)] = static_cast<std::uint8_t>(code);
      }
    }

    // Undo reads the entries below historyLength in solving mode, and mode 1
    // turns into mode 2 at the next press on the board, so there they must
    // be moves the editor could have made: lines drawn or erased on an edge
    // inside the board. Every other entry must at least lie on the board.
    const bool undoable = mode == MODE_SOLVE || mode == MODE_SOLVE_MOVES;
    MoveHistory history;
    for (int k = 0; k < kHistoryCapacity; ++k) {
      const std::string entry = "history entry " + std::to_string(k);
      const int x = d.Number("the move history");
      if (x > 2 * w) {
        d.Fail(entry + " has x " + std::to_string(x) + ", off the board (0.." +
               std::to_string(2 * w) + ")");
      }
      const int y = d.Number("the move history");
      if (y > 2 * h) {
        d.Fail(entry + " has y " + std::to_string(y) + ", off the board (0.." +
               std::to_string(2 * h) + ")");
      }
      if (undoable && k < historyLength && PlaceOf(x, y, w, h) != Place::Edge) {
        d.Fail(entry + " at " + Pos(x, y) +
               " is not an edge inside the board, yet undo would restore it");
      }
      const int old = d.Number("the move history");
      if (old != EDGE_UNDECIDED && old != EDGE_LINE) {
        d.Fail(entry + " has old value " + std::to_string(old) +
               ", which no recorded move has (0 or 2)");
      }
      history.x[k] = static_cast<std::uint8_t>(x);
      history.y[k] = static_cast<std::uint8_t>(y);
      history.oldValue[k] = static_cast<std::uint8_t>(old);
    }

    out.mode = mode;
    out.layoutState = layoutState;
    out.boardWidth = w;
    out.boardHeight = h;
    out.openCells = openCells;
    out.historyLength = historyLength;
    out.board = board;
    out.history = history;
    return std::nullopt;
  } catch (const Refusal& r) {
    return r.problem;
  }
}

}  // namespace tobira
