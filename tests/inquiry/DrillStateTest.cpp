/*
 * Checks the state behind the drilling browser, and the period it is given, without a window or a
 * database. A browse starts a path at one of eight levels, drill steps put further levels on a
 * stack, Back undoes a step and Refresh repeats the current listing. Each command returns a
 * DrillStep holding a listing to run, a refusal text, or neither. After a listing the caller notes
 * the current row and reports with listed(), which Driver does here, so that a test can write a
 * path as a short string. Matching and turnover requests are then built from the codes the path
 * has collected.
 */
#include "inquiry/browser2/DrillState.h"

#include <gtest/gtest.h>

using namespace inquiry;

namespace {

// A period in year-and-month mode that passes the check.
ReviewPeriod goodPeriod() {
    ReviewPeriod p;
    p.yearFrom = p.yearTo = QStringLiteral("04");
    p.monthFrom = 1;
    p.monthTo = 12;
    // With every type ticked the period excludes none, so its voucher condition is empty.
    p.types = {{1, true}, {2, true}};
    return p;
}

// These widths decide the padding and length cases. Group 1 plus main 2 allows 101 at level 1 and
// refuses 1011; the detail width pads 12 to 00012; cost 3 plus 2 pads a level 7 code to five
// digits as well.
codes::CodeLengths lengths() {
    codes::CodeLengths l;
    l.group = 1;
    l.main = 2;
    l.ledger1 = 2;
    l.ledger2 = 2;
    l.detail1 = 5;
    l.detail2 = 5;
    l.cost1 = 3;
    l.cost2 = 2;
    return l;
}

// Drives the state like the window: "V<i>" browses level i, "T<k>" drills to level k, "B" is
// Back, "R" Refresh. Each listing leaves its grid on a row coded "b<level>" (browse) or
// "d<level>" (drill), so the codes remembered show where they came from.
struct Driver {
    DrillState s{lengths()};
    // The current rows of the two grids. A browse listing replaces the first and a drill listing
    // the second.
    ReviewRow browseRow, drillRow;
    ReviewListing last;
    // Overwritten by every step, so it tells about the last one only; empty when that step was not
    // refused.
    QString refusal;

