#include "tests/support/TestSession.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"

#include "vouchers/widgets/adjust.h"
#include "vouchers/widgets/VoucherGrid.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QProgressBar>
#include <QSettings>

using namespace vouchers;
using namespace vouchers::rows;

namespace {

TEST(VoucherColumnDialog, BoxesFollowTheSettingCharacters) {
    for (int box = 0; box < 5; ++box)
        EXPECT_TRUE(columnBoxTicked(QString(), box)) << box;
    const QString setting = QStringLiteral("01011");
    const bool ticked[] = {false, true, false, true, true};
    for (int box = 0; box < 5; ++box)
        EXPECT_EQ(columnBoxTicked(setting, box), ticked[box]) << box;
    EXPECT_TRUE(columnBoxTicked(QStringLiteral("0"), 3));
    EXPECT_EQ(columnSettingOf({false, true, false, true, true}), setting);
}

TEST(VoucherGridRows, RowOfTheNumberTyped) {
    FlexGrid g;
    g.setRows(5);
    grid::blankGrid(g, QString(), {});
    // Sorted by another column, the counters no longer follow the grid rows.
    g.setTextMatrix(1, Counter, QStringLiteral("3"));
    g.setTextMatrix(3, Counter, QStringLiteral("1"));
    struct Case {
        const char* typed;
        int row; // 0: none
    };
    const Case cases[] = {{"1", 3}, {"3", 1},  {"2.6", 1}, {"2,0", 0}, {"4", 4},   {"5", 0},
                          {"0", 0}, {"-1", 0}, {"x", 0},   {"", 0},    {"4abc", 4}};
    for (const Case& c : cases) {
        const std::optional<int> r = grid::rowOfNumber(g, QString::fromLatin1(c.typed));
        EXPECT_EQ(r.value_or(0), c.row) << c.typed;
    }
}

class VoucherEditorCommandsTest : public EditorCommandsTest {
protected:
    void TearDown() override {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Windows+"))
            .remove(QStringLiteral("WININI/WINKEY+"));
        EditorCommandsTest::TearDown();
    }
    // A stored voucher of four rows open in the editor, the focus in its grid.
    frmAccountDetail* fourRows(frmAccountMaster& list) {
        auto c = open();
        VoucherDbTest::logIn(*c, 1, kAdminGroupName);
        serverSession(*c).info().fiscalYear = gFiscalYear;
        voucher = VoucherDbTest::saveVoucher(*c, yy() + QStringLiteral("0105"),
                                             {{QStringLiteral("10101--"), 1000, 0},
                                              {QStringLiteral("40101--"), 0, 1000},
                                              {QStringLiteral("10101--"), 500, 0},
                                              {QStringLiteral("20101--"), 0, 500}});
        EXPECT_EQ(voucher.result, 0) << c->FirstErrorText().toStdString();
        frmAccountDetail* e = editStored(list, voucher);
        if (!e) return nullptr;
        tabIntoGrid(*e);
        return e;
    }
    // Answers input boxes with the next text of `answers` (Cancel when none is left).
    void answerInputs() {
        modal = [this](QDialog& d) {
            auto* in = qobject_cast<QInputDialog*>(&d);
            if (!in) return 0;
            asked << in->windowTitle() + QLatin1Char('|') + in->labelText() + QLatin1Char('|') +
                         in->textValue();
            if (answers.isEmpty()) return int(QDialog::Rejected);
            in->setTextValue(answers.takeFirst());
            return int(QDialog::Accepted);
        };
    }
    QStringList column(FlexGrid& g, int col) {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }

    VoucherDbTest::Saved voucher;
    QStringList answers, asked;
};

// Ctrl+F asks for a text and finds it in the current column; F3 finds the next; Ctrl+G goes to a
// row by its number and ignores what is no row.
TEST_P(VoucherEditorCommandsTest, FindAndGoToRowByKeys) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fourRows(*list);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    answerInputs();
    g->setRow(4);
    g->setCol(Agent);
    answers = {QStringLiteral("10101")};
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(asked.value(0), QStringLiteral(" جستجوي: حساب معين|عبارت جستجو را وارد كنيد|"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), g);
    press(Qt::Key_F3);
    EXPECT_EQ(g->Row(), 3);
    press(Qt::Key_F3); // no further row: it stays
    EXPECT_EQ(g->Row(), 3);
    // The last text is offered again.
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(asked.value(1).endsWith(QStringLiteral("|10101")));

