#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "TestCourse.h"

namespace zentorra::testing {
namespace {

// Card points on 3, the last interchange on 118: kinds 3..5 are labelled in black.
class RoadStrip : public BoardFixture {
  protected:
    void SetUp() override {
        SetCourse(state,
                  {{3, StopKind::CardPoint}, {5, StopKind::ServiceArea}, {118, StopKind::FinalIC}});
        StartBoard();
    }
    screens::FilledRect* Box(int slot, int team) const {
        return Control<screens::FilledRect>(QStringLiteral("shpRoad(%1)").arg(slot * 4 + team));
    }
    QLabel* Name(int slot, int team) const {
        return Label(QStringLiteral("lblCname(%1)").arg(slot * 4 + team));
    }
    QLabel* Bus(int bus, int panel) const {
        return Label(QStringLiteral("imgBus(%1)").arg(bus * 4 + panel));
    }
    void MoveTo(int team, int stop) {
        state.teams[team].teamPos = static_cast<int16_t>(stop);
        board->DrawRoad(static_cast<int16_t>(team));
        board->DrawBuses();
    }
};

struct ViewCase {
    int stop;
    int viewStart;
    int ownBusLeft;
};

class StripView : public RoadStrip, public ::testing::WithParamInterface<ViewCase> {};

// The own stop stands in the third box until stop 110; from 111 the strip stays on 108..120.
TEST_P(StripView, FollowsTheBus) {
    MoveTo(1, GetParam().stop);
    EXPECT_EQ(board->Board().ViewStart(1), GetParam().viewStart);
    EXPECT_TRUE(Bus(1, 1)->isVisible());
    EXPECT_EQ(Bus(1, 1)->x(), GetParam().ownBusLeft);
}

INSTANTIATE_TEST_SUITE_P(Stops, StripView,
                         ::testing::Values(ViewCase{0, -2, 48}, ViewCase{1, -1, 48},
                                           ViewCase{50, 48, 48}, ViewCase{110, 108, 48},
                                           ViewCase{111, 108, 96}, ViewCase{120, 108, 528}));

TEST_F(RoadStrip, BoxesBeforeTheStartAreBlackAndBlank) {
    for (int slot : {0, 1}) {
        EXPECT_EQ(Box(slot, 0)->Fill(), QColor(0, 0, 0));
        EXPECT_EQ(Name(slot, 0)->text(), QString());
    }
    EXPECT_EQ(Name(2, 0)->text(), QStringLiteral("0"));
    MoveTo(0, 1);
    EXPECT_EQ(Name(0, 0)->text(), QString());
    EXPECT_EQ(Name(1, 0)->text(), QStringLiteral("0"));
}

TEST_F(RoadStrip, BoxesAreFilledAndLabelledByKind) {
    // Team 2 on stop 2: slots show stops 0..12, so stop 3 is slot 3 and stop 5 slot 5.
    MoveTo(2, 2);
    EXPECT_EQ(Box(3, 2)->Fill(), QColor(255, 255, 0));
    EXPECT_EQ(Name(3, 2)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(Box(5, 2)->Fill(), QColor(0, 0, 255));
    EXPECT_EQ(Name(5, 2)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(Box(4, 2)->Fill(), QColor(0, 0, 0));
    MoveTo(2, 115);
    EXPECT_EQ(Box(118 - 108, 2)->Fill(), QColor(0, 255, 0));
    EXPECT_EQ(Name(118 - 108, 2)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(Box(12, 2)->Fill(), QColor(255, 255, 255));
    EXPECT_EQ(Name(12, 2)->text(), QStringLiteral("120"));
}

struct KindBoxCase {
    StopKind kind;
    QColor fill;
    QColor text;
};

class KindBox : public BoardFixture, public ::testing::WithParamInterface<KindBoxCase> {};

// Stop 4 carries the kind; with team A on stop 2 it sits in the fifth box of panel A, and the grab
// of the panel shows, inside the box's white border, its fill and the label's text in its colour.
TEST_P(KindBox, ShowsItsKindInTheGrabbedPanel) {
    SetCourse(state, {{4, GetParam().kind}});
    state.stopLabel[4] = QStringLiteral("■■");
    StartBoard();
    state.teams[0].teamPos = 2;
    board->DrawRoad(0);
    auto* const box =
        Control<screens::FilledRect>(QStringLiteral("shpRoad(%1)").arg(4 * TeamCount + 0));
    QLabel* const label = Label(QStringLiteral("lblCname(%1)").arg(4 * TeamCount + 0));
    auto* const panel = Control<QWidget>(QStringLiteral("picTeam(0)"));
    const QImage shot = panel->grab().toImage();
    const QRect inside = QRect(box->mapTo(panel, QPoint(0, 0)), box->size()).adjusted(2, 2, -2, -2);
    ASSERT_TRUE(inside.contains(QRect(label->mapTo(panel, QPoint(0, 0)), label->size()).center()));
    EXPECT_EQ(QColor(shot.pixel(inside.topLeft())), GetParam().fill);
    int textPixels = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            textPixels += QColor(shot.pixel(x, y)) == GetParam().text ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 0) << "the label's text is drawn in its colour";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, KindBox,
    ::testing::Values(KindBoxCase{StopKind::Plain, QColor(0, 0, 0), QColor(255, 255, 255)},
                      KindBoxCase{StopKind::Junction, QColor(0, 128, 0), QColor(255, 255, 255)},
                      KindBoxCase{StopKind::ServiceArea, QColor(0, 0, 255), QColor(255, 255, 255)},
                      KindBoxCase{StopKind::CardPoint, QColor(255, 255, 0), QColor(0, 0, 0)},
                      KindBoxCase{StopKind::FinalIC, QColor(0, 255, 0), QColor(0, 0, 0)},
                      KindBoxCase{StopKind::Goal, QColor(255, 255, 255), QColor(0, 0, 0)}));

struct OtherBusCase {
    int offset;  // stop of the other bus relative to the panel's first stop
    bool visible;
    int left;
};

class OtherBus : public RoadStrip, public ::testing::WithParamInterface<OtherBusCase> {};

// In a panel whose strip starts at v, a bus on v − 1 is hidden, on v half shown at −720 twips, on
// v + 13 half shown at 8640 twips, and on v + 14 hidden.
TEST_P(OtherBus, IsShownOnlyNearTheStrip) {
    MoveTo(0, 40);  // panel A shows 38..50
    MoveTo(3, 38 + GetParam().offset);
    EXPECT_EQ(Bus(3, 0)->isVisible(), GetParam().visible);
    EXPECT_EQ(Bus(3, 0)->x(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Edges, OtherBus,
                         ::testing::Values(OtherBusCase{-1, false, 0}, OtherBusCase{0, true, -48},
                                           OtherBusCase{13, true, 576},
                                           OtherBusCase{14, false, 0}));

TEST_F(RoadStrip, OnlyTheMovedTeamsStripIsRedrawn) {
    state.teams[1].teamPos = 60;
    board->DrawBuses();
    EXPECT_EQ(board->Board().ViewStart(1), -2) << "DrawBuses moves buses, not strips";
    EXPECT_FALSE(Bus(1, 1)->isVisible());
}

// Within panel C the own bus lies on top, then D, A and B.
TEST_F(RoadStrip, PanelStacksItsOwnBusOnTop) {
    const QObjectList& children = Control<QWidget>(QStringLiteral("picTeam(2)"))->children();
    const auto depth = [&](int bus) { return children.indexOf(Bus(bus, 2)); };
    EXPECT_GT(depth(2), depth(3));
    EXPECT_GT(depth(3), depth(0));
    EXPECT_GT(depth(0), depth(1));
    EXPECT_GT(depth(1), children.indexOf(Name(0, 2))) << "buses over labels";
    EXPECT_GT(children.indexOf(Name(0, 2)), children.indexOf(Box(12, 2))) << "labels over boxes";
}

TEST_F(RoadStrip, BusPicturesAreDrawnWithTransparentSurroundings) {
    const QPixmap picture = Bus(0, 0)->pixmap();
    ASSERT_EQ(picture.size(), QSize(96, 32));
    const QImage image = picture.toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(QColor(image.pixel(40, 18)), QColor(255, 0, 0)) << "team A's body is red";
}

}  // namespace
}  // namespace zentorra::testing