    void run(const ReviewPeriod& p, const std::string& steps) {
        // An empty string gives no steps and leaves the state as constructed. A second run() on
        // the same driver continues the path, which lets a test switch to another period halfway.
        for (const QString& step :
             QString::fromStdString(steps).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int n = step.mid(1).toInt();
            DrillStep r;
            switch (step[0].toLatin1()) {
            case 'V':
                r = s.browse(n, p, QString(), QString());
                break;
            case 'T':
                r = s.drill(n, p, browseRow, drillRow);
                break;
            case 'B':
                r = s.back(p, browseRow);
                break;
            case 'R':
                r = s.refresh(p, QString(), QString(), browseRow);
                break;
            }
            refusal = r.refusal;
            // A refusal, a level not offered and a Back that returns to the browse all stop here.
            // There is no listing to report, so last and both rows keep their values from the step
            // before.
            if (!r.listing) continue;
            last = r.list;
            ReviewRow& row = r.list.drill ? drillRow : browseRow;
            // The spaces around the description show where it gets trimmed: the caption has desc1
            // without them, while the turnover's addressee keeps them.
            row = {QStringLiteral("%1%2").arg(r.list.drill ? 'd' : 'b').arg(r.list.level),
                   QStringLiteral(" desc%1 ").arg(r.list.level)};
            // Reports the listing as successful. It has to come after each listing and before the
            // next command.
            s.listed(true);
        }
    }
};

QString stackText(const DrillState& s) {
    QStringList out;
    for (int l : s.drillStack)
        out << QString::number(l);
    return out.join(QLatin1Char(','));
}

QString buttonsText(const DrillState& s) {
    QString out;
    // One place for each level, its digit when enabled and a dot when not: 0..34567 means that
    // levels 1 and 2 are off.
    for (int k = 0; k < DrillState::kLevels; ++k)
        out += s.drillEnabled[k] ? QChar(u'0' + k) : QChar(u'.');
    return out + (s.browseEnabled ? QStringLiteral(" V") : QString());
}

// The codes of the last listing, arguments 10 to 15, joined by "|".
QString codesText(const ReviewListing& l) {
    QStringList out;
    // In the cases below a group code appears in slot 9, an account code of levels 1 to 3 in slot
    // 10, the first detail code in 11, a cost centre code in 13 and the typed description in 14.
    for (qsizetype i = 9; i < l.args.size(); ++i)
        out << l.args[i].toString();
    return out.join(QLatin1Char('|'));
}

// Everything a command may change, to tell that a refused one changed nothing.
QString stateText(const DrillState& s) {
    QStringList codes;
    for (int l = 0; l < DrillState::kLevels; ++l)
        codes << s.levelCode[l] + QLatin1Char('/') + s.levelDesc[l];
    // Matching sends subsidiary and detail codes, which belong to levels 2 to 5, so these are the
    // remembered codes compared.
    for (int l = 2; l <= 5; ++l)
        codes << s.matchCode[l];
    return QStringLiteral("%1 %2 %3 [%4] %5 %6 %7 %8 %9")
        .arg(s.reviewLevel)
        .arg(s.drillLevel)
        .arg(s.firstDrillLevel)
        .arg(stackText(s), buttonsText(s))
        .arg(s.canDrill)
        .arg(s.drillShown)
        .arg(s.caption, codes.join(QLatin1Char(',')));
}

struct SequenceCase {
    const char* name;
    std::string steps;
    const char* stack;
    const char* buttons; // enabled drill buttons by level, " V" when the browse buttons are enabled
    // It is -1 while no drill step has been taken, but 0 once Back has undone the first step.
    int drillLevel;
    const char* codes; // of the last listing
    const char* caption;
};

TEST(DrillStateTest, SequencesGiveStackButtonsArgumentsAndCaption) {
    // Browsing an account level turns off level 1 up to that level, so V3 gives 0...4567; drilling
    // to level 4 turns off 1 to 4. Back turns on only the level it leaves: after V0 T1 T4 B level
    // 4 is on again while 2 and 3 stay off. Once something has been browsed, level 0 stays on in
    // all these cases.
    const SequenceCase cases[] = {
        {"before any browse", "", "", "........ V", -1, "", ""},
        {"browse offers its table", "V2", "", "0..34567", -1, "|||||", ""},
        {"browse of a detail level offers the accounts", "V4", "", "0123.567", -1, "|||||", ""},
        {"a step disables its level and the ones above", "V0 T1 T4", "1,4", "0....567", 4, "b0|d1||||",
         "مرور كل d1 - desc1 به ريز سطح5 "},
        // Back returns to level 1 and gives back only the button of the step undone.
        {"back one step", "V0 T1 T4 B", "1", "0...4567", 1, "b0|||||", "مرور گروه b0 - desc0 به ريز كل "},
        {"back from the first step returns to the browse", "V0 T1 T4 B B", "", "01234567 V", 0, "b0|||||",
         ""},
        // The first detail code of the browse row filters the general accounts; the second
        // detail level is withdrawn for the whole path.
        {"browse level 4, drill to 1", "V4 T1", "1", "0.23..67", 1, "||b4|||",
         "مرور سطح5 b4 - desc4 به ريز كل "},
        {"level 5 stays withdrawn", "V4 T1 T2 B", "1", "0.23..67", 1, "||b4|||",
         "مرور سطح5 b4 - desc4 به ريز كل "},
        {"first cost centre to the second", "V0 T6 T7", "6,7", "0.......", 7, "b0||||d6|",
         "مرور مركز(1) d6 - desc6 به ريز مركز2 "},
        {"a level not offered is no step", "V6 T7", "", "012345..", -1, "|||||", ""},
        {"account code falls back to the level above", "V0 T1 T2 T3", "1,2,3", "0...4567", 3, "b0|d2||||",
         "مرور معين d2 - desc2 به ريز معين در معين "},
        {"refresh of a drill level keeps the stack", "V0 T1 T2 R", "1,2", "0..34567", 2, "b0|d1||||",
         "مرور كل d1 - desc1 به ريز معين "},
        {"refresh of the browse", "V3 R", "", "0...4567", -1, "|||||", ""},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d;
        d.run(goodPeriod(), c.steps);
        EXPECT_EQ(stackText(d.s), QString::fromUtf8(c.stack));
        EXPECT_EQ(buttonsText(d.s), QString::fromUtf8(c.buttons));
        EXPECT_EQ(d.s.drillLevel, c.drillLevel);
        // The account slot takes the nearest account level above the one listed: T1 T2 T3 sends
        // d2. Undoing the first drill step lists nothing, so V0 T1 T4 B B still shows b0 from the
        // listing made by its first B.
        EXPECT_EQ(codesText(d.last), QString::fromUtf8(c.codes));
        EXPECT_EQ(d.s.caption, QString::fromUtf8(c.caption));
    }
}

TEST(DrillStateTest, RefusedCommandsLeaveTheStateAsItWas) {
    ReviewPeriod bad = goodPeriod();
    // Month 0 counts as not entered. The rest of the period is good, so the message can only be
    // about the end month.
    bad.monthTo = 0;
    ReviewPeriod badNumber = goodPeriod();
    badNumber.ChkDtNo = badNumber.OptDocNo = true;
    // The start is a valid 12 in Persian digits and the end is 2147483647 plus 1, so it is the end
    // that goes out of range.
    badNumber.DocFrom = QStringLiteral("۱۲");
    badNumber.DocTo = QStringLiteral("2147483648");
    const struct {
        const char* name;
        // The steps in before run under the good period and step under the case's own. Back needs
        // two drill steps before it, since undoing a single one lists nothing and would not show
        // the period being checked.
        std::string before, step;
        ReviewPeriod period;
        const char* message;
    } cases[] = {
        {"browse", "", "V1", bad, "ماه انتهاي محدوده وارد نشده"},
        {"drill step", "V0", "T2", bad, "ماه انتهاي محدوده وارد نشده"},
        {"back that lists", "V0 T1 T2", "B", bad, "ماه انتهاي محدوده وارد نشده"},
        {"refresh", "V0 T1", "R", bad, "ماه انتهاي محدوده وارد نشده"},
        {"voucher number out of range", "V0", "T1", badNumber, "شماره سند بايد عددي از 1 تا 2147483647 باشد"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d;
        d.run(goodPeriod(), c.before);
        // Taken after the accepted steps, so any change seen later comes from the refused command.
        const QString before = stateText(d.s);
        d.run(c.period, c.step);
        EXPECT_EQ(d.refusal, QString::fromUtf8(c.message));
        EXPECT_EQ(stateText(d.s), before);
    }
}

TEST(DrillStateTest, BrowseCodesArePaddedOrRefused) {
    const struct {
        int level;
        const char* typed;
        const char* refusal;
        const char* sent; // arguments 10 to 15
    } cases[] = {
        {4, "12", "", "||00012|||x"},
        {4, "۱۲", "", "||00012|||x"},
        {7, "12", "", "||||00012|x"},
        {1, "101", "", "|101||||x"},
        {0, "1", "", "1|||||x"},
        {1, "1011", "طول كد بزرگتر از مقدار مجاز است", ""},
        {4, "123456", "طول كد بزرگتر از مقدار مجاز است", ""},
        {2, "1a", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DrillState s(lengths());
        // The description is passed with spaces around it and must arrive in slot 14 as a bare x.
        const DrillStep r =
            s.browse(c.level, goodPeriod(), QString::fromUtf8(c.typed), QStringLiteral(" x "));
        // A null in sent marks the digits-only refusal, whose text comes from
        // codes::codeDigitsOnlyMessage() and not from the table.
        if (!c.sent) {
            EXPECT_EQ(r.refusal, codes::codeDigitsOnlyMessage());
            EXPECT_EQ(s.reviewLevel, -1);
            continue;
        }
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.refusal));
        if (!r.refusal.isEmpty()) {
            EXPECT_FALSE(r.listing);
            // A refused browse must not begin a path: the level stays -1 and the browse buttons
            // stay enabled, so the user can correct the code and browse again.
            EXPECT_EQ(s.reviewLevel, -1);
            EXPECT_TRUE(s.browseEnabled);
            continue;
        }
        EXPECT_EQ(codesText(r.list), QString::fromUtf8(c.sent));
        // The code given back for display is the one sent, padded and in Latin digits: ۱۲ at level
        // 4 gives 00012. The offset is 0 for the group, 1 for levels 1 to 3 and 2 for level 4;
        // only level 7 reaches the last branch here.
        EXPECT_EQ(r.shownCode, r.list.args[9 + (c.level == 0 ? 0 : c.level <= 3 ? 1 : c.level == 4 ? 2 : 4)]);
    }
}

TEST(ReviewPeriodTest, ArgumentsPerMode) {
    ReviewPeriod ym = goodPeriod();
    ym.monthFrom = 3;
    ym.types = {{1, true}, {2, false}, {5, false}};
    ReviewPeriod dates = ym;
    dates.ChkDtNo = dates.OptDate = true;
    dates.fromDate = QStringLiteral("040101");
    dates.toDate = QStringLiteral("040631");
    // Copied with its dates still filled in, so the result also shows that number mode sends no
    // dates.
    ReviewPeriod numbers = dates;
    numbers.OptDate = false;
    numbers.OptDocNo = true;
    // Sent as 3, trimmed and in a Latin digit, while the start text drops the spaces but keeps the
    // digit as typed.
    numbers.DocFrom = QStringLiteral(" ٣ ");
    numbers.DocTo = QStringLiteral("40");
    const struct {
        const char* name;
        ReviewPeriod p;
        // Slots 0 to 7 are pairs of start and end: years, months, dates, voucher numbers. Only the
        // pairs of the chosen mode are filled.
        const char* args;
        const char* from;
        // In year-and-month mode the period runs from day 01 to day 31, so months 3 to 12 of year
        // 04 give 040301 and 041231. With voucher numbers both ends are empty.
        const char* to;
        const char* start;
    } cases[] = {
        {"year and month", ym, "04|04|03|12|||||", "040301", "041231", "از خرداد سال 04"},
        {"dates", dates, "||||040101|040631|||", "040101", "040631", "از تاريخ 04/01/01"},
        {"voucher numbers", numbers, "||||||3|40|", "", "", "از سند ٣"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.p.problem(), QString());
        const QVariantList a = c.p.arguments();
        ASSERT_EQ(a.size(), 9);
        QStringList texts;
        // Slot 8 holds a condition object and not text, so it is left out here and read on its own
        // below.
        for (int i = 0; i < 8; ++i)
            texts << a[i].toString();
        EXPECT_EQ(texts.join(QLatin1Char('|')) + QLatin1Char('|'), QString::fromUtf8(c.args));
        EXPECT_EQ(a[8].value<server::VoucherConditions>().types().excluded, (QList<int>{2, 5}));
        EXPECT_EQ(c.p.periodFrom(), QString::fromUtf8(c.from));
        EXPECT_EQ(c.p.periodTo(), QString::fromUtf8(c.to));
        EXPECT_EQ(c.p.startText(), QString::fromUtf8(c.start));
    }
    // Every type selected: nothing is left out.
    ReviewPeriod all = goodPeriod();
    EXPECT_TRUE(all.arguments()[8].value<server::VoucherConditions>().isEmpty());
}

TEST(ReviewPeriodTest, ChecksInOrder) {
    const struct {
        // With chk off the year and month are checked; with it on, optDate selects dates and
        // optDoc voucher numbers. When neither is set, the plain check asks for a voucher number
        // and the turnover check for a date.
        bool chk, optDate, optDoc;
        const char *yearFrom, *from, *docFrom, *docTo;
        bool turnover;
        const char* message;
    } cases[] = {
        {false, false, false, "", "040101", "", "", false, "سال شروع محدوده وارد نشده"},
        {true, true, false, "04", "000000", "", "", false, "تاريخ شروع محدوده وارد نشده"},
        {true, false, false, "04", "", "", "", false, "شماره سند شروع محدوده وارد نشده"},
        {true, false, false, "04", "", "", "", true, "تاريخ وارد نشده"},
        {true, false, true, "04", "", "5", "", true, "شماره سند انتهاي محدوده وارد نشده"},
        {true, false, true, "04", "", "0", "5", false, "شماره سند بايد عددي از 1 تا 2147483647 باشد"},
        {true, false, true, "04", "", "x5", "5", false, "شماره سند بايد عددي از 1 تا 2147483647 باشد"},
        {true, false, true, "04", "", "2147483647", "۲۱۴۷۴۸۳۶۴۷", false, ""},
    };
    // A start date of 000000 counts as not entered. Numbers pass from 1 to 2147483647 in Latin or
    // Persian digits, so 0 and x5 both give the range message, and a range whose ends are equal is
    // accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ReviewPeriod p = goodPeriod();
        p.ChkDtNo = c.chk;
        p.OptDate = c.optDate;
        p.OptDocNo = c.optDoc;
        p.yearFrom = QString::fromUtf8(c.yearFrom);
        p.fromDate = QString::fromUtf8(c.from);
        // The end date is good in every case, so a message about dates can only come from the
        // start.
        p.toDate = QStringLiteral("041229");
        p.DocFrom = QString::fromUtf8(c.docFrom);
        p.DocTo = QString::fromUtf8(c.docTo);
        EXPECT_EQ(p.problem(c.turnover), QString::fromUtf8(c.message));
    }
}