    answers = {QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("x"), QStringLiteral("4")};
    asked.clear();
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(asked.value(0), QStringLiteral("حركت به خط|شماره رديف را واردكنيد|"));
    EXPECT_EQ(g->Row(), 2);
    press(Qt::Key_G, Qt::ControlModifier);
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(g->Row(), 2);
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(asked.size(), 4);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// Ctrl+E asks first; only Yes exchanges the subsidiary and description columns, in every row.
TEST_P(VoucherEditorCommandsTest, SwapOfSubsidiaryAndDescriptionAsksFirst) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fourRows(*list);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    const QStringList agents = column(*g, Agent), descriptions = column(*g, Desc);
    boxes->answer(mb::No);
    press(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown().first().text,
              QStringLiteral("جاي ستونهاي حساب معين و شرح در همه رديفها عوض شود؟"));
    EXPECT_EQ(boxes->shown().first().title, QStringLiteral("پرسش"));
    EXPECT_EQ(column(*g, Agent), agents);
    EXPECT_FALSE(e->HasUnsavedChanges());
    boxes->answer(mb::Yes);
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(column(*g, Agent), descriptions);
    EXPECT_EQ(column(*g, Desc), agents);
    EXPECT_EQ(column(*g, Changed), (QStringList(4, QStringLiteral("1"))));
}

// The column dialog shows the setting, and its OK applies, keeps and stores the boxes' choice.
TEST_P(VoucherEditorCommandsTest, ColumnDialogByKeys) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fourRows(*list);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    QList<QList<bool>> opened;
    bool confirm = true;
    modal = [&](QDialog& d) {
        auto* a = qobject_cast<adjust*>(&d);
        if (!a) return 0;
        a->show();
        EXPECT_EQ(a->windowTitle(), QStringLiteral("تنظيم ستونهاي جدول"));
        EXPECT_EQ(a->frm, static_cast<ColumnSettingTarget*>(e));
        opened << QList<bool>{a->Check1->isChecked(), a->Check2->isChecked(), a->Check3->isChecked(),
                              a->Check4->isChecked(), a->Check5->isChecked()};
        QTest::keyClick(a->Check1, Qt::Key_Space);
        QTest::keyClick(a->Check4, Qt::Key_Space);
        QTest::keyClick(a, confirm ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(a->isVisible());
        return a->result();
    };
    e->adjust_c->setFocus();
    press(Qt::Key_Space);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], (QList<bool>{true, true, true, true, true}));
    EXPECT_EQ(gDetailColumnSetting, QStringLiteral("01101"));
    EXPECT_TRUE(g->ColHidden(Currency));
    EXPECT_TRUE(g->ColHidden(CurrencyAmount));
    for (int col : {DebitQty, CreditQty, FollowDate, FollowNo})
        EXPECT_FALSE(g->ColHidden(col)) << col;
    EXPECT_TRUE(g->ColHidden(PayOrder));
    EXPECT_EQ(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Windows+"))
                  .value(QStringLiteral("WININI/WINKEY+"))
                  .toString(),
              QStringLiteral("01101"));
    // Opened again it shows the choice; Esc keeps everything as it was.
    confirm = false;
    window->activateWindow(); // the shown dialog took the activation with it
    QApplication::processEvents();
    e->adjust_c->setFocus();
    press(Qt::Key_Space);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], (QList<bool>{false, true, true, false, true}));
    EXPECT_EQ(gDetailColumnSetting, QStringLiteral("01101"));
    EXPECT_TRUE(g->ColHidden(Currency));
    // The next voucher loaded keeps the setting.
    e->SetList();
    EXPECT_TRUE(g->ColHidden(Currency));
    EXPECT_FALSE(g->ColHidden(DebitQty));
}

