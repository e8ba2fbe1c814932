#include "interaction/interaction.h"

namespace tobira {

// Placeholder bodies until the interaction logic lands.
Interaction::Interaction(PuzzleState& state, platform::ViewWindow& view,
                         platform::DialogServices& dialogs)
    : state_(state), view_(view), dialogs_(dialogs) {}

void Interaction::OnLeftButtonDown(platform::Point client) { lastPress_ = client; }
void Interaction::OnRightButtonDown(platform::Point client) { lastPress_ = client; }
void Interaction::OnLeftButtonUp(platform::Point) {}
void Interaction::OnRightButtonUp(platform::Point) {}
void Interaction::OnChangeSize() {}
void Interaction::OnFileOpen() {}
void Interaction::OnFileSave() {}
void Interaction::OpenFile(const std::string&) {}

}  // namespace tobira
