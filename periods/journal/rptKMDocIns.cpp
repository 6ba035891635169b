/*
 * Builds the printed journal voucher from named controls and feeds it rows with converted amounts.
 * The constructor creates the sections and controls, so the setters can then find them by name and
 * put in the company title and signatures. At report start the rows come from the data control, or
 * are opened from its statement if it has none yet, and pass through AmountsSource. The same
 * closing block is built into the page footer and the report footer under different names, so a
 * change to the signatures has to reach both.
 */
#include "periods/journal/rptKMDocIns.h"

#include "platform/CConnection.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

// A column's left edge and width, shared by heading, detail and totals so that they stay aligned.
struct Column {
    int left, width;
};
// The columns run from right to left: kDesc ends at 4665 + 5475 = 10140, exactly where kCode
// begins. Changing one width means moving its neighbour.
constexpr Column kCode{10140, 1335}, kDesc{4665, 5475}, kDebit{2550, 2130}, kCredit{435, 2130};
constexpr int kLine = 420, kMiddle = 5205;
const QString kAmount = QStringLiteral("#,##0");

// Stored amounts are counts of ten-thousandths; the layout prints and sums amounts.
class AmountsSource : public RowSource {
public:
    // The rows are copied and converted once here, which leaves the caller's recordset as it was.
    // A stored 12500000 becomes 1250 and prints as 1,250.
    explicit AmountsSource(const ::Recordset& rows) : m_set(rows.rows()) {
        m_set.readAsMoney({QStringLiteral("Debit"), QStringLiteral("Credit")});
    }
    QStringList columns() const override { return m_set.columns; }
    // Values are set by position, so the order of a row has to match columns(). At the end the
    // fields are left untouched and false is returned.
    bool next(FieldSet& fields) override {
        if (m_at >= m_set.rowCount()) return false;
        const QVariantList& row = m_set.rows[m_at++];
        for (int c = 0; c < row.size(); ++c)
            fields.setAt(c, row[c]);
        return true;
    }

private:
    server::RowSet m_set;
    int m_at = 0;
};

// The totals line with the user and the four signature places.
void closingBlock(SectionBuilder& s, const QStringList& n) {
    // The names in n come in a fixed order: the totals label, debit, credit, the user, then the
    // four signatures from right to left.
    s.label(n[0], 4680, 0, 6795, kLine, QStringLiteral("  جمع   ")).bold();
    // The sums have report scope, so they don't start again with each BedBesOrder group.
    s.field(n[1], kDebit.left, 0, kDebit.width, kLine, QStringLiteral("Debit"), kAmount)
        .sum(SummaryScope::Report);
    s.field(n[2], kCredit.left, 0, kCredit.width, kLine, QStringLiteral("Credit"), kAmount)
        .sum(SummaryScope::Report);
    s.field(n[3], 8340, 855, 1755, kLine, QStringLiteral("UserName"));
    const int lefts[] = {10080, 6915, 3960, 1065};
    for (int i = 0; i < 4; ++i)
        s.label(n[4 + i], lefts[i], 855, 1425, kLine, QString()).bold().align(HAlign::Center);
}

} // namespace

// Blank signatures are dropped and the rest close up before being spread over the places, so only
// their number and order count. {A, blank, B, blank} leaves two, which go to the outer places: A,
// empty, empty, B.
SignaturePlaces journalSignaturePlaces(const QVariantList& signs) {
    QStringList set;
    for (int i = 0; i < 4; ++i) {
        // value() gives an invalid entry past the end, so a list shorter than four counts as
        // having blanks there.
        const QVariant v = signs.value(i);
        const QString t = v.isNull() ? QString() : v.toString().trimmed();
        if (!t.isEmpty()) set << t;
    }
    SignaturePlaces p;
    switch (set.size()) {
    case 1:
        p.places = {set[0], QString(), QString(), QString()};
        break;
    case 2:
        p.places = {set[0], QString(), QString(), set[1]};
        break;
    case 3:
        // Three signatures leave the third place empty; the flag tells setSignatures() to shift
        // the second one towards the middle.
        p.places = {set[0], set[1], QString(), set[2]};
        p.middleMoved = true;
        break;
    case 4:
        p.places = {set[0], set[1], set[2], set[3]};
        break;
    default:
        break;
    }
    return p;
}