// While the rows are written the window shows its progress and lets waiting events run, but it
// neither starts a second save nor closes; afterwards the list shows the saved voucher.
TEST_P(VoucherEditorCommandsTest, SaveShowsProgressAndRefusesASecondSaveOrClose) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    typeDate(*e, yy() + QStringLiteral("0210"));
    tabIntoGrid(*e);
    QApplication::clipboard()->setText(QStringLiteral("\t\t10101\tx\t1000\t0\r\t\t40101\ty\t0\t1000"));
    e->MSHFlexGrid1->setRow(1);
    e->MSHFlexGrid1->setCol(Cost);
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Escape);
    e->Description->setFocus();

    struct Seen {
        QString title;
        bool saveEnabled, barShown;
        int bar;
    };
    QList<Seen> seen;
    bool queuedRan = false, queuedDuringSave = false, secondSave = true;
    // Events waiting before the save starts run while it writes the rows.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            queuedRan = true;
            queuedDuringSave = !e->save_c->isEnabled() && e->ProgressBar1->isVisible();
            secondSave = e->save();
            e->close();
            QTest::keyClick(e->Description, Qt::Key_S, Qt::ControlModifier);
        },
        Qt::QueuedConnection);
    class TitleWatch : public QObject {
    public:
        std::function<void()> onChange;
        bool eventFilter(QObject*, QEvent* ev) override {
            if (ev->type() == QEvent::WindowTitleChange && onChange) onChange();
            return false;
        }
    } watch;
    watch.onChange = [&] {
        seen << Seen{e->windowTitle(), e->save_c->isEnabled(), e->ProgressBar1->isVisible(),
                     e->ProgressBar1->value()};
    };
    e->installEventFilter(&watch);
    press(Qt::Key_S, Qt::ControlModifier);
    e->removeEventFilter(&watch);

    EXPECT_TRUE(queuedRan);
    EXPECT_TRUE(queuedDuringSave);
    EXPECT_FALSE(secondSave);
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen[0].title, QStringLiteral("1"));
    EXPECT_EQ(seen[1].title, QStringLiteral("2"));
    EXPECT_FALSE(seen[0].saveEnabled);
    EXPECT_TRUE(seen[1].barShown);
    EXPECT_EQ(seen[1].bar, 2);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("سند"));
    EXPECT_FALSE(e->ProgressBar1->isVisible());
    EXPECT_TRUE(e->save_c->isEnabled());
    settle();
    ASSERT_EQ(frmAccountDetail::instance(), e);
    EXPECT_TRUE(e->isVisible());
    ASSERT_EQ(boxes->shown().size(), 1) << boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(boxTexts().first().contains(QStringLiteral("صادر شد")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'INSERT'")), 1);

    // The list was refilled and stands on the saved voucher.
    FlexGrid* m = list->mastergrid;
    ASSERT_EQ(m->DataRows(), 1);
    EXPECT_EQ(m->TextMatrix(m->Row(), vouchers::ColId).toLongLong(), e->MasterID);
    EXPECT_EQ(m->TextMatrix(m->Row(), vouchers::ColTempNo), e->temp_doc_no->text());
}

// After a stored voucher's save the list stands on that voucher, not on its first row.
TEST_P(VoucherEditorCommandsTest, ListStandsOnTheSavedVoucher) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    stored(yy() + QStringLiteral("0103"), 300);
    frmAccountDetail* e = fourRows(*list);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    g->setRow(1);
    g->setCol(Desc);
    type(QStringLiteral("z"));
    press(Qt::Key_Return);
    saveByKeys(*e);
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("ذخيره شد")))
        << boxTexts().join(" | ").toStdString();
    FlexGrid* m = list->mastergrid;
    ASSERT_EQ(m->DataRows(), 2);
    EXPECT_EQ(m->Row(), 2);
    EXPECT_EQ(m->TextMatrix(m->Row(), vouchers::ColId), voucher.id.toString());
    EXPECT_EQ(e->MasterID, voucher.id.toLongLong());
}

// The list is read a page at a time: the editor's last move reaches its last voucher, and after a
// save the list stands on the saved voucher beyond its first page, scrolled where it was.
TEST_P(VoucherEditorCommandsTest, MovesAndSaveReachBeyondTheListsFirstPage) {
    const SmallListPages pages(2);
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    QList<VoucherDbTest::Saved> stored7;
    for (int day = 1; day <= 7; ++day)
        stored7 << stored(yy() + QStringLiteral("01") +
                          QString::number(day).rightJustified(2, QLatin1Char('0')));
    FlexGrid* m = list->mastergrid;
    showTwoRows(*m);
    list->Refresh_c->click();
    ASSERT_EQ(m->DataRows(), 7);
    frmAccountDetail* e = fromList(*list, Qt::Key_E);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->MasterID, stored7[0].id.toLongLong());

    list->Fillgrid();
    ASSERT_LT(m->LoadedRows(), m->Rows());
    e->cmdLast->click();
    EXPECT_EQ(list->currentRow(), 7);
    EXPECT_EQ(e->MasterID, stored7[6].id.toLongLong());
    EXPECT_EQ(e->lblStatus->text(), QStringLiteral("سند 7"));
    e->cmdPrevious->click();
    EXPECT_EQ(e->MasterID, stored7[5].id.toLongLong());

    // The list shows its third and fourth rows; the saved sixth voucher lies below them.
    m->scrollTo(m->indexOf(3, ColTempNo), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    ASSERT_EQ(m->rowAt(0), 2);
    tabIntoGrid(*e);
    e->MSHFlexGrid1->setRow(1);
    e->MSHFlexGrid1->setCol(Desc);
    type(QStringLiteral("z"));
    press(Qt::Key_Return);
    saveByKeys(*e);
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("ذخيره شد")))
        << boxTexts().join(" | ").toStdString();
    QApplication::processEvents();
    EXPECT_EQ(list->currentRow(), 6);
    EXPECT_EQ(m->TextMatrix(m->Row(), ColId), stored7[5].id.toString());
    EXPECT_EQ(m->rowAt(0), 2);
}

DAFTAR_ENGINES(VoucherEditorCommandsTest);

} // namespace
