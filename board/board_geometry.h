// Where the board and the control panel sit in the view, in document pixels
// (the press point in client coordinates plus the scroll position). The
// screen paint draws them here and the mouse handling hit-tests the same
// places.
#pragma once

namespace tobira {

constexpr int kBoardLeft = 25;
constexpr int kBoardTop = 50;
constexpr int kCellPitch = 27;

// The panel starts 38 pixels right of the board's last cell and is 101 wide.
constexpr int PanelLeft(int boardWidth) { return kCellPitch * boardWidth + 63; }
constexpr int kPanelWidth = 101;
// The mode label at the panel's top, level with the board's top edge.
constexpr int kPanelLabelTop = kBoardTop;
constexpr int kUpperButtonTop = 100;
constexpr int kLowerButtonTop = 160;
constexpr int kButtonHeight = 35;

}  // namespace tobira