// The path walked, whether the current drill row has a code, and what matching sends: the
// subsidiary and detail codes "M|D1|D2", or the message, or "-" for a silent stop.
TEST(DrillStateTest, AutomaticMatchingCodes) {
    const struct {
        std::string steps;
        bool drillRowCoded;
        const char* sent;
    } cases[] = {
        {"V2", true, "b2||"},
        {"V3", true, "b3||"},
        {"V1", true, "حساب معين انتخاب نشده است"},
        {"V0 T2", true, "d2||"},
        {"V0 T2", false, "حساب معين يا تفصيلي انتخاب نشده است"},
        {"V2 T4", true, "b2|d4|"},
        {"V2 T3 T4", true, "d3|d4|"},
        {"V2 T4 T5", true, "b2|d4|d5"},
        {"V2 T6", true, "-"},
        {"V4 T2", true, "d2|b4|"},
        {"V4 T1", true, "حساب معين انتخاب نشده است"},
        {"V0 T1", true, "حساب معين انتخاب نشده است"},
        {"V0 T6", true, "-"},
    };
    // The deepest subsidiary walked is the one sent: V2 T3 T4 gives d3, not b2. Codes can come
    // from either grid, as in V4 T2, where the detail is the browse row's and the subsidiary the
    // drill row's. A path without a subsidiary is refused, while one that ends on a cost centre
    // stops without a message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        Driver d;
        d.run(goodPeriod(), c.steps);
        // Cleared after the walk, so the path is intact and only the current row lacks a code. The
        // same V0 T2 that sends d2 is then refused.
        if (!c.drillRowCoded) d.drillRow = {};
        QVariantList args;
        const DrillStep r = d.s.autoAnalysis(goodPeriod(), d.browseRow, d.drillRow, true, false, args);
        QString sent = r.refusal;
        // The refusal comes first; without one, empty arguments mean the silent stop, and
        // otherwise slots 3 to 5 hold the subsidiary and the two detail codes.
        if (sent.isEmpty())
            sent = args.isEmpty()
                       ? QStringLiteral("-")
                       : QStringList{args[3].toString(), args[4].toString(), args[5].toString()}.join(
                             QLatin1Char('|'));
        EXPECT_EQ(sent, QString::fromUtf8(c.sent));
        if (!args.isEmpty()) {
            EXPECT_EQ(args.size(), 8);
            EXPECT_EQ(args[2].toString(), QString());
        }
    }
}

