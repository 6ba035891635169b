#include "notes/window/frmDocInsert_1.h"

#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

frmDocInsert_::Form secondForm() {
    frmDocInsert_::Form f;
    f.name = "frmDocInsert_1";
    f.earlier = true;
    f.headOption = 79;
    return f;
}

const QString kAgent = QStringLiteral("LedgerCode");

} // namespace

frmDocInsert_1::frmDocInsert_1(QWidget* parent) : frmDocInsert_(secondForm(), parent) {
    picDetail = new QWidget(editSurface);
    picDetail->setObjectName(QStringLiteral("picDetail"));
    auto* panel = new QGridLayout(picDetail);
    panel->setContentsMargins(0, 0, 0, 0);
    auto line = [&](QLineEdit*& box, const char* name) {
        box = new QLineEdit(picDetail);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    auto combo = [&](DataCombo*& box, const char* name, QWidget* parent) {
        box = new DataCombo(parent);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const std::pair<const char*, QWidget*> rows[] = {
        {"رديف:", line(txtACC_DOC_ROW, "txtACC_DOC_ROW")},
        {"كد معين:", combo(cmbAgent, "cmbAgent", picDetail)},
        {"شرح معين:", txtMoin},
        {"شرح كل:", txtKol},
        {"كد تفصيلي1:", combo(cmbDet1, "cmbDet1", picDetail)},
        {"شرح تفصيلي1:", txtTafsili1},
        {"كد تفصيلي2:", combo(cmbDet2, "cmbDet2", picDetail)},
        {"شرح تفصيلي2:", txtTafsili2},
        {"كد مركز ارزش:", combo(cmbCntr, "cmbCntr", picDetail)},
        {"شرح مركزارزش:", txtArzesh},
        {"شرح رديفهاي قبل :", cmbDDocDsc},
        {"شرح :", line(txtDesc, "txtDesc")},
        {"بدهكار :", line(txtDebit_Amount, "txtDebit_Amount")},
        {"بستانكار:", line(txtCredit_Amount, "txtCredit_Amount")},
        {"ارز:", combo(cmbEXCH_CODE, "cmbEXCH_CODE", picDetail)},
        {"مقدار ارز:", line(txtEXCH_AMOUNT, "txtEXCH_AMOUNT")},
        {"تعداد بدهكار:", line(txtdebAmount, "txtdebAmount")},
        {"تعداد بستانكار:", line(txtCreAmount, "txtCreAmount")},
        {"تاريخ پيگيري:", line(txtPaygiridate, "txtPaygiridate")},
        {"شماره پيگيري:", line(txtPaygiriDesc, "txtPaygiriDesc")},
    };
    int at = 0;
    for (const auto& [caption, control] : rows) {
        panel->addWidget(new QLabel(QString::fromUtf8(caption), picDetail), at, 0);
        panel->addWidget(control, at, 1);
        ++at;
    }
    // A general-account list that nothing fills.
    panel->addWidget(combo(cmbACC_MAIN_CODE, "cmbACC_MAIN_CODE", picDetail), at, 1);
    rowsArea->addWidget(picDetail);
    // The hidden description lists stay in the description strip.
    QWidget* strip = findChild<QWidget*>(QStringLiteral("picDsc"));
    for (auto [box, name] : {std::pair{&DcbKol, "DcbKol"}, std::pair{&DcbMoin, "DcbMoin"},
                             std::pair{&DcbTafsili1, "DcbTafsili1"}, std::pair{&DcbTafsili2, "DcbTafsili2"},
                             std::pair{&DcbMarkaz, "DcbMarkaz"}})
        combo(*box, name, strip)->hide();
    cmbAgent->setEditable(true);
    connect(cmbAgent, &QComboBox::editTextChanged, this, [this] { agentTextChanged(); });

    mRowControls = {{QStringLiteral("ACC_DOC_ROW"), txtACC_DOC_ROW},
                    {kAgent, cmbAgent},
                    {QStringLiteral("ACC_DET_CODE"), cmbDet1},
                    {QStringLiteral("ACC_DET_CODE2"), cmbDet2},
                    {QStringLiteral("CntrCode"), cmbCntr},
                    {QStringLiteral("DDocDsc"), cmbDDocDsc},
                    {QStringLiteral("Description"), txtDesc},
                    {QStringLiteral("Debit_Amount"), txtDebit_Amount},
                    {QStringLiteral("Credit_Amount"), txtCredit_Amount},
                    {QStringLiteral("EXCH_CODE"), cmbEXCH_CODE},
                    {QStringLiteral("EXCH_AMOUNT"), txtEXCH_AMOUNT},
                    {QStringLiteral("debAmount"), txtdebAmount},
                    {QStringLiteral("CreAmount"), txtCreAmount},
                    {QStringLiteral("Paygiridate"), txtPaygiridate},
                    {QStringLiteral("PaygiriDesc"), txtPaygiriDesc}};
}

void frmDocInsert_1::rowsViewBuilt() {
    // The panel's lists of subsidiaries and currencies offer every entry.
    for (const char* name : {"LedgerCode", "EXCH_CODE"})
        if (CField* f = rowsView()->Fields().Item(QString::fromLatin1(name))) f->RefreshList(2, 0);
    connect(rowsView(), &CDataView::AfterCommandClick, this, [this](int) {
        mAgentChanged = false;
        mResetRowLists = true;
    });
    connect(rowsView(), &CDataView::FillDetailsWithData, this, [this] { rowShown(); });
    connect(vsFlxM, &FlexGrid::DblClick, this, &frmDocInsert_1::openHeadRows);
    for (QWidget* w : {static_cast<QWidget*>(cmbAgent), static_cast<QWidget*>(cmbDet1),
                       static_cast<QWidget*>(cmbDet2), static_cast<QWidget*>(cmbCntr)})
        w->installEventFilter(this);
}

void frmDocInsert_1::rowShown() {
    if (!mResetRowLists) return;
    // The lists filtered for the row last edited would hide the codes of the row shown.
    for (const char* name : {"CntrCode", "ACC_DET_CODE", "ACC_DET_CODE2"})
        if (CField* f = rowsView()->Fields().Item(QString::fromLatin1(name))) {
            f->setLookupFilter(QString());
            f->RefreshList(2, 0);
        }
    mResetRowLists = false;
}

void frmDocInsert_1::openHeadRows() {
    const int r = vsFlxM->Row();
    if (r < vsFlxM->FixedRows() || vsFlxM->TextMatrix(r, 2).trimmed().isEmpty()) return;
    SSTab1->setCurrentIndex(1);
    // The rows view's command handling refuses a head that may not be changed.
    rowsView()->Edit();
}

void frmDocInsert_1::agentTextChanged() {
    mAgentChanged = true;
    const QString code = cmbAgent->currentText().trimmed();
    if (code.isEmpty())
        txtKol->clear();
    else if (code.size() <= gGroupCodeLen + gMainCodeLen)
        txtKol->setText(GetMainAccountDesc(code));
    if (cmbAgent->BoundText().isEmpty() || cmbAgent->findText(cmbAgent->currentText()) < 0) txtMoin->clear();
}

bool frmDocInsert_1::eventFilter(QObject* watched, QEvent* event) {
    if (rowsView() && rowsView()->State() != CDataView::stBrowse) {
        if (event->type() == QEvent::FocusOut && watched == cmbAgent && mAgentChanged) {
            // A new subsidiary: the lists follow it and the codes chosen for the old one go.
            setRowFilters(rowField(kAgent));
            for (const char* name : {"ACC_DET_CODE", "ACC_DET_CODE2", "CntrCode"})
                setRowField(QString::fromLatin1(name), QVariant());
            mAgentChanged = false;
        }
        if (event->type() == QEvent::FocusIn &&
            (watched == cmbDet1 || watched == cmbDet2 || watched == cmbCntr))
            setRowFilters(rowField(kAgent));
    }
    return frmDocInsert_::eventFilter(watched, event);
}

QString frmDocInsert_1::GetMainAccountDesc(const QString& code) const {
    const Recordset rs = gMainConn->OpenRecordset(
        QStringLiteral("SELECT ACC_MAIN_DESC FROM AccMain WHERE ACC_MAIN_CODE = ?"), {code});
    return rs.RecordCount() > 0 ? rs.Fields(0).toString() : QString();
}

QString frmDocInsert_1::GetSubsidiaryDesc(const QString& code) const {
    const Recordset rs = gMainConn->OpenRecordset(
        QStringLiteral(
            "SELECT a.ACC_AGENT_DESC FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
            "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ?"),
        {code});
    return rs.RecordCount() > 0 ? rs.Fields(0).toString() : QString();
}