rptKMDocIns::rptKMDocIns() {
    name = QStringLiteral("rptKMDocIns");
    addDataControl();
    LayoutBuilder b(*this);
    b.margins(720, 200, 200, 720);

    auto ph = b.pageHeader(2135);
    // The box is 1500 wider on each side than 4575 with width 2685, so a long title has room and
    // the centre stays at 5917.5.
    ph.label(QStringLiteral("lblCompany"), 4575 - 1500, 135, 2685 + 3000, 570, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label3"), 4575, 705, 2700, 570, QStringLiteral("سند حسابداري"))
        .fontSize(11)
        .bold()
        .align(HAlign::Center);
    ph.line(QStringLiteral("Line1"), 425, 1276, 11339, 1276);
    ph.label(QStringLiteral("pagel"), 425, 850, 2410, 284, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), 425, 425, 3969, 284, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("Label1"), 10205, 1276, 1134, 425, QStringLiteral(":شماره سند")).bold();
    ph.label(QStringLiteral("Label2"), 7370, 1276, 1134, 425, QStringLiteral(":تاريخ سند")).bold();
    ph.field(QStringLiteral("Fldtemp_no"), 8674, 1276, 1531, 425, QStringLiteral("DocNo"));
    ph.field(QStringLiteral("FldFDATE"), 5669, 1276, 1701, 425, QStringLiteral("DocDate"));
    const std::tuple<const char*, Column, const char*> heads[] = {{"Label4", kCode, "كد حساب"},
                                                                  {"Label5", kDesc, "شرح حساب"},
                                                                  {"Label7", kDebit, "بدهكار"},
                                                                  {"Label8", kCredit, "بستانكار"}};
    for (const auto& [label, c, text] : heads)
        ph.label(QString::fromLatin1(label), c.left, 1695, c.width, 420, QString::fromUtf8(text))
            .bold()
            .align(HAlign::Center);

    // Grouping needs equal BedBesOrder values next to each other, which the ORDER BY in
    // printLines() provides. Header and footer have no height, so the groups leave no gap in
    // print.
    b.groupHeader(QStringLiteral("GrpBedBesOrder"), QStringLiteral("BedBesOrder"), 0);
    auto d = b.detail(kLine);
    d.field(QStringLiteral("fldMainCode"), kCode.left, 0, kCode.width, kLine, QStringLiteral("CODE"))
        .align(HAlign::Center);
    d.field(QStringLiteral("FldDESCRIPTION"), kDesc.left, 0, kDesc.width, kLine, QStringLiteral("DSC"));
    d.field(QStringLiteral("FldDebit_Amount"), kDebit.left, 0, kDebit.width, kLine, QStringLiteral("Debit"),
            kAmount);
    d.field(QStringLiteral("FldCredit_Amount"), kCredit.left, 0, kCredit.width, kLine,
            QStringLiteral("Credit"), kAmount);
    b.groupFooter(QStringLiteral("GrpFBedBesOrder"), 0);

    auto pf = b.pageFooter(1335);
    closingBlock(pf, {QStringLiteral("Label18"), QStringLiteral("Field12"), QStringLiteral("Field13"),
                      QStringLiteral("Field11"), QStringLiteral("lblSgn11"), QStringLiteral("lblSgn22"),
                      QStringLiteral("lblSgn33"), QStringLiteral("lblSgn44")});
    auto rf = b.reportFooter(1320);
    closingBlock(rf, {QStringLiteral("Label22"), QStringLiteral("Field15"), QStringLiteral("Field16"),
                      QStringLiteral("Field14"), QStringLiteral("Label19"), QStringLiteral("Label20"),
                      QStringLiteral("Label21"), QStringLiteral("Label23")});
    // The last page carries the report footer instead of the page footer.
    rf.onFormat([this](SectionEvent&) { pageFooter->visible = false; });

    onReportStart = [this](Report&) {
        // The report footer hides the page footer while it is formatted. A second run of the same
        // report would start with it hidden if it were not shown again here.
        pageFooter->visible = true;
        DataControl* dc = DataControl1();
        // Rows that the caller already opened are used as they are; the statement runs only when
        // there are none and both a connection and a source are set.
        if (!dc->Recordset.isValid() && dc->Connection && !dc->Source.isEmpty())
            dc->Recordset = dc->Connection->OpenRecordset(dc->Source, dc->Binds);
        if (dc->Recordset.isValid()) setRowSource(std::make_unique<AmountsSource>(dc->Recordset));
    };
    applyFrame(FrameSpec(SetupKind::Unbound)
                   .printer(Portrait, PaperA4)
                   .page(QStringLiteral("pagel"), QStringLiteral("شماره صفحه :%1")));
}

// The lookup goes by name, so renaming the label in the constructor means renaming it here too.
void rptKMDocIns::setCompanyTitle(const QString& title) {
    control(QStringLiteral("lblCompany"))->setText(title);
}

void rptKMDocIns::setSignatures(const QVariantList& signs) {
    const SignaturePlaces p = journalSignaturePlaces(signs);
    const char* page[] = {"lblSgn11", "lblSgn22", "lblSgn33", "lblSgn44"};
    const char* last[] = {"Label19", "Label20", "Label21", "Label23"};
    // Place i is written to both footers. With three signatures, lblSgn22 and Label20 also move
    // from 6915 to 5205, between the outer places at 10080 and 1065.
    for (int i = 0; i < 4; ++i)
        for (const char* n : {page[i], last[i]}) {
            Control* c = control(QString::fromLatin1(n));
            c->setText(p.places[i]);
            if (i == 1 && p.middleMoved) c->left = kMiddle;
        }
}

} // namespace layouts