TEST(DrillStateTest, AutomaticMatchingArgumentsPerMode) {
    ReviewPeriod dates = goodPeriod();
    dates.ChkDtNo = dates.OptDate = true;
    dates.fromDate = QStringLiteral("040201");
    dates.toDate = QStringLiteral("040515");
    ReviewPeriod numbers = goodPeriod();
    numbers.ChkDtNo = numbers.OptDocNo = true;
    numbers.DocFrom = QStringLiteral("7");
    numbers.DocTo = QStringLiteral("۹");
    const struct {
        ReviewPeriod p;
        QVariantList args;
    } cases[] = {
        {goodPeriod(), {"040101", "041231", "", "b2", "", "", 0, 1}},
        {dates, {"040201", "040515", "", "b2", "", "", 0, 1, "", ""}},
        {numbers, {"", "", "", "b2", "", "", 0, 1, "7", "9"}},
    };
    // Slots 0 and 1 are the ends of the period, empty with voucher numbers, and slots 6 and 7 are
    // the two flags in the order passed. Date and number modes add two slots for the voucher
    // numbers, left empty for dates.
    for (const auto& c : cases) {
        Driver d;
        d.run(c.p, "V2");
        QVariantList args;
        EXPECT_EQ(d.s.autoAnalysis(c.p, d.browseRow, d.drillRow, false, true, args).refusal, QString());
        // Fatal, because the loop below reads c.args at the same index and would run past its end
        // if it were shorter.
        ASSERT_EQ(args.size(), c.args.size());
        // Comparing as text lets the table mix numbers and strings. A flag sent as a bool would
        // read as false or true and not match 0 or 1.
        for (qsizetype i = 0; i < args.size(); ++i)
            EXPECT_EQ(args[i].toString(), c.args[i].toString()) << i;
    }
}

