// Puzzle generators for tests and benchmarks: circles at random, and circles
// read off a random loop (which gives puzzles that have at least that loop
// as a solution, and often several).
#pragma once

#include <random>

#include "board/puzzle_state.h"

namespace tobira::puzzlegen {

// A cleared board of width x height cells without circles.
void MakeEmptyBoard(PuzzleState& state, int width, int height);

// A cleared board where each cell holds a circle with probability density,
// a white one with probability whiteShare.
void MakeRandomCircles(PuzzleState& state, int width, int height, double density,
                       double whiteShare, std::mt19937_64& rng);

// A cleared board with circles read off a random simple loop through cell
// centres: a white circle where the loop runs straight and turns in a
// neighbouring cell, a black one where it turns and runs straight through
// both neighbours; each such cell is kept with probability keep. The loop
// is the boundary of a random region of the squares between cell centres,
// grown one square at a time as long as its boundary stays one simple loop;
// a square touching the region on more than one side is refused with
// probability thinness (thin regions give loops through most cells).
void MakeLoopPuzzle(PuzzleState& state, int width, int height, double keep,
                    std::mt19937_64& rng, double thinness = 0.0);

// Adds to puzzle the circles read off the loop drawn on loopBoard (a board
// of the same size with lines, such as a solved puzzle) by the rule above,
// each kept with probability keep; a cell that holds a circle keeps it.
void AddCirclesOffLoop(PuzzleState& puzzle, const PuzzleState& loopBoard, double keep,
                       std::mt19937_64& rng);

}  // namespace tobira::puzzlegen
