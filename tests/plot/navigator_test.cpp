// The navigator's decisions: which view each command shows, what the
// history keeps, and why a view stays.
#include <gtest/gtest.h>

#include "plot/navigator.h"

namespace plot {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in namespace plot beside
// RangeTexts, outside the unnamed namespace.
inline void PrintTo(const RangeTexts& t, std::ostream* os) {
  *os << '{' << t.XMax << " | " << t.XMin << " | " << t.YMax << " | " << t.YShift << '}';
}

namespace {

const PlaneGeometry kGeometry = PlaneGeometryFor(600, 450);
// XMax, XMin, YMax, YShift, with no YMin text. The x range spans 20 over 600 pixels, so one pixel
// of panning is 1/30.
const RangeTexts kEntered{"10", "-10", "2", "0"};
constexpr char kComma = ',';

// Nothing here checks that the texts were readable, so pass only texts that read with a decimal
// comma.
PlotRange Read(const RangeTexts& texts) {
  PlotRange range;
  ReadRange(texts, kComma, range);
  return range;
}

class Navigating : public ::testing::Test {
protected:
  // Every test starts with kEntered as the sole view in the history and as the entered range.
  void SetUp() override { navigator.RangeEntered(kEntered); }
  Navigator navigator{kGeometry};
};

TEST_F(Navigating, ZoomsGoIntoTheHistoryAndBackAndForwardWalkIt) {
  const Navigator::Step in = navigator.Zoom(Read(kEntered), 300, 1, kComma);
  ASSERT_TRUE(in.show);
  // One step in scales by 0.8: 10 becomes 8 and 2 becomes 1.6.
  EXPECT_EQ(*in.show, (RangeTexts{"8", "-8", "1,6", "0"}));
  EXPECT_EQ(in.range.XMax, 8);
  EXPECT_EQ(in.range.YMin, -1.6);
  EXPECT_TRUE(in.studyFollows);
  EXPECT_TRUE(navigator.CanGoToEntered());

  // Two steps out from the zoomed view scale by 1.25 twice: 8 * 1.5625 = 12.5 and 1.6 * 1.5625 =
  // 2.5.
  const Navigator::Step out = navigator.Zoom(in.range, 300, -2, kComma);
  ASSERT_TRUE(out.show);
  EXPECT_EQ(*out.show, (RangeTexts{"12,5", "-12,5", "2,5", "0"}));

  // The order matters, since each command starts from the view the previous one left. The last
  // Back lands on the first zoom, not on the 12,5 view, because BackToEntered dropped the views
  // that lay ahead.
  struct Move {
    Navigator::Step (Navigator::*command)(char);
    RangeTexts shown;
  } const moves[] = {
      {&Navigator::Back, *in.show},    {&Navigator::Back, kEntered},
      {&Navigator::Forward, *in.show}, {&Navigator::BackToEntered, kEntered},
      {&Navigator::Back, *in.show},
  };
  for (const Move& move : moves) {
    const Navigator::Step step = (navigator.*move.command)(kComma);
    ASSERT_TRUE(step.show);
    EXPECT_EQ(*step.show, move.shown);
    EXPECT_EQ(navigator.History().Current(), move.shown);
  }
  // Going to the entered range made it the newest view: nothing lies ahead.
  EXPECT_TRUE(navigator.CanGoForward());
  EXPECT_TRUE(navigator.Forward(kComma).show);
  EXPECT_FALSE(navigator.CanGoForward());
  EXPECT_FALSE(navigator.Forward(kComma).show);
  EXPECT_FALSE(navigator.CanGoToEntered());
}

TEST_F(Navigating, ARefusedChangeLeavesTheHistory) {
  // The range is only 1e-13 wide, so zooming in is refused while zooming out is still allowed.
  const RangeTexts narrow{"1,0000000000001", "1", "1", "0"};
  navigator.RangeEntered(narrow);
  EXPECT_FALSE(navigator.CanZoom(Read(narrow), 1, kComma));
  EXPECT_TRUE(navigator.CanZoom(Read(narrow), -1, kComma));
  const Navigator::Step step = navigator.Zoom(Read(narrow), 300, 1, kComma);
  EXPECT_FALSE(step.show);
  EXPECT_EQ(step.refusal, ViewRefusal::TooNarrow);
  EXPECT_FALSE(step.studyFollows);
  EXPECT_EQ(navigator.History().Current(), narrow);
  EXPECT_EQ(navigator.History().Previous(), kEntered);
}

TEST_F(Navigating, AViewThatNoLongerReadsIsSaidAndTheHistoryStays) {
  navigator.Zoom(Read(kEntered), 300, 1, kComma);  // "1,6" reads only with a comma
  const Navigator::Step back = navigator.Back('.');
  EXPECT_TRUE(back.show);  // kEntered has no separator in it
  const Navigator::Step forward = navigator.Forward('.');
  EXPECT_FALSE(forward.show);
  EXPECT_TRUE(forward.unreadable);
  // The failed Forward must not move the position, or the history would name a view that is not on
  // screen.
  EXPECT_EQ(navigator.History().Current(), kEntered);
}

TEST_F(Navigating, APanShowsEveryMoveFromWhereItStartedAndIsKeptOnceAtItsEnd) {
  navigator.StartPan(Read(kEntered));
  EXPECT_TRUE(navigator.Panning());
  // Offsets count from the pan's start, not from the previous move: -30 pixels shift the range by
  // 1, giving 11 and -9. Adding the three up would give -60 pixels, hence 12 and -8.
  for (int pixels : {-10, -20, -30}) {
    const Navigator::Step move = navigator.MovePan(pixels, kComma);
    ASSERT_TRUE(move.show);
    EXPECT_FALSE(move.studyFollows);
  }
  EXPECT_EQ(navigator.History().Current(), kEntered);
  const Navigator::Step end = navigator.EndPan();
  // The last move already showed this view, so ending only records it and lets the study catch up.
  EXPECT_FALSE(end.show);
  EXPECT_TRUE(end.studyFollows);
  EXPECT_FALSE(navigator.Panning());
  EXPECT_EQ(navigator.History().Current(), (RangeTexts{"11", "-9", "2", "0"}));
  EXPECT_EQ(navigator.History().Previous(), kEntered);

  // A pan that never moved is no view.
  navigator.StartPan(Read(kEntered));
  EXPECT_FALSE(navigator.EndPan().studyFollows);
}

TEST_F(Navigating, ACancelledPanGoesBackToTheViewItStartedFrom) {
  navigator.StartPan(Read(kEntered));
  navigator.MovePan(200, kComma);
  const Navigator::Step back = navigator.CancelPan(kComma);
  ASSERT_TRUE(back.show);
  EXPECT_EQ(*back.show, kEntered);
  EXPECT_TRUE(back.studyFollows);
  EXPECT_FALSE(navigator.Panning());
  // The abandoned move left no entry, so kEntered is still the only view.
  EXPECT_FALSE(navigator.CanGoBack());

  // A plane no view of the fields made comes back as its range written out.
  Navigator fresh{kGeometry};
  fresh.StartPan(Read(kEntered));
  fresh.MovePan(50, kComma);
  const Navigator::Step written = fresh.CancelPan(kComma);
  ASSERT_TRUE(written.show);
  EXPECT_EQ(*written.show, kEntered);
  // Cancelling restores the range without adding it to the empty history.
  EXPECT_FALSE(fresh.History().Current());

  // Nothing moved, nothing to put back.
  navigator.StartPan(Read(kEntered));
  EXPECT_FALSE(navigator.CancelPan(kComma).show);
}

}  // namespace
}  // namespace plot
