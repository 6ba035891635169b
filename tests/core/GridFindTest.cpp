#include "core/grid/GridFind.h"
#include "base/TextFold.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QInputDialog>
#include <QTest>
#include <QWidget>

namespace {

TEST(TextFold, PersianKeyboardLettersFoldToTheStoredOnes) {
    EXPECT_EQ(FoldPersian(QStringLiteral("کریمی")), QStringLiteral("كريمي"));
    EXPECT_EQ(FoldPersian(QStringLiteral("كريمي")), QStringLiteral("كريمي"));
    EXPECT_EQ(FoldPersian(QStringLiteral("abc 12 ـ")), QStringLiteral("abc 12 ـ"));
    EXPECT_EQ(FoldPersian(QStringLiteral("موسى")), QStringLiteral("موسي")); // alef maksura
}

TEST(GridCellMatches, NumberAndTextModes) {
    struct Case {
        const char* cell;
        const char* find;
        bool textMode;
        bool matches;
    };
    const Case cases[] = {
        // number mode: values compared, separators and blanks around ignored
        {"1200", "1200", false, true},
        {"1,200", "1200", false, true},
        {" 1,200 ", "1200", false, true},
        {"1200.00", "1200", false, true},
        {"1201", "1200", false, false},
        {"-1200", "1200", false, false},
        {"0", "0", false, true},
        {"", "0", false, false}, // an empty cell is no amount
        {"   ", "0", false, false},
        // number mode, a cell of other text: compared as text without its blanks
        {"فاكتور شماره 1200", "1200", false, true},
        {"فاكتور 1,200", "1200", false, false},
        {"فاكتور 1300", "1200", false, false},
        // text mode: blanks and tatweels of the cell do not count, those of the search text do
        {"علي رضايي", "عليرضايي", true, true},
        {"علي رضايي", "علي رضايي", true, false},
        {"محـــمد", "محمد", true, true},
        {"محمد", "محـمد", true, false},
        {"حساب محمد", "محمد", true, true},
        // the Persian keyboard's letters and the stored ones find each other
        {"كريمي", "کریمی", true, true},
        {"کریمی", "كريمي", true, true},
        {"بانك ملي", "بانکملی", true, true},
        // text mode over a number: contained digits
        {"1200", "20", true, true},
        {"abc", "ABC", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridCellMatches(QString::fromUtf8(c.cell), QString::fromUtf8(c.find), c.textMode),
                  c.matches)
            << "cell \"" << c.cell << "\" find \"" << c.find << "\" text mode " << c.textMode;
}

// A list window with a grid: a header row, names in column 0, amounts in column 1.
class GridFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid = new FlexGrid(&form);
        grid->setFixedCols(0);
        grid->setCols(2);
        grid->setRows(1);
        grid->setRowTexts(0, {QStringLiteral("شرح"), QStringLiteral("مبلغ")});
        const char* rows[][2] = {
            {"صندوق", "500"},                 // 1
            {"بانك ملي", ""},                 // 2
            {"علي رضايي", "1200"},            // 3
            {"محـــمد كريمي", "فاكتور 1200"}, // 4
            {"كالا", "1,200"},                // 5
            {"تخفيف", "0"},                   // 6
        };
        for (const auto& r : rows)
            grid->addRow({QString::fromUtf8(r[0]), QString::fromUtf8(r[1])});
        form.resize(400, 120);
    }
    void TearDown() override { setModalRunner(nullptr); }

    void atColumn(int col) {
        grid->setRow(1);
        grid->setCol(col);
    }
    QString gridTag() const { return grid->property("Tag").toString(); }

    QWidget form;
    FlexGrid* grid = nullptr;
};

