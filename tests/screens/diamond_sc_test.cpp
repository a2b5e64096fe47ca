/*
 * Exercises the diamond counter in a booted game: which changes of balance it takes, that a spend
 * stays out of the stored record, and which counter the static Ins points at as panels open and
 * hide. Balance and result are read from the shared SaveData record.
 */
#include "screens/diamond_sc.h"

#include "screens_fixture.h"

TEST_F(ScreensTest, ChangeNumRefusesADebitBelowZeroAndNothingElse) {
    struct Case {
        int balance, num;
        bool ok;
        int after;
    };
    // In the row with 204, the plain sum 2147483804 would pass the largest int by 157, so the
    // balance stops at 2147483647 and the change still counts as accepted.
    const Case cases[] = {
        {49, -50, false, 49}, {50, -50, true, 0}, {50, 0, true, 50}, {0, 0, true, 0},
        {7, 5, true, 12},     {0, -1, false, 0},
        // A credit stops at the largest int; a debit never wraps into a fortune.
        {2147483600, 204, true, 2147483647}, {-2147483647 - 1, -800, false, -2147483647 - 1},
        {100, -2147483647 - 1, false, 100},
    };
    Boot();
    DiamondSc* counter = DiamondSc::Ins;
    ASSERT_NE(counter, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " " + std::to_string(c.num));
        Run(3);  // earlier tips have gone back to the pool
        SaveData::Ins().diamond = c.balance;
        EXPECT_EQ(counter->ChangeNum(c.num), c.ok);
        EXPECT_EQ(SaveData::Ins().diamond, c.after);
        // The count is exact, so a tip left over from an earlier refused row would break it.
        EXPECT_EQ(TipsSaying("钻石不足"), c.ok ? 0 : 1);
        if (c.ok) {
            EXPECT_EQ(TextOf(counter->node()), std::to_string(c.after));
        }
    }
}

TEST_F(ScreensTest, ChangeNumDoesNotSave) {
    Prepare([](SaveData& s) { s.diamond = 80; });
    Boot();
    ASSERT_TRUE(DiamondSc::Ins->ChangeNum(-30));
    // The record in memory is at 50 by now, while the stored one keeps the 80 it was prepared
    // with.
    EXPECT_EQ(Stored()["diamond"], 80);
}

TEST_F(ScreensTest, TheCounterShownLastIsTheOneThatSpends) {
    Boot();
    DiamondSc* start = DiamondSc::Ins;
    Tap("Canvas/UINormal/StartPanel/giftBtn");
    ASSERT_NE(DiamondSc::Ins, nullptr);
    EXPECT_NE(DiamondSc::Ins, start);
    EXPECT_TRUE(DiamondSc::Ins->node()->IsChildOf(At("Canvas/UINormal/TalentPanel")));
    // This hides the start screen's counter, not the one Ins points at, and Ins is cleared all the
    // same.
    start->node()->parent()->SetActive(false);
    EXPECT_EQ(DiamondSc::Ins, nullptr);  // any counter hidden clears it
}
