// The subcommands of tobira-cli. Each takes its own arguments (argv[0] is
// the subcommand's name), writes its results to out and its messages to err,
// and returns the process exit status.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::cli {

// Exit statuses shared by the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;  // bad arguments or unreadable input

// Tells err what is wrong with the arguments of command ("tobira-cli
// COMMAND: PROBLEM") and where to look, and returns kExitUsage.
int ReportUsage(const char* command, const std::string& problem, std::ostream& err);

// Writes bytes to the output called outPath: "-" is standard output (out),
// anything else a file replaced as ReplaceFileContents replaces it. On
// failure tells err, naming the command and the output, and returns
// kExitUsage; kExitOk otherwise.
int WriteOutput(const char* command, const std::string& outPath,
                std::span<const std::uint8_t> bytes, std::ostream& out, std::ostream& err);

// The same existing file under two names (the same device and inode, after
// following symlinks); false when either is "-" or not there.
bool SameFile(const std::string& a, const std::string& b);

// The paragraph of a command's --help that tells what the puzzle argument
// called name ("PUZZLE", "IN") may be, ending in a blank line; every command
// reads the same kinds.
std::string PuzzleArgumentHelp(const std::string& name);

// The check every command that writes a file makes before it reads its
// input: an output that is the input called role ("IN", "PUZZLE") under
// any name would replace what it was made from. Tells err ("tobira-cli
// COMMAND: 'OUT' is PUZZLE itself") and returns true then.
bool OutputIsInput(const char* command, const std::string& outPath, const std::string& input,
                   const char* role, std::ostream& err);

// Draws the puzzle as a picture file's bytes ("png" or "svg") at the given
// cell size; false with message when it cannot. Supplied by the part of the
// tool that has Qt; without it the tool draws no pictures.
using PictureEncoder = std::function<bool(const PuzzleState& state, const std::string& kind,
                                          int cell, std::vector<std::uint8_t>& bytes,
                                          std::string& message)>;

// The bytes of the puzzle as the kind export and convert write: "url",
// "pearl", "pzprv3", "text" (each a text with its line end), "tbr", "png"
// or "svg"; false with message when the kind cannot be made.
bool EncodeOutput(const PuzzleState& state, const std::string& kind, int cell,
                  const PictureEncoder& pictures, std::vector<std::uint8_t>& bytes,
                  std::string& message);

struct PuzzleSource;
struct PuzzleReport;

// One puzzle of a run of many that export and convert write: the bytes of
// kind (as EncodeOutput makes them) written to the source's output file,
// or without one, a text kind in the report itself ("output"); the
// report's fields say which kind and where.
PuzzleReport ExportForReport(const PuzzleState& state, const PuzzleSource& source,
                             const std::string& kind, int cell, const PictureEncoder& pictures);

struct ManyPuzzles;

// The run of many of export and convert: each puzzle as kind, into the
// folder when given (needed for tbr, png and svg), otherwise in the lines.
int RunManyOutputs(const char* command, const std::vector<std::string>& operands,
                   ManyPuzzles& many, const std::string& kind, int cell,
                   const PictureEncoder& pictures, const std::optional<std::string>& folder,
                   std::ostream& out, std::ostream& err);

// Whether kind is one EncodeOutput makes.
bool IsOutputKind(const std::string& kind);

int RunSolve(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunRepair(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunRedundant(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunGenerate(int argc, char** argv, std::ostream& out, std::ostream& err);
// convert draws its pictures with the encoder; without one it refuses them.
int RunConvert(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunConvert(int argc, char** argv, std::ostream& out, std::ostream& err,
               const PictureEncoder& pictures);
int RunExport(int argc, char** argv, std::ostream& out, std::ostream& err,
              const PictureEncoder& pictures);
int RunCheck(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunExplain(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tobira::cli