TEST_F(GridFindTest, AmountFindsTheNumberAndTextHoldingItThenFindNextWalksOn) {
    atColumn(1);
    GridFind(&form, grid, QStringLiteral("1,200"));
    EXPECT_EQ(form.property("Tag").toString(), QStringLiteral("1,200"));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(gridTag(), QStringLiteral("3"));
    GridFindNext(&form, grid);
    EXPECT_EQ(grid->Row(), 4); // "فاكتور 1200" compared as text
    GridFindNext(&form, grid);
    EXPECT_EQ(grid->Row(), 5);

    // A miss leaves the selection and the last row found alone, even after the user moved.
    grid->setRow(2);
    GridFindNext(&form, grid);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(gridTag(), QStringLiteral("5"));
    // Find next goes on after the last row found, not after the miss.
    grid->addRow({QStringLiteral("x"), QStringLiteral("1200")});
    GridFindNext(&form, grid);
    EXPECT_EQ(grid->Row(), 7);
    EXPECT_EQ(gridTag(), QStringLiteral("7"));
}

TEST_F(GridFindTest, ZeroSkipsEmptyCells) {
    atColumn(1);
    GridFind(&form, grid, QStringLiteral("0"));
    // The empty row 2 is passed over; row 4 holds other text with a "0" in it.
    EXPECT_EQ(grid->Row(), 4);
    GridFindNext(&form, grid);
    EXPECT_EQ(grid->Row(), 6);
}

TEST_F(GridFindTest, MissChangesNothing) {
    atColumn(1);
    grid->setRow(2);
    grid->setProperty("Tag", QStringLiteral("4"));
    GridFind(&form, grid, QStringLiteral("999"));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(gridTag(), QStringLiteral("4"));
    EXPECT_EQ(form.property("Tag").toString(), QStringLiteral("999"));
}

TEST_F(GridFindTest, NamesIgnoreCellBlanksAndTatweelsAndKeyboardForms) {
    struct Case {
        const char* find;
        int row; // -1: nothing found
    };
    const Case cases[] = {
        {"علي رضايي", -1},                            // a blank in the search text
        {"عليرضايي", 3},   {"محمد", 4}, {"کریمی", 4}, // typed with the Persian keyboard
        {"بانکملی", 2},    {"كالا", 5},
    };
    for (const Case& c : cases) {
        atColumn(0);
        grid->setRow(1);
        grid->setProperty("Tag", QVariant());
        GridFind(&form, grid, QString::fromUtf8(c.find));
        EXPECT_EQ(grid->Row(), c.row < 0 ? 1 : c.row) << c.find;
        EXPECT_EQ(gridTag(), c.row < 0 ? QString() : QString::number(c.row)) << c.find;
    }
}

TEST_F(GridFindTest, EmptyTextAndEmptyLastTextDoNothing) {
    atColumn(0);
    grid->setRow(4);
    GridFind(&form, grid, QString());
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_FALSE(form.property("Tag").isValid());
    GridFindNext(&form, grid);
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(GridFindTest, CtrlFAsksAndFindsF3FindsNext) {
    installGridFindKeys(&form, grid);
    atColumn(1);
    form.setProperty("Tag", QStringLiteral("500"));
    QString label, title, offered;
    QString answer = QStringLiteral("1200");
    int asked = 0;
    setModalRunner([&](QDialog& d) {
        auto* box = qobject_cast<QInputDialog*>(&d);
        if (!box) return int(QDialog::Rejected);
        ++asked;
        label = box->labelText();
        title = box->windowTitle();
        offered = box->textValue();
        if (answer.isNull()) return int(QDialog::Rejected);
        box->setTextValue(answer);
        return int(QDialog::Accepted);
    });
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(label, QStringLiteral("عبارت جستجو را وارد كنيد"));
    EXPECT_EQ(title, QStringLiteral(" جستجوي: مبلغ"));
    EXPECT_EQ(offered, QStringLiteral("500"));
    EXPECT_EQ(grid->Row(), 3);
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(asked, 1);

    // A cancelled box searches nothing; the last text stays.
    answer = QString();
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(offered, QStringLiteral("1200"));
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(form.property("Tag").toString(), QStringLiteral("1200"));
}

} // namespace
