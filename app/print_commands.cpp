#include "app/print_commands.h"

namespace tobira::app {

// Placeholder until printing lands.
struct PrintCommands::Impl {};

PrintCommands::PrintCommands(QWidget*, const PuzzleState&) : impl_(std::make_unique<Impl>()) {}
PrintCommands::~PrintCommands() = default;
void PrintCommands::Print() {}
void PrintCommands::Preview() {}
void PrintCommands::PrinterSetup() {}

}  // namespace tobira::app
