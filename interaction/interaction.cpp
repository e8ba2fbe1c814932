#include "interaction/interaction.h"

#include "interaction/commands.h"
#include "interaction/editing.h"
#include "interaction/panel.h"
#include "interaction/puzzle_import.h"
#include "formats/pearl_id.h"
#include "formats/puzz_link.h"

namespace tobira {

Interaction::Interaction(PuzzleState& state, platform::ViewWindow& view,
                         platform::DialogServices& dialogs, platform::JobHost& jobHost)
    : state_(state), view_(view), dialogs_(dialogs), jobs_(jobHost) {}

void Interaction::OnButtonDown(platform::Point client, bool left) {
  if (Busy()) return;
  lastPress_ = client;
  view_.SetCapture();
  const platform::Point scroll = view_.ScrollPosition();
  const int X = client.x + scroll.x;
  const int Y = client.y + scroll.y;
  if (const auto hit = HitBoard(state_, X, Y)) {
    EditBoard(state_, view_, scroll, *hit, left ? MouseButton::Left : MouseButton::Right);
  }
  // The board ends 38 pixels left of the panel, so at most one of the two
  // steps acts.
  if (left) HandlePanelPress(state_, view_, jobs_, scroll, X, Y, autoSolve_);
}

void Interaction::OnLeftButtonDown(platform::Point client) { OnButtonDown(client, true); }
void Interaction::OnRightButtonDown(platform::Point client) { OnButtonDown(client, false); }
void Interaction::OnLeftButtonUp(platform::Point) { view_.ReleaseCapture(); }
void Interaction::OnRightButtonUp(platform::Point) { view_.ReleaseCapture(); }

void Interaction::OnChangeSize() {
  if (!Busy()) ChangeBoardSize(state_, view_, dialogs_);
}

void Interaction::OnFileOpen() {
  if (Busy()) return;
  if (const auto path = dialogs_.ChooseOpenPath()) OpenAnyPuzzleFile(state_, view_, dialogs_, *path);
}

void Interaction::Paste(std::string_view text) {
  if (Busy()) return;
  ImportPuzzleText(state_, view_, dialogs_, text, "クリップボードの内容");
}

void Interaction::DropText(std::string_view text) {
  if (Busy()) return;
  ImportPuzzleText(state_, view_, dialogs_, text, "ドロップされたテキスト");
}

void Interaction::OpenDroppedFile(const std::string& path) {
  if (Busy()) return;
  OpenAnyPuzzleFile(state_, view_, dialogs_, path);
}

std::string Interaction::PuzzLinkText() const {
  return formats::EncodePuzzLink(formats::ExchangeFromState(state_));
}

std::string Interaction::PearlIdText() const {
  return formats::EncodePearlId(formats::ExchangeFromState(state_));
}

void Interaction::OnFileSave() {
  if (Busy()) return;
  if (const auto path = dialogs_.ChooseSavePath()) WritePuzzleFile(state_, view_, dialogs_, *path);
}

void Interaction::OpenFile(const std::string& path) {
  if (!Busy()) ReadPuzzleFile(state_, view_, path);
}

}  // namespace tobira