TEST(DrillStateTest, TurnoverRequestFollowsThePath) {
    ReviewPeriod numbers = goodPeriod();
    numbers.ChkDtNo = numbers.OptDocNo = true;
    numbers.DocFrom = QStringLiteral("3");
    numbers.DocTo = QStringLiteral("8");
    Driver d;
    // The path is walked under the year-and-month period but the request is made with the numbers
    // period, so its range must come from the period passed to turnover().
    d.run(goodPeriod(), "V0 T1 T2 T3");
    TurnoverRequest r;
    ASSERT_EQ(d.s.turnover(numbers, d.browseRow, d.drillRow, QStringLiteral("1404"), 7, r).refusal,
              QString());
    // The year 1404 and month 7 passed in are sent as two digits each.
    EXPECT_EQ(r.theYear, QStringLiteral("04"));
    EXPECT_EQ(r.theMonth, QStringLiteral("07"));
    // The group comes from the browse row. All drill listings share one current row, now d3, so d1
    // and d2 must come from what the state remembered at each step.
    EXPECT_EQ(r.groupcode, QStringLiteral("b0"));
    EXPECT_EQ(r.kolcode, QStringLiteral("d1"));
    EXPECT_EQ(r.moiencode1, QStringLiteral("d2"));
    EXPECT_EQ(r.moiencode2, QStringLiteral("d3"));
    // Joined so that one check shows both dates empty, as the period is in number mode.
    EXPECT_EQ(r.FromDate + r.ToDate, QString());
    EXPECT_EQ(r.DocNFrom + QLatin1Char('-') + r.DocNTo, QStringLiteral("3-8"));
    EXPECT_EQ(r.addressee, QStringLiteral(" desc3 "));

    // No row chosen: refused with the critical box.
    d.drillRow = {};
    const DrillStep refused =
        d.s.turnover(goodPeriod(), d.browseRow, d.drillRow, QStringLiteral("1404"), 7, r);
    EXPECT_EQ(refused.refusal, QStringLiteral("كد حساب انتخاب نشده است"));
    EXPECT_TRUE(refused.critical);
    // A state that has never browsed gets the same refusal, since it has no level to take a code
    // from.
    DrillState none;
    EXPECT_EQ(none.turnover(goodPeriod(), {}, {}, QStringLiteral("1404"), 7, r).refusal,
              QStringLiteral("كد حساب انتخاب نشده است"));
}

} // namespace
