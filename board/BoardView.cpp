#include "board/BoardView.h"

#include "rules/Standings.h"
#include "state/CardTexts.h"
#include "widgets/Geometry.h"

namespace zentorra::screens {

namespace {

// Map scale: 45 twips a stop from the START line; finished teams stand just past GOAL.
constexpr int MapOrigin = 3360;
constexpr int MapTwipsPerStop = 45;
constexpr int MapFinished = 9000;

const QString FlashDot = QStringLiteral("●");

// A carried status shows no text until the set end puts it in force.
QString StatusText(const TeamRecord& team) {
    return StatusName(StatusInForce(team));
}

}  // namespace

void BoardView::RefreshTeams() {
    SetFittedText(lblQcount_, QString::number(state_.questionCount + 1));
    for (int team = 0; team < TeamCount; ++team) {
        const TeamRecord& record = state_.teams[team];
        PlaceMarker(team);
        SetFittedText(lblRest_[team], QString(record.teamRest, QChar(u'×')));
        SetFittedText(lblGold_[team], QString::number(record.teamGold));
        SetFittedText(lblNow_[team], state_.stopName[record.teamPos]);
        SetFittedText(lblStatus_[team], StatusText(record));
        SetFittedText(lblRank_[team], RankText(state_.teamRank[team]));
    }
}

// A marker's place on the mini-map: over its stop, or just past GOAL once the team has finished.
void BoardView::PlaceMarker(int team) {
    const int twips = IsRacing(state_, team)
                          ? state_.teams[team].teamPos * MapTwipsPerStop + MapOrigin
                          : MapFinished;
    imgMap_[team]->move(Px(twips), imgMap_[team]->y());
}

void BoardView::FollowScale() {
    Rescale(this);
    for (int team = 0; team < TeamCount; ++team) {
        PlaceMarker(team);
    }
    DrawBuses();
}

void BoardView::FlashTick() {
    if (state_.curTeam == NoTeam) {
        return;
    }
    QLabel* rest = lblRest_[state_.curTeam];
    SetFittedText(rest, rest->text().isEmpty() ? FlashDot : QString());
    rest->repaint();
}

// Selecting another team while one flashes keeps the blink's rhythm: the timer runs on, and only
// a flash that starts afresh shows its first dot a whole interval after the click.
void BoardView::SetFlash(bool on) {
    if (on) {
        if (!tmrFlash_.isActive()) {
            tmrFlash_.start();
        }
    } else {
        tmrFlash_.stop();
    }
}

QPushButton* BoardView::ButtonOf(Button button) const {
    return buttons_[static_cast<size_t>(button)];
}

void BoardView::SetEnabled(Button button, bool enabled) {
    ButtonOf(button)->setEnabled(enabled);
}

}  // namespace zentorra::screens
