#pragma once

#include <memory>
#include <QIcon>
#include <QObject>
#include <QString>

class CDataView;
class CReportCtrl;
class QAbstractButton;
class frmDesign;
namespace layouts {
class rptPublic;
}

// The program's callbacks to the data-view library: pictures for the command buttons, and the
// report and report-design windows.
class CXInterface : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Gives a button of the program's command class ("TCommand") its picture by command name;
    // the caption moves to the tool tip, except for "BatchSave" and "BatchAbort".
    void SetCommandProperties(CDataView* dataView, QAbstractButton* command, const QString& commandName,
                              bool vertical);
    // The report form the view prints with, reading its rows through the controller (which it
    // keeps as long as it lives).
    std::unique_ptr<layouts::rptPublic> GetReportForm(std::shared_ptr<CReportCtrl> reportCtrl);
    std::unique_ptr<frmDesign> GetDesignForm(CReportCtrl* reportCtrl, QString& picDetailName,
                                             QString& picHeaderName);

    // The resource name of a command's picture, empty for a command that has none.
    static QString iconResource(const QString& commandName);
    // The picture; null for a command that has none.
    static QIcon commandIcon(const QString& commandName);
};
