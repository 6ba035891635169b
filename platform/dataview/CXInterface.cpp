/*
 * Supplies the data-view library with button pictures and with new report and design windows. A
 * picture is found in steps: command name to resource name, resource name to path, path to icon; a
 * miss at any step gives a null icon, and the button then keeps its caption. The windows are
 * handed over as unique pointers, so the caller owns them.
 */
#include "platform/dataview/CXInterface.h"

#include "platform/report/rptPublic.h"

#include "platform/dataview/CDataView.h"
#include "platform/dataview/CReportCtrl.h"

#include <QAbstractButton>
#include <QFile>
#include <QHash>

// The pictures live in this static library; its resources are registered on first use.
static void initResources() {
    static bool done = false;
    if (done) return;
    done = true;
    // Resources in a static library need this explicit call, or the linker may leave them out and
    // the ":/CUSTOM/" paths would not be found.
    Q_INIT_RESOURCE(dataview_icons);
}

QString CXInterface::iconResource(const QString& commandName) {
    static const QHash<QString, QString> names{
        {QStringLiteral("First"), QStringLiteral("SkipTop2")},
        {QStringLiteral("Prev"), QStringLiteral("NextOver")},
        {QStringLiteral("Next"), QStringLiteral("BACKOVER")},
        {QStringLiteral("Last"), QStringLiteral("SkipTop1")},
        {QStringLiteral("New"), QStringLiteral("mNew")},
        {QStringLiteral("Edit"), QStringLiteral("mEdit")},
        {QStringLiteral("Delete"), QStringLiteral("XDel3")},
        {QStringLiteral("Find"), QStringLiteral("mFind")},
        {QStringLiteral("Filter"), QStringLiteral("mFilter")},
        {QStringLiteral("Refresh"), QStringLiteral("mDataeX")},
        {QStringLiteral("Print"), QStringLiteral("mPrint")},
        {QStringLiteral("Close"), QStringLiteral("mClose")},
        {QStringLiteral("Save"), QStringLiteral("mSave")},
        {QStringLiteral("Abort"), QStringLiteral("F1")},
        {QStringLiteral("BatchSave"), QStringLiteral("mSave")},
        {QStringLiteral("BatchAbort"), QStringLiteral("F1")},
    };
    // An unlisted name gives an empty string; the lookup is case-sensitive.
    return names.value(commandName);
}

QIcon CXInterface::commandIcon(const QString& commandName) {
    initResources();
    const QString name = iconResource(commandName);
    if (name.isEmpty()) return QIcon();
    const QString path = QStringLiteral(":/CUSTOM/") + name;
    // An icon built from a missing file is still not null, so the file is checked first.
    if (!QFile::exists(path)) return QIcon();
    return QIcon(path);
}

void CXInterface::SetCommandProperties(CDataView*, QAbstractButton* command, const QString& commandName,
                                       bool) {
    if (!command || command->property("commandClass").toString() != QLatin1String("TCommand")) return;
    const QIcon icon = commandIcon(commandName);
    if (icon.isNull()) return;
    command->setIcon(icon);
    // The caption must be copied before it is cleared below; a tool tip already set is kept.
    if (command->toolTip().isEmpty()) command->setToolTip(command->text());
    if (commandName != QLatin1String("BatchSave") && commandName != QLatin1String("BatchAbort"))
        command->setText(QString());
}

std::unique_ptr<layouts::rptPublic> CXInterface::GetReportForm(std::shared_ptr<CReportCtrl> reportCtrl) {
    auto form = std::make_unique<layouts::rptPublic>();
    // With a null controller the form is returned without one being set.
    if (reportCtrl) form->setReportCtrl(std::move(reportCtrl));
    return form;
}

std::unique_ptr<frmDesign> CXInterface::GetDesignForm(CReportCtrl*, QString& picDetailName,
                                                      QString& picHeaderName) {
    picDetailName = QStringLiteral("picDetail");
    picHeaderName = QStringLiteral("picHeader");
    return std::make_unique<frmDesign>();
}
