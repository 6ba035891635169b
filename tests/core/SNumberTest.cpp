#include "core/services/SNumber.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QString q(const char* s) {
    return QString::fromUtf8(s);
}

QString words(double amount) {
    SNumber n;
    n.setNNumber(amount);
    return n.ConvText();
}

} // namespace

// Blanks come from the word tables; where two words would touch, one blank is put between them.
TEST(SNumber, AmountsInWords) {
    struct Case {
        double amount;
        const char* words;
    } cases[] = {
        {5, " پنج"},
        {10, "ده "},
        {12, "دوازده "},
        {40, " چهل"},
        {100, "صد "},
        {105, "صد  و پنج"},
        {110, "صد  و ده "}, // " و" + "ده " touched
        {145, "صد  و چهل و پنج"},
        {21, "بيست  و يك "}, // " و" + "يك " touched
        {1000, "يك  هزار"},
        {1001, "يك  هزار و يك "}, // " هزار" + "و" + "يك " touched twice
        {2000, "دو هزار"},
        {2002, "دو هزار و دو"},
        {1000000, "يك  ميليون "},
        {1001000, "يك  ميليون و يك  هزار"},
        {1205000, "يك  ميليون و دويست  و پنج هزار"},
        {1000000000, "يك ميليارد "},
        {2000000000, "دو ميليارد "}, // "دو" + "ميليارد " touched
        {4000000000, "چهار ميليارد "},
        {1000000000000, "يك  تريليون "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(words(c.amount), q(c.words)) << c.amount;
}

TEST(SNumber, LargestAmount) {
    const QString group = q("نهصد  و نود  و نه ");
    EXPECT_EQ(words(999999999999999.0), group + q(" تريليون و ") + group + q("ميليارد و ") + group +
                                            q(" ميليون و ") + group + q(" هزار و ") + group);
}

TEST(SNumber, RoundsHalvesToEvenAndGivesZeroForNothing) {
    struct Case {
        double amount;
        double stored;
        const char* words;
    } cases[] = {
        {2.5, 2, "دو"},
        {3.5, 4, "چهار"},
        {2.6, 3, "سه "},
        {0.4, 0, "صفر"},
        {0.5, 0, "صفر"},
        {0, 0, "صفر"},
        {-5, -5, "صفر"},
        {-1e18, -1e18, "صفر"},
        // The decimal text reads 3.5: the binary value just below it does not round down.
        {3.4999999999999996, 4, "چهار"},
    };
    for (const Case& c : cases) {
        SNumber n;
        n.setNNumber(c.amount);
        EXPECT_EQ(n.nNumber(), c.stored) << c.amount;
        EXPECT_EQ(n.ConvText(), q(c.words)) << c.amount;
    }
    SNumber fromMoney;
    fromMoney.setNNumber(Money::fromDouble(1205000.5));
    EXPECT_EQ(fromMoney.nNumber(), 1205000);
    fromMoney.setNNumber(Money::fromDouble(1205001.5));
    EXPECT_EQ(fromMoney.nNumber(), 1205002);
}

TEST(SNumber, MoreThanFifteenDigitsIsAnError) {
    SNumber n;
    n.setNNumber(999999999999999.0);
    EXPECT_TRUE(n.fits());
    for (double tooLarge : {1e15, 1234567890123456.0, 1e300}) {
        n.setNNumber(tooLarge);
        EXPECT_FALSE(n.fits()) << tooLarge;
        EXPECT_THROW(n.ConvText(), AmountInWordsError) << tooLarge;
    }
    // Rounding that carries into the sixteenth digit is too large as well.
    n.setNNumber(999999999999999.5);
    EXPECT_THROW(n.ConvText(), AmountInWordsError);
}
