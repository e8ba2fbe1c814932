// Where the board and the control panel sit in the view, in document pixels
// (the press point in client coordinates plus the scroll position). The
// paint lays them out the same way.
#pragma once

namespace tobira {

constexpr int kBoardLeft = 25;
constexpr int kBoardTop = 50;
constexpr int kCellPitch = 27;

// The panel starts 38 pixels right of the board's last cell and is 101 wide.
constexpr int PanelLeft(int boardWidth) { return kCellPitch * boardWidth + 63; }
constexpr int kPanelWidth = 101;
constexpr int kUpperButtonTop = 100;
constexpr int kLowerButtonTop = 160;
constexpr int kButtonHeight = 35;

}  // namespace tobira
